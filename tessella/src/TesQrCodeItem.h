#pragma once

#include "TesProperty.h"

#include <QColor>
#include <QQuickPaintedItem>

// A QR-code symbol of a text (up to 1024 characters), stretched over the whole item.
class TesQrCodeItem : public QQuickPaintedItem
{
    Q_OBJECT
    TES_PROPERTY(QString, text, setText)
    TES_PROPERTY(QColor, color, setColor)
    TES_PROPERTY(QColor, bgColor, setBgColor)
    TES_PROPERTY(int, size, setSize)
public:
    static constexpr int kMaxTextLength = 1024;

    explicit TesQrCodeItem(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
};
