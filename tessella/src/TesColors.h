/*
 * Declares a palette object whose entries can be read by name and replaced through setters. Greys
 * and the other plain colours are held by value, while each accent is a pointer to a
 * TesAccentColor with its own seven shades. The built-in accents come from the private makeAccent
 * during construction; createAccentColor is open to QML for further ones and leaves the built-in
 * entries as they are.
 */
#pragma once

#include "TesAccentColor.h"
#include "TesProperty.h"

#include <QColor>
#include <QObject>

// The kit's fixed palette: greys and eight accent colours.
class TesColors : public QObject
{
    Q_OBJECT
    TES_PROPERTY(QColor, Transparent, setTransparent)
    TES_PROPERTY(QColor, Black, setBlack)
    TES_PROPERTY(QColor, White, setWhite)
    TES_PROPERTY(QColor, Grey10, setGrey10)
    TES_PROPERTY(QColor, Grey20, setGrey20)
    TES_PROPERTY(QColor, Grey30, setGrey30)
    TES_PROPERTY(QColor, Grey40, setGrey40)
    TES_PROPERTY(QColor, Grey50, setGrey50)
    TES_PROPERTY(QColor, Grey60, setGrey60)
    TES_PROPERTY(QColor, Grey70, setGrey70)
    TES_PROPERTY(QColor, Grey80, setGrey80)
    TES_PROPERTY(QColor, Grey90, setGrey90)
    TES_PROPERTY(QColor, Grey100, setGrey100)
    TES_PROPERTY(QColor, Grey110, setGrey110)
    TES_PROPERTY(QColor, Grey120, setGrey120)
    TES_PROPERTY(QColor, Grey130, setGrey130)
    TES_PROPERTY(QColor, Grey140, setGrey140)
    TES_PROPERTY(QColor, Grey150, setGrey150)
    TES_PROPERTY(QColor, Grey160, setGrey160)
    TES_PROPERTY(QColor, Grey170, setGrey170)
    TES_PROPERTY(QColor, Grey180, setGrey180)
    TES_PROPERTY(QColor, Grey190, setGrey190)
    TES_PROPERTY(QColor, Grey200, setGrey200)
    TES_PROPERTY(QColor, Grey210, setGrey210)
    TES_PROPERTY(QColor, Grey220, setGrey220)
    TES_PROPERTY(TesAccentColor *, Yellow, setYellow)
    TES_PROPERTY(TesAccentColor *, Orange, setOrange)
    TES_PROPERTY(TesAccentColor *, Red, setRed)
    TES_PROPERTY(TesAccentColor *, Magenta, setMagenta)
    TES_PROPERTY(TesAccentColor *, Purple, setPurple)
    TES_PROPERTY(TesAccentColor *, Blue, setBlue)
    TES_PROPERTY(TesAccentColor *, Teal, setTeal)
    TES_PROPERTY(TesAccentColor *, Green, setGreen)
public:
    // Every entry is filled by the time the constructor returns, so readers need no separate
    // initialisation step. The accents are children of this object, and pointers to them must not
    // be used after it is gone.
    explicit TesColors(QObject *parent = nullptr);

    // The seven shades of one colour: its alpha steps down to 0.9, 0.8 and 0.7 on both sides.
    Q_INVOKABLE TesAccentColor *createAccentColor(const QColor &primaryColor);

private:
    // Shades given darkest to lightest.
    TesAccentColor *makeAccent(std::initializer_list<const char *> shades);
};
