#pragma once

#include "TesResizeBorder.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQmlProperty>

class QQuickWindow;

// The older frameless helper: takes the system frame off the window it lives in, sizes the
// window from its "_realWidth", "_realHeight" and "_appBarHeight", follows its "stayTop" and
// resizes it from its border. It has no title-bar handling and nothing in the kit uses it.
class TesFramelessHelper : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
public:
    explicit TesFramelessHelper(QObject *parent = nullptr);
    ~TesFramelessHelper() override;

    Q_INVOKABLE void showSystemMenu(const QPoint &point);
    Q_INVOKABLE void showMaximized();

    void classBegin() override {}
    void componentComplete() override;

    // The window's "appBar" as it was at completion (null without one).
    QObject *appBar() const { return m_appBar; }

signals:
    void loadCompleted();

public slots:
    void _onStayTopChange();
    void _onScreenChanged() {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QQuickWindow *findWindow() const;
    void applySize();

    QPointer<QQuickWindow> m_window;
    QQmlProperty m_stayTop;
    QQmlProperty m_screen;
    QQmlProperty m_fixSize;
    QQmlProperty m_realHeight;
    QQmlProperty m_realWidth;
    QQmlProperty m_appBarHeight;
    QPointer<QObject> m_appBar;
    TesResizeBorder m_border;
};
