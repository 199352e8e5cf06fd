// A button that keeps every house rule.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.Button {
    id: control
    property bool disabled: false
    property string contentDescription: ""
    property color fillColor: TesTheme.dark ? Qt.rgba(43 / 255, 43 / 255, 43 / 255, 1) : "#DEDEDE"
    readonly property color loadingTextColor: "#838383"
    property string caption: qsTr("Reload")
    readonly property int fadeDuration: TesTheme.enableAnimation ? 83 : 0
    Behavior on opacity {
        NumberAnimation { duration: control.fadeDuration }
    }
    enabled: !disabled
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: control.text
    Accessible.description: control.contentDescription
    Accessible.onPressAction: control.clicked()
    background: Rectangle {
        color: control.hovered ? control.fillColor : TesColors.Transparent
        Behavior on color {
            enabled: TesTheme.enableAnimation
            ColorAnimation { duration: 83 }
        }
        TesFocusRectangle { visible: control.activeFocus }
    }
}
