// Keeps an open menu wholly on its screen when it grows while shown.
#pragma once

#include <QObject>

class QMenu;

// A menu lays itself out on the screen only when it opens; items added while it shows widen it in
// place, to the right and downwards. This moves it back inside its screen's available area.
class MenuOnScreen : public QObject
{
    Q_OBJECT
public:
    // Watches `menu`, whose child it becomes.
    explicit MenuOnScreen(QMenu *menu);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();

    QMenu *m_menu;
};
