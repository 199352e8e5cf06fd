// One entry of a TesMenu: an optional glyph and the text, a check mark while checked and an
// arrow when it opens a sub-menu.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.MenuItem {
    id: control
    property bool disabled: false
    property string contentDescription: ""
    property Component iconDelegate: TesIcon {
        iconSource: control.iconSource
        iconSize: control.iconSize
    }
    property int iconSpacing: 5
    property int iconSource
    property int iconSize: 16
    property color textColor: TesTheme.dark ? (!enabled ? "#838383" : down ? "#A2A2A2" : TesColors.White) : (!enabled ? "#A0A0A0" : down ? "#606060" : TesColors.Black)

    enabled: !disabled
    Accessible.name: control.text
    Accessible.description: control.contentDescription
    Accessible.onPressAction: control.clicked()

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    height: visible ? implicitHeight : 0
    padding: 6
    spacing: 6
    // The text keeps 5 pixels from the check mark's and the arrow's room.
    leftPadding: padding + (control.checkable ? indicator.width + spacing : 0) + 5
    rightPadding: padding + (control.subMenu ? arrow.width + spacing : 0) + 5
    font: TesTextStyle.Body

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.verticalCenter: parent.verticalCenter
            spacing: control.iconSpacing
            Loader {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                active: control.iconSource !== 0
                visible: status === Loader.Ready
                sourceComponent: control.iconDelegate
            }
            TesText {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: control.font
                textColor: control.textColor
            }
        }
    }

    indicator: TesIcon {
        x: control.padding + 4
        y: (control.height - height) / 2
        visible: control.checked
        iconSource: TessellaIcons.CheckMark
        iconSize: 12
        iconColor: control.textColor
    }

    arrow: TesIcon {
        x: control.width - width - control.padding - 4
        y: (control.height - height) / 2
        visible: control.subMenu
        iconSource: TessellaIcons.ChevronRightMed
        iconSize: 12
        iconColor: control.textColor
    }

    background: Item {
        implicitWidth: 150
        implicitHeight: 36
        Item {
            anchors.fill: parent
            anchors.margins: 1
            Rectangle {
                anchors.fill: parent
                anchors.margins: 3
                radius: 4
                color: control.highlighted ? TesTheme.itemCheckColor : TesTheme.itemNormalColor
            }
        }
    }
}
