/*
 * Bundles seven independently settable QColor values in one QObject, so a whole accent can be
 * handed around as a single pointer.
 */
#pragma once

#include "TesProperty.h"

#include <QColor>
#include <QObject>

// One accent colour in seven shades, from darkest to lightest.
class TesAccentColor : public QObject
{
    Q_OBJECT
    TES_PROPERTY(QColor, darkest, setDarkest)
    TES_PROPERTY(QColor, darker, setDarker)
    TES_PROPERTY(QColor, dark, setDark)
    TES_PROPERTY(QColor, normal, setNormal)
    TES_PROPERTY(QColor, light, setLight)
    TES_PROPERTY(QColor, lighter, setLighter)
    TES_PROPERTY(QColor, lightest, setLightest)
public:
    // Sets no shade itself; whoever creates the object fills in all seven.
    explicit TesAccentColor(QObject *parent = nullptr) : QObject(parent) {}
};
