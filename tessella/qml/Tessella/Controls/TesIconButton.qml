// A button showing a glyph, its text, or both; icon-only buttons show their text as a tooltip.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.Button {
    id: control
    property bool disabled: false
    property string contentDescription: ""
    property int iconSize: 20
    property int iconSource
    property int radius: 4
    property color hoverColor: TesTheme.itemHoverColor
    property color pressedColor: TesTheme.itemPressColor
    property color normalColor: TesTheme.itemNormalColor
    property color disableColor: TesTheme.itemNormalColor
    property color color: !enabled ? disableColor : down ? pressedColor : hovered ? hoverColor : normalColor
    property color iconColor: TesTheme.dark ? (!enabled ? "#828282" : TesColors.White) : (!enabled ? "#A1A1A1" : TesColors.Black)
    property color textColor: TesTheme.fontPrimaryColor
    property Component iconDelegate: TesIcon {
        iconSource: control.iconSource
        iconSize: control.iconSize
        iconColor: control.iconColor
    }

    enabled: !disabled
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: control.text
    Accessible.description: control.contentDescription
    Accessible.onPressAction: control.clicked()

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    display: T.AbstractButton.IconOnly
    padding: 8
    spacing: 4
    font: TesTextStyle.Caption

    background: Rectangle {
        implicitWidth: 30
        implicitHeight: 30
        radius: control.radius
        color: control.color
        TesFocusRectangle {
            visible: control.activeFocus
            radius: 4
        }
    }

    contentItem: Item {
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight

        // A column for text under the icon, else a row; a hidden part takes no room.
        Grid {
            id: content
            anchors.centerIn: parent
            columns: control.display === T.AbstractButton.TextUnderIcon ? 1 : 2
            spacing: control.spacing
            horizontalItemAlignment: Grid.AlignHCenter
            verticalItemAlignment: Grid.AlignVCenter
            Loader {
                active: control.display !== T.AbstractButton.TextOnly
                visible: active
                sourceComponent: control.iconDelegate
            }
            TesText {
                visible: control.display !== T.AbstractButton.IconOnly
                text: control.text
                font: control.font
                textColor: control.textColor
            }
        }
    }

    TesTooltip {
        visible: control.display === T.AbstractButton.IconOnly && control.text !== "" && control.hovered
        text: control.text
        delay: 1000
    }
}
