// A button whose bottom line fills with progress and that turns into a filled accent button
// when progress reaches 1.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.Button {
    id: control
    property bool disabled: false
    property string contentDescription: ""
    property real progress: 0
    readonly property bool finished: progress >= 1
    readonly property color accent: !enabled ? (TesTheme.dark ? "#525252" : "#C7C7C7") : TesTheme.primaryColor
    readonly property color textColor: finished && enabled ? (TesTheme.dark ? TesColors.Black : TesColors.White) : TesTheme.dark ? (!enabled ? "#838383" : TesColors.White) : (!enabled ? "#A0A0A0" : TesColors.Black)

    enabled: !disabled
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: control.text
    Accessible.description: control.contentDescription
    Accessible.onPressAction: control.clicked()

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 12
    rightPadding: 12
    topPadding: 0
    bottomPadding: 0
    font: TesTextStyle.Body

    background: Rectangle {
        implicitWidth: 28
        implicitHeight: 28
        radius: 4
        clip: true
        color: control.finished ? (control.hovered ? (TesTheme.dark ? Qt.darker(control.accent, 1.1) : Qt.lighter(control.accent, 1.1)) : control.accent)
                                : control.hovered ? TesTheme.itemHoverColor : (TesTheme.dark ? "#3E3E3E" : "#FEFEFE")
        border.width: control.finished ? 0 : 1
        border.color: TesTheme.dark ? "#505050" : "#DFDFDF"
        Rectangle {
            id: bar
            anchors.bottom: parent.bottom
            height: 3
            width: parent.width * Math.max(0, Math.min(1, control.progress))
            visible: !control.finished
            color: control.accent
            Behavior on width {
                enabled: TesTheme.enableAnimation
                NumberAnimation { duration: 167; easing.type: Easing.OutCubic }
            }
        }
        TesFocusRectangle {
            visible: control.activeFocus
            radius: 4
        }
    }

    contentItem: TesText {
        text: control.text
        font: control.font
        textColor: control.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
