/*
 * Gives QML access to Qt and operating system services, mostly as thin wrappers that turn a
 * failure into an empty or false result. The two Finder operations start osascript and wait for
 * it, so they block the calling thread. Script text is quoted by appleScriptString before it is
 * run, and system file paths go through Platform::path before they are handed out.
 */
#include "TesTools.h"

#include "platform/Platform.h"
#include "platform/ToolRunner.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QTextDocument>
#include <QTextStream>
#include <QUuid>
#include <QVersionNumber>

namespace {

const QString kDefaultDesktopPicture = QStringLiteral("/System/Library/CoreServices/DefaultDesktop.heic");
constexpr int kWallpaperTimeoutMs = 30000;

// The text as an AppleScript string literal.
QString appleScriptString(QString text)
{
    // Backslashes go first; the other way round, the backslashes added for the quotes would be
    // doubled as well. The text a"b\c comes out as "a\"b\\c".
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Waits until osascript ends; its outcome does not matter to the caller.
void runOsascript(const QString &script)
{
    Platform::ToolRunner::run(QStringLiteral("/usr/bin/osascript"), {QStringLiteral("-e"), script}, -1);
}

// Hashes the UTF-8 bytes and returns lower-case hex digits: 32 for MD5, 64 for SHA-256.
QString hex(const QString &text, QCryptographicHash::Algorithm algorithm)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), algorithm).toHex());
}

} // namespace

TesTools::TesTools(QObject *parent) : QObject(parent) {}

int TesTools::qtMajor() const
{
    // qVersion() names the Qt library loaded at run time, which can differ from the one the
    // program was built against.
    return QString::fromLatin1(qVersion()).section(QLatin1Char('.'), 0, 0).toInt();
}

int TesTools::qtMinor() const
{
    return QString::fromLatin1(qVersion()).section(QLatin1Char('.'), 1, 1).toInt();
}

void TesTools::clipText(const QString &text) const
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

QString TesTools::uuid() const
{
    // Id128 gives 32 hex digits without braces or dashes.
    return QUuid::createUuid().toString(QUuid::Id128);
}

QString TesTools::readFile(const QString &fileName) const
{
    // A file that cannot be opened and an empty file both give an empty string. Text mode turns CR
    // LF line ends into LF.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&file);
    return stream.readAll();
}

void TesTools::setQuitOnLastWindowClosed(bool val) const
{
    QGuiApplication::setQuitOnLastWindowClosed(val);
}

void TesTools::setOverrideCursor(Qt::CursorShape shape) const
{
    QGuiApplication::setOverrideCursor(QCursor(shape));
}

void TesTools::restoreOverrideCursor() const
{
    QGuiApplication::restoreOverrideCursor();
}

QString TesTools::html2PlantText(const QString &html) const
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

QString TesTools::toLocalPath(const QUrl &url) const
{
    // A URL that is not a local file gives an empty string.
    return url.toLocalFile();
}

void TesTools::deleteLater(QObject *p) const
{
    // The object goes when control returns to the event loop, so the calling handler can still
    // finish using it.
    if (p)
        p->deleteLater();
}

QString TesTools::getFileNameByUrl(const QUrl &url) const
{
    return QFileInfo(url.toLocalFile()).fileName();
}

QRect TesTools::getVirtualGeometry() const
{
    // The virtual geometry spans all screens of the virtual desktop, not just the primary one.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect();
}

QString TesTools::getApplicationDirPath() const
{
    return QCoreApplication::applicationDirPath();
}

QUrl TesTools::getUrlByFilePath(const QString &path) const
{
    return QUrl::fromLocalFile(path);
}

QUrl TesTools::systemFileUrl(const QString &macPath) const
{
    return QUrl::fromLocalFile(Platform::path(macPath));
}

QColor TesTools::withOpacity(const QColor &color, double alpha) const
{
    // Out-of-range factors are clamped rather than wrapped into a random-looking alpha.
    const double factor = qBound(0.0, alpha, 1.0);
    // The colour's own alpha is replaced, not multiplied: a factor of 0.5 gives alpha 128 whatever
    // it was before.
    QColor result(color.red(), color.green(), color.blue());
    result.setAlpha(qRound(factor * 255));
    return result;
}

QString TesTools::md5(const QString &text) const
{
    return hex(text, QCryptographicHash::Md5);
}

QString TesTools::sha256(const QString &text) const
{
    return hex(text, QCryptographicHash::Sha256);
}

