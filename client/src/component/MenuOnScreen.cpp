// Moves a shown menu back inside its screen when its size changes.
#include "MenuOnScreen.h"

#include <QEvent>
#include <QMenu>
#include <QScreen>

MenuOnScreen::MenuOnScreen(QMenu *menu) : QObject(menu), m_menu(menu)
{
    menu->installEventFilter(this);
}

bool MenuOnScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Opening places the menu itself; only a change while shown can carry it off the screen.
    if (watched == m_menu && event->type() == QEvent::Resize && m_menu->isVisible())
        fit();
    return false;
}

void MenuOnScreen::fit()
{
    QScreen *screen = m_menu->screen();
    if (!screen)
        return;
    // The area the menu opened in: the screen without the panels that reserve their edges.
    const QRect available = screen->availableGeometry();
    QRect area = m_menu->geometry();
    if (area.right() > available.right())
        area.moveRight(available.right());
    if (area.bottom() > available.bottom())
        area.moveBottom(available.bottom());
    // A menu larger than the screen keeps its start (its first items) in view.
    if (area.left() < available.left())
        area.moveLeft(available.left());
    if (area.top() < available.top())
        area.moveTop(available.top());
    if (area != m_menu->geometry())
        m_menu->move(area.topLeft());
}
