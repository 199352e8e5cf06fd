#pragma once

#include <QImage>
#include <QPoint>
#include <QQuickPaintedItem>
#include <QSharedPointer>

class QPropertyAnimation;
class QQuickItemGrabResult;

// The theme-switch reveal: paints a snapshot of `target` with a growing transparent circle cut
// out of it, so the window below, already in the new theme, shows through from one point.
class CircularReveal : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(int radius READ radius WRITE setRadius NOTIFY radiusChanged)
public:
    explicit CircularReveal(QQuickItem *parent = nullptr);

    QQuickItem *target() const { return m_target; }
    void setTarget(QQuickItem *target);
    int radius() const { return m_radius; }
    void setRadius(int radius);

    // Snapshots the target at w x h, then grows the circle around `center` from 0 to `radius`.
    Q_INVOKABLE void start(int w, int h, const QPoint &center, int radius);

    void paint(QPainter *painter) override;

signals:
    void targetChanged();
    void radiusChanged();
    void imageChanged();
    void animationFinished();

public slots:
    void handleGrabResult();

private:
    QQuickItem *m_target = nullptr;
    int m_radius = 0;
    QPropertyAnimation *m_animation = nullptr;
    QImage m_image;
    QPoint m_center;
    QSharedPointer<QQuickItemGrabResult> m_grabResult;
};
