// A row of menu-bar entries opening TesMenus.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.MenuBar {
    id: control
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: 30
    spacing: 2
    delegate: TesMenuBarItem {}

    contentItem: Row {
        spacing: control.spacing
        Repeater {
            model: control.contentModel
        }
    }

    background: Item {}
}
