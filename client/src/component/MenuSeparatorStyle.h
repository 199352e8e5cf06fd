// The application's style for menus, with separators that show in the light and the dark look.
#pragma once

#include <QProxyStyle>

// The widget styles draw a menu's separator in a shade a few steps off the menu's background
// (Fusion's stands out by 1.2:1 on the dark menu and 1.8:1 on the light one). This draws it as a
// line of the menu's text colour mixed into its background, whatever palette the menu carries.
class MenuSeparatorStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // A proxy of a new instance of the application's style.
    MenuSeparatorStyle();

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};
