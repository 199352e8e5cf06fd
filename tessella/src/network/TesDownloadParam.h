#pragma once

#include <QObject>
#include <QString>

// Where a download goes, and whether it resumes into an existing file.
class TesDownloadParam : public QObject
{
    Q_OBJECT
public:
    TesDownloadParam(const QString &destPath, bool append, QObject *parent)
        : QObject(parent), destPath(destPath), append(append)
    {
    }

    const QString destPath;
    const bool append;
};
