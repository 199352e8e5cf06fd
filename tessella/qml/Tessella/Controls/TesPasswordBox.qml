// A password field whose reveal button shows the text while it is held down.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.TextField {
    id: control
    signal commit(string text)
    property bool disabled: false
    property string contentDescription: ""
    property int iconSource: 0
    property color normalColor: TesTheme.dark ? TesColors.White : "#1B1B1B"
    property color disableColor: TesTheme.dark ? "#838383" : "#A0A0A0"
    property color placeholderNormalColor: TesTheme.dark ? "#D2D2D2" : "#606060"
    property color placeholderFocusColor: TesTheme.dark ? "#989898" : "#8D8D8D"
    property color placeholderDisableColor: TesTheme.dark ? "#838383" : "#A0A0A0"
    readonly property bool revealed: reveal.pressed

    enabled: !disabled
    Accessible.description: control.contentDescription
    Accessible.passwordEdit: true

    implicitWidth: 240
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding)
    padding: 7
    leftPadding: 11
    rightPadding: 40 + (iconSource !== 0 ? 20 : 0)
    echoMode: revealed ? TextInput.Normal : TextInput.Password
    color: !enabled ? disableColor : normalColor
    placeholderTextColor: !enabled ? placeholderDisableColor : activeFocus ? placeholderFocusColor : placeholderNormalColor
    font: TesTextStyle.Body
    renderType: TesTheme.nativeText ? Text.NativeRendering : Text.QtRendering
    selectionColor: TesTools.withOpacity(TesTheme.primaryColor, 0.5)
    selectedTextColor: color
    selectByMouse: true
    verticalAlignment: TextInput.AlignVCenter

    Keys.onEnterPressed: function (event) { control.commit(control.text); event.accepted = false }
    Keys.onReturnPressed: function (event) { control.commit(control.text); event.accepted = false }

    TesText {
        x: control.leftPadding
        y: control.topPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.height - control.topPadding - control.bottomPadding
        text: control.placeholderText
        font: control.font
        textColor: control.placeholderTextColor
        verticalAlignment: control.verticalAlignment
        elide: Text.ElideRight
        visible: !control.length && !control.preeditText
    }

    background: TesTextBoxBackground {
        implicitWidth: 240
        implicitHeight: 32
        inputItem: control
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        TesIconButton {
            id: reveal
            width: 30
            height: 20
            padding: 0
            anchors.verticalCenter: parent.verticalCenter
            iconSource: TessellaIcons.RevealPasswordMedium
            iconSize: 12
            iconColor: TesTheme.dark ? "#DEDEDE" : "#616161"
            visible: control.text !== ""
            contentDescription: qsTr("Reveal")
        }
        TesIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: control.iconSource !== 0
            iconSource: control.iconSource
            iconSize: 12
            iconColor: TesTheme.dark ? "#DEDEDE" : "#616161"
        }
    }
}
