// The rounded frame of a text box: fill and border by state, and a bottom line that thickens in
// the accent colour while the box has the focus.
import QtQuick 2.15
import Tessella 1.0

TesClip {
    id: control
    property Item inputItem
    property int borderWidth: 1
    readonly property bool inputEnabled: inputItem ? inputItem.enabled : true
    readonly property bool inputFocused: inputItem ? inputItem.activeFocus : false
    readonly property bool inputHovered: inputItem ? inputItem.hovered === true : false

    radius: [4, 4, 4, 4]
    // The clip's own fill is the border; the inner rectangle is the box's fill.
    color: !inputEnabled ? (TesTheme.dark ? "#ADADAD" : "#EDEDED") : (TesTheme.dark ? "#B0B0B0" : "#F0F0F0")

    TesRectangle {
        anchors.fill: parent
        anchors.margins: control.borderWidth
        radius: [3, 3, 3, 3]
        color: !control.inputEnabled ? (TesTheme.dark ? "#636363" : "#FCFCFC") : control.inputFocused ? (TesTheme.dark ? "#565656" : TesColors.White) : control.inputHovered ? (TesTheme.dark ? "#A8A8A8" : "#FBFBFB") : (TesTheme.dark ? "#A2A2A2" : TesColors.White)
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: control.inputEnabled
        height: control.inputFocused ? 2 : 1
        color: control.inputFocused ? TesTheme.primaryColor : (TesTheme.dark ? "#A6A6A6" : "#868686")
        Behavior on height {
            enabled: TesTheme.enableAnimation
            NumberAnimation { duration: 83; easing.type: Easing.OutCubic }
        }
    }
}
