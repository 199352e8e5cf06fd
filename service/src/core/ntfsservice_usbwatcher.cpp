/*
 * Runs the disk watcher on a thread of its own and hands its four disk signals to the service as
 * queued calls, so the slots run on the service's thread.
 */
#include "DiskWatcher.h"
#include "ntfsservice.h"

#include <QThread>

void ntfsservice::initUsbWatcher()
{
    m_watcherThread = new QThread(this);
    m_diskWatcher = new DiskWatcher;
    // Qt cannot move an object that has a parent, so the watcher is created without one.
    m_diskWatcher->moveToThread(m_watcherThread);
    connect(m_watcherThread, &QThread::started, m_diskWatcher, &DiskWatcher::initInThread);
    connect(m_diskWatcher, &DiskWatcher::diskAdded, this, &ntfsservice::slotDeviceAdded, Qt::QueuedConnection);
    connect(m_diskWatcher, &DiskWatcher::diskRemoved, this, &ntfsservice::slotDeviceRemoved, Qt::QueuedConnection);
    connect(m_diskWatcher, &DiskWatcher::diskMounted, this, &ntfsservice::slotDeviceMounted, Qt::QueuedConnection);
    connect(m_diskWatcher, &DiskWatcher::diskUnmounted, this, &ntfsservice::slotDeviceUnmounted,
            Qt::QueuedConnection);
    m_watcherThread->start(QThread::InheritPriority);
}
