// Menus drawn by the application's style, their separators by this one.
#include "MenuSeparatorStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace {

// How much of the text colour the line takes: 2.4:1 against the light menu and 2.9:1 against the
// dark one, plainly a line and still well below the items' text.
constexpr qreal kLineShare = 0.35;

QColor mixed(const QColor &from, const QColor &to, qreal share)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * share,
                            from.greenF() + (to.greenF() - from.greenF()) * share,
                            from.blueF() + (to.blueF() - from.blueF()) * share);
}

} // namespace

// The proxy owns its base style, so it takes a copy of the application's (named by its key) and
// never the instance QApplication owns.
MenuSeparatorStyle::MenuSeparatorStyle() : QProxyStyle(QApplication::style()->objectName())
{
}

void MenuSeparatorStyle::drawControl(ControlElement element, const QStyleOption *option,
                                     QPainter *painter, const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (element != CE_MenuItem || !item || item->menuItemType != QStyleOptionMenuItem::Separator
        || !item->text.isEmpty()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const int margin = pixelMetric(PM_MenuHMargin, option, widget) + 5;
    const QRect line(item->rect.left() + margin, item->rect.center().y(),
                     item->rect.width() - 2 * margin, 1);
    painter->fillRect(line, mixed(item->palette.color(QPalette::Base),
                                  item->palette.color(QPalette::Text), kLineShare));
}
