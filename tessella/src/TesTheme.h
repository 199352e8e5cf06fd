#pragma once

#include "TesAccentColor.h"
#include "TesProperty.h"

#include <QColor>
#include <QFileSystemWatcher>
#include <QObject>

// True when the application palette's window colour is dark.
bool systemDark();

// The live theme: light or dark (optionally following the system), the accent colour and the
// colours derived from both, and the desktop wallpaper for a blurred window background.
class TesTheme : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
    TES_PROPERTY(TesAccentColor *, accentColor, setAccentColor)
    TES_PROPERTY(QColor, primaryColor, setPrimaryColor)
    TES_PROPERTY(QColor, backgroundColor, setBackgroundColor)
    TES_PROPERTY(QColor, dividerColor, setDividerColor)
    TES_PROPERTY(QColor, windowBackgroundColor, setWindowBackgroundColor)
    TES_PROPERTY(QColor, windowActiveBackgroundColor, setWindowActiveBackgroundColor)
    TES_PROPERTY(QColor, fontPrimaryColor, setFontPrimaryColor)
    TES_PROPERTY(QColor, fontSecondaryColor, setFontSecondaryColor)
    TES_PROPERTY(QColor, fontTertiaryColor, setFontTertiaryColor)
    TES_PROPERTY(QColor, itemNormalColor, setItemNormalColor)
    TES_PROPERTY(QColor, frameColor, setFrameColor)
    TES_PROPERTY(QColor, frameActiveColor, setFrameActiveColor)
    TES_PROPERTY(QColor, itemHoverColor, setItemHoverColor)
    TES_PROPERTY(QColor, itemPressColor, setItemPressColor)
    TES_PROPERTY(QColor, itemCheckColor, setItemCheckColor)
    TES_PROPERTY(QString, desktopImagePath, setDesktopImagePath)
    TES_PROPERTY(int, darkMode, setDarkMode)
    TES_PROPERTY(bool, nativeText, setNativeText)
    TES_PROPERTY(bool, enableAnimation, setEnableAnimation)
    TES_PROPERTY(bool, blurBehindWindowEnabled, setBlurBehindWindowEnabled)
public:
    explicit TesTheme(QObject *parent = nullptr);

    bool dark() const;

    void refreshColors();
    void checkUpdateDesktopImage();

signals:
    void darkChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void applyWallpaper(const QString &path);

    bool m_systemDark = false;
    // One lookup at a time: a tick that finds one still running is skipped.
    bool m_lookupRunning = false;
    QFileSystemWatcher m_watcher;
    int m_timerId = 0;
};
