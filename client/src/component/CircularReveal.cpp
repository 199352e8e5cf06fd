// The circular reveal item of the theme switch.
#include "CircularReveal.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QQuickItemGrabResult>

// Wires the reveal: the animation writes the radius property by name, setRadius() emits
// radiusChanged, and that schedules the repaint. The item starts hidden, is shown once the
// snapshot arrives and is hidden again when the animation ends.
CircularReveal::CircularReveal(QQuickItem *parent)
    : QQuickPaintedItem(parent), m_animation(new QPropertyAnimation(this, "radius", this))
{
    m_animation->setDuration(333);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    setVisible(false);
    connect(m_animation, &QPropertyAnimation::finished, this, [this]() {
        update();
        setVisible(false);
        emit animationFinished();
    });
    connect(this, &CircularReveal::radiusChanged, this, [this]() { update(); });
}

void CircularReveal::setTarget(QQuickItem *target)
{
    if (m_target == target)
        return;
    m_target = target;
    emit targetChanged();
}

void CircularReveal::setRadius(int radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    emit radiusChanged();
}

void CircularReveal::start(int w, int h, const QPoint &center, int radius)
{
    m_animation->setStartValue(0);
    m_animation->setEndValue(radius);
    m_center = center;
    // Without a target the call ends here: no animation starts, so animationFinished does not
    // follow.
    if (!m_target)
        return;
    // The grab is asynchronous, and its result is null when it cannot be started; the member keeps
    // the result alive until ready arrives.
    m_grabResult = m_target->grabToImage(QSize(w, h));
    if (m_grabResult)
        connect(m_grabResult.data(), &QQuickItemGrabResult::ready, this,
                &CircularReveal::handleGrabResult);
}

void CircularReveal::handleGrabResult()
{
    m_image = m_grabResult->image();
    update();
    setVisible(true);
    emit imageChanged();
    m_animation->start();
}

void CircularReveal::paint(QPainter *painter)
{
    painter->save();
    painter->drawImage(QRect(0, 0, int(width()), int(height())), m_image);
    QPainterPath path;
    path.addEllipse(QPointF(m_center), m_radius, m_radius);
    // Clear zeroes colour and alpha wherever the path covers, whatever the brush, so the snapshot
    // has to be drawn before it.
    painter->setCompositionMode(QPainter::CompositionMode_Clear);
    painter->fillPath(path, Qt::SolidPattern);
    painter->restore();
}
