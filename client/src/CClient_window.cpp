// CClient's window operations: zoom to the available screen area and back, snap to a half of the
// screen, hide a window (or end the client when nothing could show the main window again), and
// hand a verified update package to the system installer.
#include "CClient.h"

#include "component/SystemTrayManager.h"
#include "platform/ToolRunner.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

QHash<QWindow *, QRect> CClient::m_originalGeometries;

void CClient::fitToAvailableArea(QWindow *window)
{
    if (!window)
        return;
    const auto saved = m_originalGeometries.constFind(window);
    if (saved != m_originalGeometries.constEnd()) {
        window->setGeometry(saved.value());
        m_originalGeometries.remove(window);
        return;
    }
    m_originalGeometries.insert(window, window->geometry());
    // A destroyed window must not leave its address behind for a later window to inherit. A
    // member function, not a lambda, so that repeated zooms keep a single connection.
    connect(window, &QObject::destroyed, this, &CClient::forgetWindowGeometry, Qt::UniqueConnection);
    QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const qreal ratio = screen->devicePixelRatio();
    // The title strip sits above the available area, as the macOS menu bar allows.
    const int titleStrip = qRound(22 * ratio);
    const int margin = qRound(2 * ratio);
    const int bottomCut = qRound((qRound(ratio) + qRound(3 * ratio) + 5) / ratio);
    const int x = area.left() + (area.width() - window->width()) / 2;
    const int y = area.top() - titleStrip + margin;
    int height = area.height() + titleStrip - bottomCut;
    if (ratio > 1)
        height -= 1;
    window->setGeometry(x, y, window->width(), height);

    const QPointer<QWindow> guarded(window);
    QTimer::singleShot(50, [guarded, area, height]() {
        if (!guarded)
            return;
        const int overshoot = guarded->geometry().bottom() - area.bottom();
        if (overshoot > 0)
            guarded->resize(guarded->width(), height - overshoot);
    });
}

void CClient::forgetWindowGeometry(QObject *window)
{
    // The window is gone: its address is compared as the QObject it was, never cast back.
    for (auto it = m_originalGeometries.begin(); it != m_originalGeometries.end();) {
        const QObject *key = it.key();
        it = key == window ? m_originalGeometries.erase(it) : std::next(it);
    }
}

void CClient::snapWindowToLeft(QWindow *window)
{
    snapWindowToEdge(window, Qt::LeftEdge);
}

void CClient::snapWindowToRight(QWindow *window)
{
    snapWindowToEdge(window, Qt::RightEdge);
}

void CClient::snapWindowToEdge(QWindow *window, Qt::Edge edge)
{
    if (!window)
        return;
    if (window->visibility() == QWindow::Maximized)
        window->showNormal();
    const QRect frame = window->geometry();
    const QPoint centre((frame.left() + frame.right()) / 2, (frame.top() + frame.bottom()) / 2);
    QScreen *screen = QGuiApplication::screenAt(centre);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const int half = area.width() / 2;
    if (edge == Qt::LeftEdge)
        window->setGeometry(area.left(), area.top(), half, area.height());
    else if (edge == Qt::RightEdge)
        window->setGeometry(area.right() - half, area.top(), half, area.height());
}

void CClient::hideThisWindows(QWindow *window)
{
    if (window)
        window->hide();
}

void CClient::closeMainWindow(QWindow *window)
{
    if (m_tray && m_tray->iconShows()) {
        hideThisWindows(window);
        return;
    }
    qInfo() << "No tray icon to bring the main window back from: closing it ends the client";
    QCoreApplication::quit();
}

bool CClient::verifyUpdatePkg(const QString &strPath)
{
    const Platform::ToolResult result = Platform::ToolRunner::run(
        QStringLiteral("pkgutil"), {QStringLiteral("--check-signature"), strPath});
    if (!result.ok())
        return false;
    return isProductSignature(QString::fromUtf8(result.standardOutput));
}

bool CClient::isProductSignature(const QString &checkOutput)
{
    // pkgutil first repeats the package's path, which may hold any text, line breaks included;
    // what it says itself follows it. So the last "Certificate Chain:" heading is pkgutil's,
    // the last status line before it is the package's status, and the first numbered entry
    // after it is the leaf certificate.
    const QStringList lines = checkOutput.split(QLatin1Char('\n'));
    int chain = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed() == QLatin1String("Certificate Chain:"))
            chain = i;
    }
    if (chain < 1)
        return false;
    QString status;
    for (int i = chain - 1; i >= 1 && status.isEmpty(); --i) {
        if (lines[i].trimmed().startsWith(QLatin1String("Status:")))
            status = lines[i].trimmed();
    }
    if (status != QLatin1String("Status: signed by a developer certificate issued by Apple for distribution"))
        return false;
    static const QRegularExpression numbered(QStringLiteral("^[0-9]+\\. "));
    for (int i = chain + 1; i < lines.size(); ++i) {
        const QString entry = lines[i].trimmed();
        if (numbered.match(entry).hasMatch())
            return entry == QStringLiteral("1. Developer ID Installer: ") + QStringLiteral(BM_CLIENT_INSTALLER_IDENTITY);
    }
    return false;
}

QString CClient::updatePkgFileName(const QString &version) const
{
    // The version comes from the server; only a plain version number may shape a file name.
    static const QRegularExpression plain(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    if (version.size() > 32 || !plain.match(version).hasMatch())
        return QStringLiteral("quorvane.pkg");
    return QStringLiteral("quorvane-V") + version + QStringLiteral(".pkg");
}

QString CClient::privateUpdatePkgCopy(const QString &strPath)
{
    // A folder only this user reaches, and a read-only copy in it.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                           + QStringLiteral("/update");
    if (!QDir().mkpath(folder)
        || !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return QString();
    const QString copy = folder + QLatin1Char('/') + QFileInfo(strPath).fileName();
    if (QFileInfo::exists(copy)) {
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (!QFile::remove(copy))
            return QString();
    }
    if (!QFile::copy(strPath, copy) || !QFile::setPermissions(copy, QFileDevice::ReadOwner))
        return QString();
    return copy;
}

void CClient::openUpdatePkg(const QString &strPath)
{
    // The check and the installer see the same file: a private copy nobody else can replace
    // between the two.
    const QString copy = privateUpdatePkgCopy(strPath);
    if (copy.isEmpty()) {
        qWarning() << "Update package could not be copied, not opened:" << strPath;
        return;
    }
    if (!verifyUpdatePkg(copy)) {
        qWarning() << "Update package signature check failed, not opened:" << strPath;
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(copy);
        return;
    }
    Platform::ToolRunner::startDetached(QStringLiteral("open"), {copy});
}
