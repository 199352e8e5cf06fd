// The accent-coloured push button: a gradient rim under a flat fill.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.Button {
    id: control
    property bool disabled: false
    property string contentDescription: ""
    property color normalColor: TesTheme.primaryColor
    property color hoverColor: TesTheme.dark ? Qt.darker(normalColor, 1.1) : Qt.lighter(normalColor, 1.1)
    property color pressedColor: TesTheme.dark ? Qt.darker(normalColor, 1.2) : Qt.lighter(normalColor, 1.2)
    property color disableColor: TesTheme.dark ? "#525252" : "#C7C7C7"
    property color textColor: TesTheme.dark ? (!enabled ? "#ADADAD" : TesColors.Black) : TesColors.White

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
        gradient: Gradient {
            GradientStop { position: 0.33; color: control.enabled ? control.normalColor : TesColors.Transparent }
            GradientStop { position: 1.0; color: control.enabled ? Qt.darker(control.normalColor, 1.3) : TesColors.Transparent }
        }
        Rectangle {
            anchors.fill: parent
            anchors.leftMargin: control.enabled ? 1 : 0
            anchors.rightMargin: control.enabled ? 1 : 0
            anchors.bottomMargin: control.enabled ? 2 : 0
            radius: 4
            color: !control.enabled ? control.disableColor : control.down ? control.pressedColor : control.hovered ? control.hoverColor : control.normalColor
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