QString TesTools::toBase64(const QString &text) const
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString TesTools::fromBase64(const QString &text) const
{
    QByteArray bytes = QByteArray::fromBase64(text.toUtf8());
    // The decoded text ends at the first zero byte, so the bytes of "ab", a zero and "cd" give
    // "ab".
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes);
}

bool TesTools::removeDir(const QString &dirPath) const
{
    // A QML slip (an unset or relative path, or "/") must not wipe the working or root directory.
    if (dirPath.isEmpty() || QDir::isRelativePath(dirPath))
        return false;
    // cleanPath catches spellings such as "/tmp/..", while canonicalPath also resolves symbolic
    // links that lead to the root.
    if (QDir::cleanPath(dirPath) == QLatin1String("/") || QDir(dirPath).canonicalPath() == QLatin1String("/"))
        return false;
    QDir dir(dirPath);
    // removeRecursively reports success for a missing directory, so exists() is asked first to
    // make that case false. A false result can also follow a partial removal.
    return dir.exists() && dir.removeRecursively();
}

bool TesTools::removeFile(const QString &filePath) const
{
    return QFile::remove(filePath);
}

void TesTools::showFileInFolder(const QString &path) const
{
    // The first script selects the file in a Finder window, the second brings Finder to the front;
    // each is waited for in turn.
    runOsascript(QStringLiteral("tell application \"Finder\" to reveal POSIX file ") + appleScriptString(path));
    runOsascript(QStringLiteral("tell application \"Finder\" to activate"));
}

bool TesTools::isSoftware() const
{
    return QQuickWindow::sceneGraphBackend() == QLatin1String("software");
}

qlonglong TesTools::currentTimestamp() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

QPoint TesTools::cursorPos() const
{
    return QCursor::pos();
}

QIcon TesTools::windowIcon() const
{
    return QGuiApplication::windowIcon();
}

// The result is a position in QGuiApplication::screens(). Zero also stands for a cursor that lies
// on none of them.
int TesTools::cursorScreenIndex() const
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() <= 1)
        return 0;
    const QPoint pos = QCursor::pos();
    for (int i = 0; i < screens.size(); ++i) {
        if (screens.at(i)->geometry().contains(pos))
            return i;
    }
    return 0;
}

QRect TesTools::desktopAvailableGeometry(QQuickWindow *window) const
{
    // Without a window the primary screen is used; the available geometry leaves out areas such as
    // the menu bar and the Dock.
    const QScreen *screen = window ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QString TesTools::getWallpaperFilePath() const
{
    // A slow Finder is killed at the limit; whatever it printed by then still counts.
    const Platform::ToolResult result = Platform::ToolRunner::run(
        QStringLiteral("osascript"),
        {QStringLiteral("-e"), QStringLiteral("tell application \"Finder\" to get POSIX path of (desktop picture as alias)")},
        kWallpaperTimeoutMs);
    // osascript ends its output with a newline, which would otherwise become part of the path.
    QByteArray output = result.standardOutput.trimmed();
    const int zero = output.indexOf('\0');
    if (zero >= 0)
        output.truncate(zero);
    const QString path = QString::fromUtf8(output);
    // Only the output is looked at, so a run that fails without printing anything ends in the
    // default picture too.
    return Platform::path(path.isEmpty() ? kDefaultDesktopPicture : path);
}

QColor TesTools::imageMainColor(const QImage &image, double bright) const
{
    // Averages a grid of samples 20 pixels apart, starting at the top left: a 100 by 40 image
    // gives 5 times 2, so 10 samples. The sums are 64-bit so that large images do not overflow
    // them.
    qint64 sums[3] = {0, 0, 0};
    qint64 count = 0;
    for (int y = 0; y < image.height(); y += 20) {
        for (int x = 0; x < image.width(); x += 20) {
            const QColor pixel = image.pixelColor(x, y);
            if (!pixel.isValid())
                continue;
            sums[0] += pixel.red();
            sums[1] += pixel.green();
            sums[2] += pixel.blue();
            ++count;
        }
    }
    // An empty image yields no samples; returning here also avoids the division by zero below.
    if (count == 0)
        return QColor();
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        // The average is scaled by bright, cut to a whole number and capped: an average of 200
        // with bright 1.5 gives 300 and becomes 255. A channel that ends up negative makes the
        // whole result invalid.
        channels[i] = qMin(255, static_cast<int>(sums[i] * bright / count));
        if (channels[i] < 0)
            return QColor();
    }
    return QColor(channels[0], channels[1], channels[2]);
}
