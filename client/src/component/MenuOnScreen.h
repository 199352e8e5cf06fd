// Keeps an open menu where it opened, and wholly on its screen, when its size changes while shown.
#pragma once

#include <QObject>
#include <QPoint>

class QMenu;

// A menu lays itself out on the screen only when it opens, from the point it was asked to open at
// (the pointer): its left edge there, or its right edge where the screen has no room to the right.
// Items added or removed while it shows resize it in place, to the right and downwards. This puts
// it back against that point, as the opening would have, and inside its screen's available area.
class MenuOnScreen : public QObject
{
    Q_OBJECT
public:
    // Watches `menu`, whose child it becomes.
    explicit MenuOnScreen(QMenu *menu);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void anchor();
    void fit();

    QMenu *m_menu;
    bool m_open = false;
    // The point the menu opened at, and whether its right and bottom edges lie on it.
    QPoint m_anchor;
    bool m_fromRight = false;
    bool m_fromBottom = false;
};
