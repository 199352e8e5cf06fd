#pragma once

#include <QString>
#include <QtGlobal>

// What the system says about a running process, never what the process says of itself.
namespace Platform {

// The macOS path of the executable that the process runs, also when that file has been removed
// since it started; empty when the process does not exist or cannot be inspected.
QString processExecutable(qint64 pid);

} // namespace Platform
