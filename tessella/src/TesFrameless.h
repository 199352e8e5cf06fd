#pragma once

#include "TesMoveGesture.h"
#include "TesProperty.h"
#include "TesResizeBorder.h"

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QPointer>
#include <QQuickItem>

#include <optional>

// The invisible item of a kit window that stands in for the system title bar and frame: drags
// the window by its title bar (once the pointer has travelled the drag distance), toggles
// maximised on a double press there, resizes it from its border with the matching cursor and
// keeps it on top, all through the window manager.
class TesFrameless : public QQuickItem, public QAbstractNativeEventFilter
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *appbar READ appbar WRITE setAppbar NOTIFY appbarChanged)
    Q_PROPERTY(QQuickItem *maximizeButton READ maximizeButton WRITE setMaximizeButton NOTIFY maximizeButtonChanged)
    Q_PROPERTY(QQuickItem *minimizedButton READ minimizedButton WRITE setMinimizedButton NOTIFY minimizedButtonChanged)
    Q_PROPERTY(QQuickItem *closeButton READ closeButton WRITE setCloseButton NOTIFY closeButtonChanged)
    TES_PROPERTY(bool, topmost, setTopmost)
    TES_PROPERTY(bool, disabled, setDisabled)
    TES_PROPERTY(bool, fixSize, setFixSize)
public:
    // Two title-bar presses closer than this, by their events' times, toggle maximised instead
    // of moving the window.
    static constexpr quint32 kDoublePressMs = 300;

    explicit TesFrameless(QQuickItem *parent = nullptr);
    ~TesFrameless() override;

    QQuickItem *appbar() const { return m_appbar; }
    void setAppbar(QQuickItem *item);
    QQuickItem *maximizeButton() const { return m_maximizeButton; }
    void setMaximizeButton(QQuickItem *item);
    QQuickItem *minimizedButton() const { return m_minimizedButton; }
    void setMinimizedButton(QQuickItem *item);
    QQuickItem *closeButton() const { return m_closeButton; }
    void setCloseButton(QQuickItem *item);

    Q_INVOKABLE void showFullScreen();
    Q_INVOKABLE void showMaximized();
    Q_INVOKABLE void showMinimized();
    Q_INVOKABLE void showNormal();
    // The item stays clickable inside the title bar: a press on it neither moves nor maximises.
    Q_INVOKABLE void setHitTestVisible(QQuickItem *item);
    Q_INVOKABLE void onDestruction();
    // macOS windows have no system menu to show.
    Q_INVOKABLE void _showSystemMenu(const QPoint &point);

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

signals:
    void appbarChanged();
    void maximizeButtonChanged();
    void minimizedButtonChanged();
    void closeButtonChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void componentComplete() override;

private:
    bool setItem(QPointer<QQuickItem> &member, QQuickItem *item);
    static bool contains(const QQuickItem *item, const QPointF &windowPos);
    bool hitAppBar(const QPointF &windowPos) const;
    static bool isDoublePress(ulong previous, ulong time);
    void titleBarPress(const QMouseEvent *press);
    void applyTopmost();

    QPointer<QQuickItem> m_appbar;
    QPointer<QQuickItem> m_maximizeButton;
    QPointer<QQuickItem> m_minimizedButton;
    QPointer<QQuickItem> m_closeButton;
    QList<QPointer<QQuickItem>> m_hitTestList;
    TesResizeBorder m_border;
    TesMoveGesture m_move;
    // The time of the last title-bar press's event; none before the first.
    std::optional<ulong> m_lastTitlePress;
};
