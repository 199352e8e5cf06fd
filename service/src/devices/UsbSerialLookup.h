#pragma once

#include <QString>
#include <QStringList>

// The USB serial numbers in one output of "system_profiler SPUSBDataType". Each "Product ID"
// line begins a device block and forgets the serial number seen so far; a "Serial Number" line
// sets it; the first later line naming the BSD name gives it. BSD names match as whole words:
// "disk4" is not found in "disk40s1" nor in "disk4s1".
class UsbSerialLookup
{
public:
    UsbSerialLookup() = default;
    explicit UsbSerialLookup(const QString &output);

    // Runs system_profiler SPUSBDataType (30000 ms limit) and keeps its output.
    static UsbSerialLookup read();

    // The serial number of the USB device holding the BSD name; empty when none is found.
    QString serialFor(const QString &bsdName) const;

private:
    QStringList m_lines;
};
