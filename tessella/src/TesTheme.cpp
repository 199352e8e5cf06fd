/*
 * Keeps the theme's colours in step with the chosen mode, the accent colour and the system
 * palette, and follows the desktop picture while window blur is on. A change of mode or palette
 * ends in darkChanged; that signal and accentColorChanged both run refreshColors, which rewrites
 * the derived colours. A one-second timer and the blur switch start a wallpaper lookup on a pool
 * thread, and its result returns to the GUI thread through a queued call to applyWallpaper.
 */
#include "TesTheme.h"

#include "Singleton.h"
#include "TesColors.h"
#include "TesEnums.h"
#include "TesTools.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QThreadPool>
#include <QTimerEvent>

// The weights add up to 10000, so a grey of 127 gives 1270000 and counts as dark, while 128 gives
// 1280000 and counts as light.
bool systemDark()
{
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    // 0.2126 R + 0.7152 G + 0.0722 B <= 127.5, in integers so that the boundary is exact.
    return 2126 * window.red() + 7152 * window.green() + 722 * window.blue() <= 1275000;
}

TesTheme::TesTheme(QObject *parent) : QObject(parent)
{
    // These are plain member writes that emit nothing, so refreshColors has to be called by hand
    // below to fill the derived colours.
    m_accentColor = Singleton<TesColors>::getInstance()->Blue();
    m_darkMode = TesThemeType::Light;
    m_nativeText = false;
    m_enableAnimation = true;
    m_blurBehindWindowEnabled = false;
    m_systemDark = systemDark();

    // A filter on the application object sees events sent to other objects too, which is how
    // palette changes reach eventFilter.
    qApp->installEventFilter(this);
    refreshColors();

    // Signal to signal: a new mode is passed on as darkChanged, and the next connection turns that
    // into a colour refresh, the same path eventFilter uses.
    connect(this, &TesTheme::darkModeChanged, this, &TesTheme::darkChanged);
    connect(this, &TesTheme::darkChanged, this, &TesTheme::refreshColors);
    connect(this, &TesTheme::accentColorChanged, this, &TesTheme::refreshColors);
    // The file stays the same; the signal makes QML reload the picture.
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &TesTheme::desktopImagePathChanged);
    connect(this, &TesTheme::blurBehindWindowEnabledChanged, this, &TesTheme::checkUpdateDesktopImage);

    m_timerId = startTimer(1000, Qt::CoarseTimer);
}

bool TesTheme::dark() const
{
    // System answers from the cached m_systemDark; a mode that is neither Dark nor System counts
    // as light.
    switch (m_darkMode) {
    case TesThemeType::Dark:
        return true;
    case TesThemeType::System:
        return m_systemDark;
    default:
        return false;
    }
}

// Each colour's signal is emitted even when its value stays the same, and whatever was put into
// these members elsewhere is overwritten.
void TesTheme::refreshColors()
{
    const bool isDark = dark();
    const auto assign = [this](QColor &member, const QColor &value, void (TesTheme::*signal)()) {
        member = value;
        emit(this->*signal)();
    };
    // Without an accent colour the primary colour becomes an invalid QColor.
    const QColor primary = m_accentColor ? (isDark ? m_accentColor->lighter() : m_accentColor->dark()) : QColor();
    assign(m_primaryColor, primary, &TesTheme::primaryColorChanged);
    assign(m_backgroundColor, isDark ? QColor(0, 0, 0, 255) : QColor(255, 255, 255, 255), &TesTheme::backgroundColorChanged);
    assign(m_dividerColor, isDark ? QColor(80, 80, 80, 255) : QColor(210, 210, 210, 255), &TesTheme::dividerColorChanged);
    assign(m_windowBackgroundColor, isDark ? QColor(32, 32, 32, 255) : QColor(237, 237, 237, 255),
           &TesTheme::windowBackgroundColorChanged);
    assign(m_windowActiveBackgroundColor, isDark ? QColor(26, 26, 26, 255) : QColor(243, 243, 243, 255),
           &TesTheme::windowActiveBackgroundColorChanged);
    assign(m_fontPrimaryColor, isDark ? QColor(248, 248, 248, 255) : QColor(7, 7, 7, 255), &TesTheme::fontPrimaryColorChanged);
    assign(m_fontSecondaryColor, isDark ? QColor(222, 222, 222, 255) : QColor(102, 102, 102, 255),
           &TesTheme::fontSecondaryColorChanged);
    assign(m_fontTertiaryColor, isDark ? QColor(200, 200, 200, 255) : QColor(153, 153, 153, 255),
           &TesTheme::fontTertiaryColorChanged);
    // Fully transparent, but with the same RGB as the hover and press colours, so a fade between
    // them changes only the alpha.
    assign(m_itemNormalColor, isDark ? QColor(255, 255, 255, 0) : QColor(0, 0, 0, 0), &TesTheme::itemNormalColorChanged);
    assign(m_frameColor, isDark ? QColor(56, 56, 56, 204) : QColor(243, 243, 243, 204), &TesTheme::frameColorChanged);
    assign(m_frameActiveColor, isDark ? QColor(48, 48, 48, 204) : QColor(255, 255, 255, 204), &TesTheme::frameActiveColorChanged);
    assign(m_itemHoverColor, isDark ? QColor(255, 255, 255, 15) : QColor(0, 0, 0, 8), &TesTheme::itemHoverColorChanged);
    assign(m_itemPressColor, isDark ? QColor(255, 255, 255, 23) : QColor(0, 0, 0, 15), &TesTheme::itemPressColorChanged);
    assign(m_itemCheckColor, isDark ? QColor(255, 255, 255, 31) : QColor(0, 0, 0, 23), &TesTheme::itemCheckColorChanged);
}

bool TesTheme::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ThemeChange || event->type() == QEvent::ApplicationPaletteChange) {
        // Renewed before the signal, because the slots behind darkChanged read it through dark().
        m_systemDark = systemDark();
        emit darkChanged();
        // Observe only: windows and controls still need the event themselves.
        return false;
    }
    return QObject::eventFilter(watched, event);
}

void TesTheme::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timerId)
        checkUpdateDesktopImage();
    else
        QObject::timerEvent(event);
}

void TesTheme::checkUpdateDesktopImage()
{
    if (!m_blurBehindWindowEnabled || m_lookupRunning)
        return;
    m_lookupRunning = true;
    // Taken here so the tools object is made on the GUI thread, never on a pool thread.
    const TesTools *tools = Singleton<TesTools>::getInstance();
    QThreadPool::globalInstance()->start(
        [this, tools] {
            const QString path = tools->getWallpaperFilePath();
            // The watcher and the property belong to the GUI thread, where QML reads them.
            QMetaObject::invokeMethod(this, [this, path] { applyWallpaper(path); }, Qt::QueuedConnection);
        },
        0);
}

void TesTheme::applyWallpaper(const QString &path)
{
    // Cleared before the comparison, so that an unchanged path also lets the next lookup start.
    m_lookupRunning = false;
    if (path == m_desktopImagePath)
        return;
    // The old path must leave the watcher before the member is overwritten; it is empty until the
    // first result.
    if (!m_desktopImagePath.isEmpty())
        m_watcher.removePath(m_desktopImagePath);
    m_desktopImagePath = path;
    emit desktopImagePathChanged();
    // Watching catches a picture rewritten under the same path, which the comparison above cannot
    // notice.
    m_watcher.addPath(path);
}
