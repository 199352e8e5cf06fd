#include "common/UrlOpener.h"

#include "platform/ToolRunner.h"

#include <QDesktopServices>

void UrlOpener::install(QObject *parent)
{
    auto *opener = new UrlOpener(parent);
    for (const char *scheme : {"file", "http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), opener, "open");
}

void UrlOpener::open(const QUrl &url)
{
    // A local file goes by its path, as the Finder names it.
    Platform::ToolRunner::startDetached(
        QStringLiteral("open"), {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
}
