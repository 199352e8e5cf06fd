/*
 * Fills the palette with its constant colours and builds accent objects in two ways. The
 * constructor passes hex strings to makeAccent, which assigns them by position; createAccentColor
 * derives the shades from one colour through the shared TesTools instance. Both give the new
 * accent this palette as its parent, so accents are destroyed with it.
 */
#include "TesColors.h"

#include "Singleton.h"
#include "TesTools.h"

TesColors::TesColors(QObject *parent) : QObject(parent)
{
    m_Transparent = QColor(0, 0, 0, 0);
    m_Black = QColor(0, 0, 0);
    m_White = QColor(255, 255, 255);
    // The number rises as the grey gets darker, from #faf9f8 at 10 to #11100f at 220.
    m_Grey10 = QColor("#faf9f8");
    m_Grey20 = QColor("#f3f2f1");
    m_Grey30 = QColor("#edebe9");
    m_Grey40 = QColor("#e1dfdd");
    m_Grey50 = QColor("#d2d0ce");
    m_Grey60 = QColor("#c8c6c4");
    m_Grey70 = QColor("#beb9b8");
    m_Grey80 = QColor("#b3b0ad");
    m_Grey90 = QColor("#a19f9d");
    m_Grey100 = QColor("#979592");
    m_Grey110 = QColor("#8a8886");
    m_Grey120 = QColor("#797775");
    m_Grey130 = QColor("#605e5c");
    m_Grey140 = QColor("#484644");
    m_Grey150 = QColor("#3b3a39");
    m_Grey160 = QColor("#323130");
    m_Grey170 = QColor("#292827");
    m_Grey180 = QColor("#252423");
    m_Grey190 = QColor("#201f1e");
    m_Grey200 = QColor("#1b1a19");
    m_Grey210 = QColor("#161514");
    m_Grey220 = QColor("#11100f");

    // Position decides the shade, and the fourth entry is the normal one: for Blue, #004a83 is
    // darkest, #0078d4 normal and #60abe4 lightest.
    m_Yellow = makeAccent({"#f9a825", "#fbc02d", "#fdd435", "#ffeb3b", "#ffee58", "#fff176", "#fff59b"});
    m_Orange = makeAccent({"#993d07", "#ac4408", "#d1580a", "#f7630c", "#f87a30", "#f99154", "#fac06a"});
    m_Red = makeAccent({"#8f0a15", "#a20b18", "#b90d1c", "#e81123", "#ec404f", "#ee5865", "#f06b76"});
    m_Magenta = makeAccent({"#6f004f", "#a0076c", "#b50d7d", "#e3008c", "#ea4da8", "#ee6ec1", "#f18cd5"});
    m_Purple = makeAccent({"#2c0f76", "#3d0f99", "#4e11ae", "#68217a", "#7b4c9d", "#8d6ebd", "#9e8ed9"});
    m_Blue = makeAccent({"#004a83", "#005494", "#0066b4", "#0078d4", "#268cdc", "#4ca0e0", "#60abe4"});
    m_Teal = makeAccent({"#006e5b", "#007c67", "#00977d", "#00b294", "#26bda4", "#4dc9b4", "#60cfbc"});
    m_Green = makeAccent({"#094c09", "#0c5d0c", "#0e6f0e", "#107c10", "#278939", "#4c9c4c", "#6aad6a"});
}

// Needs seven entries: the iterator is read seven times without looking at the list's size. The
// order of the setter calls below must match the order of the strings.
TesAccentColor *TesColors::makeAccent(std::initializer_list<const char *> shades)
{
    auto *accent = new TesAccentColor(this);
    auto it = shades.begin();
    accent->setDarkest(QColor(*it++));
    accent->setDarker(QColor(*it++));
    accent->setDark(QColor(*it++));
    accent->setNormal(QColor(*it++));
    accent->setLight(QColor(*it++));
    accent->setLighter(QColor(*it++));
    accent->setLightest(QColor(*it++));
    return accent;
}

TesAccentColor *TesColors::createAccentColor(const QColor &primaryColor)
{
    const TesTools *tools = Singleton<TesTools>::getInstance();
    // Every call makes a new object, even for a colour used before. Because it has a parent, the
    // QML engine does not garbage-collect it when a script drops the result.
    auto *accent = new TesAccentColor(this);
    // Each step takes the previous result as its input, so dark, darker and darkest have to be
    // computed in this order.
    const QColor dark = tools->withOpacity(primaryColor, 0.9);
    const QColor darker = tools->withOpacity(dark, 0.8);
    const QColor darkest = tools->withOpacity(darker, 0.7);
    accent->setNormal(primaryColor);
    accent->setDark(dark);
    accent->setLight(dark);
    accent->setDarker(darker);
    accent->setLighter(darker);
    accent->setDarkest(darkest);
    accent->setLightest(darkest);
    return accent;
}
