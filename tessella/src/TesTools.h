/*
 * Offers system and Qt services as invokable methods on one object, with no properties or signals,
 * so a QML binding is not told when an answer changes and has to ask again. The effects fall on
 * the application, the clipboard, the file system or Finder.
 */
#pragma once

#include "TesPlatform.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QUrl>

class QQuickWindow;

// Stateless helpers for QML: platform questions, clipboard, files, hashes, geometry, colours
// and the two Finder operations.
class TesTools : public QObject
{
    Q_OBJECT
public:
    explicit TesTools(QObject *parent = nullptr);

    Q_INVOKABLE int qtMajor() const;
    Q_INVOKABLE int qtMinor() const;
    Q_INVOKABLE bool isMacos() const { return tesIsMacos(); }
    // Constant, like isWin and the Windows version questions below, so script branches for those
    // platforms are not taken.
    Q_INVOKABLE bool isLinux() const { return false; }
    Q_INVOKABLE bool isWin() const { return false; }
    Q_INVOKABLE void clipText(const QString &text) const;
    Q_INVOKABLE QString uuid() const;
    Q_INVOKABLE QString readFile(const QString &fileName) const;
    Q_INVOKABLE void setQuitOnLastWindowClosed(bool val) const;
    // Override cursors form a stack: each call needs its own restoreOverrideCursor.
    Q_INVOKABLE void setOverrideCursor(Qt::CursorShape shape) const;
    Q_INVOKABLE void restoreOverrideCursor() const;
    Q_INVOKABLE QString html2PlantText(const QString &html) const;
    Q_INVOKABLE QString toLocalPath(const QUrl &url) const;
    Q_INVOKABLE void deleteLater(QObject *p) const;
    Q_INVOKABLE QString getFileNameByUrl(const QUrl &url) const;
    Q_INVOKABLE QRect getVirtualGeometry() const;
    Q_INVOKABLE QString getApplicationDirPath() const;
    Q_INVOKABLE QUrl getUrlByFilePath(const QString &path) const;
    // The URL of a file of the operating system, named by its macOS path.
    Q_INVOKABLE QUrl systemFileUrl(const QString &macPath) const;
    // The alpha factor runs from 0 to 1.
    Q_INVOKABLE QColor withOpacity(const QColor &color, double alpha) const;
    Q_INVOKABLE QString md5(const QString &text) const;
    Q_INVOKABLE QString sha256(const QString &text) const;
    Q_INVOKABLE QString toBase64(const QString &text) const;
    Q_INVOKABLE QString fromBase64(const QString &text) const;
    // True only when the directory existed and its whole tree was removed.
    Q_INVOKABLE bool removeDir(const QString &dirPath) const;
    Q_INVOKABLE bool removeFile(const QString &filePath) const;
    Q_INVOKABLE void showFileInFolder(const QString &path) const;
    Q_INVOKABLE bool isSoftware() const;
    Q_INVOKABLE qlonglong currentTimestamp() const;
    Q_INVOKABLE QPoint cursorPos() const;
    Q_INVOKABLE QIcon windowIcon() const;
    Q_INVOKABLE int cursorScreenIndex() const;
    // Below every real build number, so a minimum-version check fails.
    Q_INVOKABLE int windowBuildNumber() const { return -1; }
    Q_INVOKABLE bool isWindows11OrGreater() const { return false; }
    Q_INVOKABLE bool isWindows10OrGreater() const { return false; }
    Q_INVOKABLE QRect desktopAvailableGeometry(QQuickWindow *window) const;
    // Blocks for up to 30 s: call it off the GUI thread.
    Q_INVOKABLE QString getWallpaperFilePath() const;
    // A bright of 1 keeps the average colour; larger values lighten it. An image without pixels
    // gives an invalid colour.
    Q_INVOKABLE QColor imageMainColor(const QImage &image, double bright = 1) const;
};
