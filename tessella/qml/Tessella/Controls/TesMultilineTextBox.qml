// A multi-line text box with the text box's colours, background and context menu; Enter and
// Ctrl+Enter insert a line break or commit, as isCtrlEnterForNewline chooses.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.TextArea {
    id: control
    signal commit(string text)
    property bool disabled: false
    property string contentDescription: ""
    property bool isCtrlEnterForNewline: false
    property color normalColor: TesTheme.dark ? TesColors.White : "#1B1B1B"
    property color disableColor: TesTheme.dark ? "#838383" : "#A0A0A0"
    property color placeholderNormalColor: TesTheme.dark ? "#D2D2D2" : "#606060"
    property color placeholderFocusColor: TesTheme.dark ? "#989898" : "#8D8D8D"
    property color placeholderDisableColor: TesTheme.dark ? "#838383" : "#A0A0A0"

    enabled: !disabled
    Accessible.description: control.contentDescription

    function handleEnter(event) {
        var ctrl = (event.modifiers & Qt.ControlModifier) !== 0
        var newline = control.isCtrlEnterForNewline ? ctrl : !ctrl
        if (newline) {
            control.remove(control.selectionStart, control.selectionEnd)
            control.insert(control.cursorPosition, "\n")
        } else {
            control.commit(control.text)
        }
        event.accepted = true
    }

    implicitWidth: 240
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding)
    padding: 7
    leftPadding: 11
    rightPadding: 11
    wrapMode: Text.WrapAnywhere
    color: !enabled ? disableColor : normalColor
    placeholderTextColor: !enabled ? placeholderDisableColor : activeFocus ? placeholderFocusColor : placeholderNormalColor
    font: TesTextStyle.Body
    renderType: TesTheme.nativeText ? Text.NativeRendering : Text.QtRendering
    selectionColor: TesTools.withOpacity(TesTheme.primaryColor, 0.5)
    selectedTextColor: color
    selectByMouse: true

    Keys.onEnterPressed: function (event) { control.handleEnter(event) }
    Keys.onReturnPressed: function (event) { control.handleEnter(event) }

    TesText {
        x: control.leftPadding
        y: control.topPadding
        width: control.width - control.leftPadding - control.rightPadding
        text: control.placeholderText
        font: control.font
        textColor: control.placeholderTextColor
        elide: Text.ElideRight
        visible: !control.length && !control.preeditText
    }

    background: TesTextBoxBackground {
        implicitWidth: 240
        implicitHeight: 32
        inputItem: control
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        cursorShape: Qt.IBeamCursor
        onClicked: {
            if (control.readOnly && control.text === "")
                return
            contextMenu.popup()
        }
    }

    TesTextBoxMenu {
        id: contextMenu
        inputItem: control
    }
}
