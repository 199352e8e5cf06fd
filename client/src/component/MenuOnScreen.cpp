// Moves a shown menu back to the point it opened at, inside its screen, when its size changes.
#include "MenuOnScreen.h"

#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QScreen>

MenuOnScreen::MenuOnScreen(QMenu *menu) : QObject(menu), m_menu(menu)
{
    menu->installEventFilter(this);
}

bool MenuOnScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_menu)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        anchor();
        break;
    case QEvent::Hide:
        m_open = false;
        break;
    case QEvent::Resize:
        // Opening places the menu itself; only a change while shown can carry it off its place.
        if (m_open)
            fit();
        break;
    default:
        break;
    }
    return false;
}

// The menu opened at the pointer (a tray icon's menu at the icon, a context menu at the click):
// of each pair of its edges, the one nearer the pointer is the one the opening placed by it.
void MenuOnScreen::anchor()
{
    const QRect opened = m_menu->geometry();
    const QPoint pointer = QCursor::pos(m_menu->screen());
    m_fromRight = qAbs(opened.right() - pointer.x()) < qAbs(opened.left() - pointer.x());
    m_fromBottom = qAbs(opened.bottom() - pointer.y()) < qAbs(opened.top() - pointer.y());
    m_anchor = QPoint(m_fromRight ? opened.right() : opened.left(), m_fromBottom ? opened.bottom() : opened.top());
    m_open = true;
}

void MenuOnScreen::fit()
{
    QScreen *screen = m_menu->screen();
    if (!screen)
        return;
    // The area the menu opened in: the screen without the panels that reserve their edges.
    const QRect available = screen->availableGeometry();
    QRect area = m_menu->geometry();
    if (m_fromRight)
        area.moveRight(m_anchor.x());
    else
        area.moveLeft(m_anchor.x());
    if (m_fromBottom)
        area.moveBottom(m_anchor.y());
    else
        area.moveTop(m_anchor.y());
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
