// Read-only text that can be selected and copied, with the text box's context menu.
import QtQuick 2.15
import Tessella 1.0

TextEdit {
    id: control
    property color textColor: TesTheme.dark ? TesColors.White : TesColors.Grey220

    readOnly: true
    selectByMouse: true
    selectByKeyboard: true
    activeFocusOnTab: true
    color: textColor
    font: TesTextStyle.Body
    renderType: TesTheme.nativeText ? Text.NativeRendering : Text.QtRendering
    selectionColor: TesTools.withOpacity(TesTheme.primaryColor, 0.5)
    selectedTextColor: color
    Accessible.role: Accessible.StaticText
    Accessible.name: control.text

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        cursorShape: Qt.IBeamCursor
        onClicked: if (control.text !== "") contextMenu.popup()
    }

    TesTextBoxMenu {
        id: contextMenu
        inputItem: control
    }
}
