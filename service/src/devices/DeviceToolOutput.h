#pragma once

#include <QString>

namespace Platform {
struct ToolResult;
}

// Tool output bytes up to the first zero byte, as UTF-8: a tool's text ends at a zero byte.
QString toolTextUpToZero(QByteArray bytes);

// The text a macOS tool printed, as the device readers take it: its standard output up to the
// first zero byte, as UTF-8. A run that did not start, timed out or crashed gives an empty text,
// since a cut-off line could carry a wrong value.
QString deviceToolOutput(const Platform::ToolResult &result);

// The value of a "Label: value" line of such an output: the text between its first and second
// colon, trimmed (a value with a colon of its own is cut there).
QString deviceLineValue(const QString &line);
