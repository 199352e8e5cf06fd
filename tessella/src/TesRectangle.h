#pragma once

#include "TesProperty.h"

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>

// A filled rectangle with a separate radius per corner.
class TesRectangle : public QQuickPaintedItem
{
    Q_OBJECT
    TES_PROPERTY(QColor, color, setColor)
    // Top-left, top-right, bottom-right, bottom-left; a missing entry is a square corner.
    TES_PROPERTY(QList<int>, radius, setRadius)
public:
    explicit TesRectangle(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
};
