#pragma once

#include "TesNetworkTask.h"

#include <QFile>

class TesRequestCache;

// A download into a file on a pool thread: one GET, every chunk written as it arrives. With
// `append` it keeps a progress record and resumes a partial file with a Range request; a server
// that answers the range with the whole file (200) has the file written again from the start.
class TesDownloadTask : public TesNetworkTask
{
public:
    using TesNetworkTask::TesNetworkTask;
    void run() override;

private:
    // Writes what the reply has buffered, then the progress record, then reports the progress.
    void writeChunk(QNetworkReply *reply, const TesRequestCache &cache, const QString &key);

    QFile m_dest;
    qint64 m_offset = 0; // bytes the file held when this transfer started
    bool m_ranged = false;
};
