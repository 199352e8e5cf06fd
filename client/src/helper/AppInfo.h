#pragma once

#include <QObject>
#include <QString>

// The application's version as QML sees it (root-context property "AppInfo").
class AppInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString version READ version WRITE setVersion NOTIFY versionChanged)
public:
    // The one instance, created on first use and kept until the process ends.
    static AppInfo *instance();

    QString version() const { return m_version; }
    void setVersion(const QString &version);

signals:
    void versionChanged();

private:
    AppInfo();

    QString m_version;
};
