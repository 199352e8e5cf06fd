#pragma once
// An NTFS volume opened once with sleuthkit's library for a whole check: what its istat, fsstat
// and icat print, without starting a program for every record and attribute.

#include <QByteArray>
#include <QString>

struct TSK_IMG_INFO;
struct TSK_FS_INFO;

class SleuthKitVolume
{
public:
    explicit SleuthKitVolume(const QString &device);
    ~SleuthKitVolume();
    SleuthKitVolume(const SleuthKitVolume &) = delete;
    SleuthKitVolume &operator=(const SleuthKitVolume &) = delete;

    bool isOpen() const { return m_fs != nullptr; }
    // Sleuthkit's last error, for failure messages.
    QString error() const { return m_error; }

    // The text of `fsstat DEVICE`; false on failure.
    bool fsstat(QString *text);
    // The text of `istat -z UTC DEVICE record`; false on failure.
    bool istat(qint64 record, QString *text);
    // The output of `icat DEVICE address` ("7", "9-128", "9-144-3"); empty on failure.
    QByteArray icat(const QString &address);

private:
    template<typename Print>
    bool printed(Print print, QString *text);
    void noteError();

    TSK_IMG_INFO *m_image = nullptr;
    TSK_FS_INFO *m_fs = nullptr;
    QString m_error;
};
