/*
 * Paints one antialiased path with its own arc at each corner, and repaints when the colour or the
 * radii change.
 */
#include "TesRectangle.h"

#include <QPainter>
#include <QPainterPath>

TesRectangle::TesRectangle(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    m_color = QColor(255, 255, 255);
    m_radius = {0, 0, 0, 0};
    connect(this, &TesRectangle::colorChanged, this, [this] { update(); });
    connect(this, &TesRectangle::radiusChanged, this, [this] { update(); });
}

void TesRectangle::paint(QPainter *painter)
{
    // A short list is allowed: {8, 8} rounds the top corners by 8 and leaves the bottom ones
    // square.
    const auto r = [this](int i) { return i < m_radius.size() ? qreal(m_radius.at(i)) : 0.0; };
    const qreal r0 = r(0), r1 = r(1), r2 = r(2), r3 = r(3);
    const QRectF box = boundingRect();
    const qreal L = box.left(), T = box.top(), R = box.right(), B = box.bottom();

    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Runs counter-clockwise from the right edge, as arcTo's positive angles do; each arc starts
    // where the line before it ends.
    path.moveTo(R, B - r2);
    path.lineTo(R, T + r1);
    path.arcTo(QRectF(R - 2 * r1, T, 2 * r1, 2 * r1), 0, 90);
    path.lineTo(L + r0, T);
    path.arcTo(QRectF(L, T, 2 * r0, 2 * r0), 90, 90);
    path.lineTo(L, B - r3);
    path.arcTo(QRectF(L, B - 2 * r3, 2 * r3, 2 * r3), 180, 90);
    path.lineTo(R - r2, B);
    path.arcTo(QRectF(R - 2 * r2, B - 2 * r2, 2 * r2, 2 * r2), 270, 90);
    painter->fillPath(path, QBrush(m_color));
}
