/*
 * Paints the text in a grid of cells, each as large as the text plus the gap, and schedules a
 * repaint whenever a property changes.
 */
#include "TesWatermark.h"

#include <QFontMetricsF>
#include <QPainter>

TesWatermark::TesWatermark(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    m_gap = QPoint(100, 100);
    // Half the gap, taken once: a later change of gap leaves the offset as it is.
    m_offset = QPoint(m_gap.x() / 2, m_gap.y() / 2);
    m_textColor = QColor(222, 222, 222, 222);
    m_rotate = 22;
    m_textSize = 16;
    setZ(9999);
    for (auto signal : {&TesWatermark::textChanged, &TesWatermark::gapChanged, &TesWatermark::offsetChanged,
                        &TesWatermark::textColorChanged, &TesWatermark::rotateChanged, &TesWatermark::textSizeChanged})
        connect(this, signal, this, [this] { update(); });
}

void TesWatermark::paint(QPainter *painter)
{
    QFont font;
    font.setPixelSize(m_textSize);
    painter->setFont(font);
    painter->setPen(m_textColor);

    const QFontMetricsF metrics(font);
    const qreal w = metrics.horizontalAdvance(m_text);
    const qreal h = metrics.height();
    const int sx = int(m_gap.x() + w);
    const int sy = int(m_gap.y() + h);
    // A negative gap can cancel the text size, and a zero step would divide by zero below.
    if (sx <= 0 || sy <= 0)
        return;
    // With a step of 160, a width of 400 gives 3 columns, starting at 0, 160 and 320 plus the
    // offset.
    const int columns = int(width() / sx + 1);
    const int rows = int(height() / sy + 1);
    if (columns <= 0 || rows <= 0)
        return;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            painter->save();
            // Moves the origin to the text's centre, so that it turns about its middle.
            painter->translate(m_offset.x() + c * sx + w / 2, m_offset.y() + r * sy + h / 2);
            painter->rotate(m_rotate);
            painter->drawText(QRectF(-w / 2, -h / 2, w, h), m_text);
            painter->restore();
        }
    }
}
