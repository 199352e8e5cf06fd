#pragma once

#include "TesProperty.h"

#include <QFont>
#include <QObject>

// The kit's named font roles; six use the HarmonyOS Sans SC faces shipped in the resources.
class TesTextStyle : public QObject
{
    Q_OBJECT
    TES_PROPERTY(QFont, Caption, setCaption)
    TES_PROPERTY(QFont, Body, setBody)
    TES_PROPERTY(QFont, BodyStrong, setBodyStrong)
    TES_PROPERTY(QFont, Subtitle, setSubtitle)
    TES_PROPERTY(QFont, Title, setTitle)
    TES_PROPERTY(QFont, TitleLarge, setTitleLarge)
    TES_PROPERTY(QFont, Display, setDisplay)
    TES_PROPERTY(QFont, ItemHeader, setItemHeader)
    TES_PROPERTY(QFont, ItemTitle, setItemTitle)
    TES_PROPERTY(QFont, ItemTip, setItemTip)
    TES_PROPERTY(QFont, PageTitle, setPageTitle)
    TES_PROPERTY(QFont, SizeTitle, setSizeTitle)
    TES_PROPERTY(QFont, OptionBody, setOptionBody)
public:
    explicit TesTextStyle(QObject *parent = nullptr);
};
