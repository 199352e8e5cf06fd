#pragma once

#include "TesProperty.h"

#include <QColor>
#include <QPoint>
#include <QQuickPaintedItem>

// A text repeated diagonally over the whole item, drawn above its siblings.
class TesWatermark : public QQuickPaintedItem
{
    Q_OBJECT
    TES_PROPERTY(QString, text, setText)
    TES_PROPERTY(QPoint, gap, setGap)
    TES_PROPERTY(QPoint, offset, setOffset)
    TES_PROPERTY(QColor, textColor, setTextColor)
    TES_PROPERTY(int, rotate, setRotate)
    TES_PROPERTY(int, textSize, setTextSize)
public:
    explicit TesWatermark(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
};
