// A button that opens its menu of entries below itself, above itself, or fitted into its
// window, whichever has room.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import QtQuick.Window 2.15
import Tessella 1.0

T.Button {
    id: control
    property bool disabled: false
    property string contentDescription: ""
    // Its colours: those of the dark appearance, unless it stands on a surface that stays light.
    property bool dark: TesTheme.dark
    property color hoverColor: control.dark ? "#444444" : "#F6F6F6"
    property color disableColor: control.dark ? "#3B3B3B" : "#F4F4F4"
    property color rectangleColor: control.dark ? "#A3A3A3" : "#FEFEFE"
    property color textColor: control.dark ? (!enabled ? "#838383" : down ? "#A2A2A2" : TesColors.White) : (!enabled ? "#A0A0A0" : down ? "#606060" : TesColors.Black)
    property var window: Window.window
    default property alias entries: dropMenu.contentData
    // Its own menu, modal and as wide as the button; the children above are its entries.
    readonly property TesMenu menu: TesMenu {
        id: dropMenu
        parent: control
        modal: true
        width: control.width
    }

    enabled: !disabled
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: control.text
    Accessible.description: control.contentDescription
    Accessible.onPressAction: control.clicked()

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 12
    rightPadding: 35
    topPadding: 0
    bottomPadding: 0
    font: TesTextStyle.Body

    background: Rectangle {
        implicitWidth: 28
        implicitHeight: 28
        radius: 4
        border.width: 1
        border.color: control.dark ? "#A3A3A3" : "#DFDFDF"
        // Pressed, the button keeps the hover fill even where no hover was seen (a press by key, or
        // before the pointer moved): the pressed text colour is legible only on that fill.
        color: !control.enabled ? control.disableColor : control.hovered || control.down ? control.hoverColor : control.rectangleColor
        TesIcon {
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            iconSource: TessellaIcons.ChevronDown
            iconSize: 15
            iconColor: control.textColor
        }
        TesFocusRectangle {
            visible: control.activeFocus
            radius: 8
        }
    }

    contentItem: TesText {
        text: control.text
        font: control.font
        textColor: control.textColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    onClicked: {
        if (menu.count === 0 || !window)
            return
        var top = control.mapToItem(null, 0, 0).y
        var h = 36 * menu.count
        if (window.height > top + control.height + h)
            menu.y = control.height
        else if (top > h)
            menu.y = -h
        else
            menu.y = window.height - (top + h)
        menu.open()
    }
}
