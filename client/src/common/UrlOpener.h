#pragma once

#include <QObject>
#include <QUrl>

// Hands the URLs the client opens (Qt.openUrlExternally, QDesktopServices::openUrl: a volume in
// the Finder, the vendor's pages) to the system's "open", as Launch Services does on a Mac. Qt's
// own opener would start a program it finds through the user's PATH or BROWSER, with the group
// the set-group-ID client runs with; "open" runs from its fixed path through ToolRunner, with the
// user's own group.
class UrlOpener : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Makes an opener, owned by `parent`, the handler of file, http, https and mailto URLs.
    static void install(QObject *parent);

public slots:
    void open(const QUrl &url);
};
