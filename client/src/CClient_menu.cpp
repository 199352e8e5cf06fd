// CClient's native menu bar: the application, edit, window and help menus.
#include "CClient.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QWidgetAction>

namespace {

// Leaving out the shortcut gives an empty key sequence, so the item has none, as with the zoom and
// tiling items. The menu owns the action; callers keep the returned pointer only to connect or
// change it.
QAction *addItem(QMenu *menu, const QString &text, const QKeySequence &shortcut = QKeySequence())
{
    QAction *action = menu->addAction(text);
    action->setShortcut(shortcut);
    return action;
}

// Reads the string in the platform's own key notation rather than Qt's portable one, so text
// written for QKeySequence::PortableText may parse differently here.
QKeySequence nativeKeys(const char *text)
{
    return QKeySequence::fromString(QString::fromUtf8(text), QKeySequence::NativeText);
}

} // namespace

// The bar is a widget, so the QApplication must exist before this is called. It is returned
// without a parent and the caller must delete it; StartRunLoop holds it in a unique_ptr that
// outlives the event loop.
QMenuBar *CClient::setupAppMenu()
{
    // On macOS a menu bar without a parent serves all windows that have no bar of their own.
    auto *menuBar = new QMenuBar(nullptr);

    QMenu *app = menuBar->addMenu(QStringLiteral("NTFS"));
    // The text can stay empty because the role, not the text, tells Qt on macOS that this is the
    // application menu's About item.
    QAction *about = app->addAction(QString());
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, &CClient::introductionRequested);
    QAction *preferences = addItem(app, QStringLiteral("偏好设置..."), QKeySequence::Preferences);
    preferences->setMenuRole(QAction::PreferencesRole);
    connect(preferences, &QAction::triggered, this, &CClient::preferencesRequested);

    QMenu *edit = menuBar->addMenu(QStringLiteral("编辑"));
    addItem(edit, QStringLiteral("撤销"), QKeySequence::Undo);
    addItem(edit, QStringLiteral("重做"), QKeySequence::Redo);
    edit->addSeparator();
    addItem(edit, QStringLiteral("剪切"), QKeySequence::Cut);
    addItem(edit, QStringLiteral("拷贝"), QKeySequence::Copy);
    addItem(edit, QStringLiteral("粘贴"), QKeySequence::Paste);
    addItem(edit, QStringLiteral("全选"), QKeySequence::SelectAll);
    edit->addSeparator();
    addItem(edit, QStringLiteral("开始听写"), nativeKeys("Ctrl+`"));
    addItem(edit, QStringLiteral("表情与符号"), nativeKeys("Ctrl+Cmd+Space"));

    QMenu *window = menuBar->addMenu(QStringLiteral("窗口"));
    QAction *minimize = addItem(window, QStringLiteral("最小化"), nativeKeys("Ctrl+M"));
    connect(minimize, &QAction::triggered, this, &CClient::minimizeRequested);
    QAction *zoom = addItem(window, QStringLiteral("缩放"));
    connect(zoom, &QAction::triggered, this, &CClient::zoomRequested);
    window->addSeparator();
    QAction *toLeft = addItem(window, QStringLiteral("将窗口拼贴到屏幕左侧"));
    connect(toLeft, &QAction::triggered, this, &CClient::windowToLeftRequested);
    QAction *toRight = addItem(window, QStringLiteral("将窗口拼贴到屏幕右侧"));
    connect(toRight, &QAction::triggered, this, &CClient::windowToRightRequested);
    QAction *fullScreen = addItem(window, QStringLiteral("进入全屏幕"));
    addItem(window, QStringLiteral("前置全部窗口"));
    // The action pointers are captured by value because the local variables end with this
    // function, while the actions live on in their menu.
    connect(fullScreen, &QAction::triggered, this, [=] {
        // The main window toggles full screen and updates bWindowFullScreen before this returns.
        emit fullScreenRequested();
        // Read only after the emit, so it is the new state; a queued connection to the signal
        // would still show the old one here. Entering full screen gives true: the item then offers
        // the way out and the four window items are disabled. Leaving reverses both.
        const bool full = m_bWindowFullScreen;
        fullScreen->setText(full ? QStringLiteral("退出全屏幕") : QStringLiteral("进入全屏幕"));
        for (QAction *item : {minimize, zoom, toLeft, toRight})
            item->setEnabled(!full);
    });

    QMenu *help = menuBar->addMenu(QStringLiteral("帮助"));
    help->setStyleSheet(QStringLiteral(
        "QWidgetAction { margin: 4px 8px; }QMenu::item:selected { background: #e0e0e0; }"));
    auto *search = new QLineEdit(help);
    search->setFrame(false);
    search->setPlaceholderText(QStringLiteral("搜索"));
    // Qt puts alpha first in eight-digit colours: #20AAAAAA has alpha 0x20, which is 32 of 255 or
    // about 13 percent, and the text's 0x80 is about half opaque.
    search->setStyleSheet(QStringLiteral("background: #20AAAAAA; border-radius: 4px; padding: 2px "
                                         "10px 4px 10px;color: #80999999;margin: 2px 4px"));
    search->setMinimumWidth(120);
    search->setAttribute(Qt::WA_MacShowFocusRect, false);
    search->setClearButtonEnabled(true);
    // A menu takes actions, not plain widgets, so the field is wrapped in one. setDefaultWidget
    // passes ownership of the field to the action, which is deleted with the help menu.
    auto *searchAction = new QWidgetAction(help);
    searchAction->setDefaultWidget(search);
    help->addAction(searchAction);
    addItem(help, QStringLiteral("将 Tallowmere NTFS 的使用反馈发送给 Apple"));
    help->addSeparator();
    addItem(help, QStringLiteral("Tallowmere NTFS 帮助"), QKeySequence::HelpContents);
    addItem(help, QStringLiteral("收集日志文件"));
    addItem(help, QStringLiteral("联系支持"));
    return menuBar;
}
