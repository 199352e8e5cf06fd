// Keeps an open menu where it opened, and wholly on its screen, when its size changes while shown.
#pragma once

#include <QObject>
#include <QPoint>

class QMenu;

// A menu lays itself out on the screen only when it opens, from the point it was asked to open at
// (the pointer): its left edge there, or, where the screen has no room to the right, its right
// edge there or at the screen's edge. Items added or removed while it shows resize it in place, to
// the right and downwards. This keeps the edges it opened with where they were, and the menu
// inside its screen's available area.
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
    // Where the menu's edges nearer the pointer lay when it opened, and which edges those were.
    QPoint m_anchor;
    bool m_fromRight = false;
    bool m_fromBottom = false;
};
