#pragma once

#include <QString>

// Fixed text fields of the message records: a char array of `width` bytes holding UTF-8 text of
// at most width - 1 bytes and a terminating zero byte.

// The field's text: its bytes before the first zero byte, never more than `width` bytes. A cut or
// invalid UTF-8 sequence reads as the replacement character.
QString CharAryToQStr(const char *text, int width);

// Writes the text cut to width - 1 bytes (even inside a character) and a zero byte; the bytes after
// the zero byte are left as they were.
void QStrToCharAry(const QString &text, char *dst, int width);
