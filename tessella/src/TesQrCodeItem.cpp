/*
 * Encodes the text on each paint and draws it, module by module, into an image the size of the
 * item; changes of text, colours or size ask for a repaint.
 */
#include "TesQrCodeItem.h"

#include <QImage>
#include <QPainter>

#include <qrencode.h>

TesQrCodeItem::TesQrCodeItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    m_color = QColor(0, 0, 0);
    m_bgColor = QColor(255, 255, 255);
    m_size = 100;
    const auto resize = [this] {
        setWidth(m_size);
        setHeight(m_size);
    };
    // The default size was stored without its signal, so the first resize is called by hand.
    resize();
    connect(this, &TesQrCodeItem::sizeChanged, this, resize);
    for (auto signal : {&TesQrCodeItem::textChanged, &TesQrCodeItem::colorChanged, &TesQrCodeItem::bgColorChanged,
                        &TesQrCodeItem::sizeChanged})
        connect(this, signal, this, [this] { update(); });
}

void TesQrCodeItem::paint(QPainter *painter)
{
    if (m_text.isEmpty() || m_text.size() > kMaxTextLength)
        return;
    const QByteArray data = m_text.toUtf8();
    // 2 is the smallest symbol version, 25 modules a side; longer text gets a larger one. Null
    // means the encoding failed, and nothing is drawn.
    QRcode *code = QRcode_encodeString(data.constData(), 2, QR_ECLEVEL_Q, QR_MODE_8, 1);
    if (!code)
        return;

    const int modules = qMax(1, code->width);
    const int W = int(width());
    const int H = int(height());
    QImage image(W, H, QImage::Format_ARGB32);
    QPainter imagePainter(&image);
    imagePainter.fillRect(QRectF(0, 0, W, H), m_bgColor);
    const qreal cellW = qreal(W) / modules;
    const qreal cellH = qreal(H) / modules;
    for (int i = 0; i < code->width; ++i) {
        for (int j = 0; j < code->width; ++j) {
            // The low bit marks a dark module.
            if (code->data[i * code->width + j] & 1)
                imagePainter.fillRect(QRectF(j * cellW, i * cellH, cellW, cellH), m_color);
        }
    }
    imagePainter.end();
    QRcode_free(code);

    painter->drawImage(QRect(0, 0, W, H), image);
}
