#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <DiskArbitration/DiskArbitration.h>

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

// Turns DiskArbitration's disk events into Qt signals carrying a BSD name ("disk4s1"). Lives on
// a thread of its own, whose whole life is the CoreFoundation run loop started by initInThread;
// every signal reaches the service through a queued connection, so the watcher never waits.
class DiskWatcher : public QObject
{
    Q_OBJECT
public:
    explicit DiskWatcher(QObject *parent = nullptr);
    ~DiskWatcher() override;

    static QString getBSDNameFromDesc(CFDictionaryRef desc);
    // The mounted volume's directory with a trailing slash ("/Volumes/USB/"), empty when unmounted.
    static QString getPathFromDesc(CFDictionaryRef desc);

    // Arrival (appeared) or departure of a disk: arrivals pass the accept rule, and each BSD name
    // is announced once until it departs.
    void processDiskPlug(CFDictionaryRef desc, bool appeared);
    // A disk's description changed: a volume path means mounted, no path key means unmounted.
    void processDescriptionChange(CFDictionaryRef desc);

signals:
    void diskMounted(QString path);
    void diskUnmounted(QString path);
    void diskRemoved(QString path);
    void diskAdded(QString path);
    void diskPathChanged(QString oldPath, QString newPath);

public slots:
    void initInThread();

private slots:
    void initDiskArbitration();

private:
    static bool accepts(CFDictionaryRef desc);
    static void diskAppearedCallback(DADiskRef disk, void *context);
    static void diskDisappearedCallback(DADiskRef disk, void *context);
    static void diskDescriptionChangedCallback(DADiskRef disk, CFArrayRef keys, void *context);

    DASessionRef m_session = nullptr;
    QMap<QString, QString> m_diskPaths;
    QMutex m_pathMutex{QMutex::Recursive};
};
