#pragma once
// Running the programs under test and the independent readers, each with a time limit.

#include "RunResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// How long one test function may run: QtTest's QTEST_FUNCTION_TIMEOUT, which bm_add_test sets to
// the test's limit (300 s, QtTest's own default, when unset). No wait of these tests is shorter,
// so a slow machine fails none that the test's limit allows.
int testFunctionLimitMs();

// PROGRAM ARGS with this process's environment; `input` is written to its standard input.
RunResult runTool(const QString &program, const QStringList &args, const QByteArray &input = {},
                  int timeoutMs = testFunctionLimitMs());
// The standard output of a program that prints binary data (icat, xz -dc) as it is; empty when
// the program fails.
QByteArray toolBytes(const QString &program, const QStringList &args,
                     int timeoutMs = testFunctionLimitMs());

// The formatter executable and the libntfs-3g reader built with these tests.
QString freshNtfsPath();
QString readbackPath();

// "key=value" lines as ntfs_readback prints them: every value of a key in order of appearance
// (root=, extend= repeat), or the first one.
QStringList keyValues(const QString &text, const QString &key);
QString keyValue(const QString &text, const QString &key);
