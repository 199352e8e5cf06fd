// A row of stars: hovering previews a rating, clicking sets it.
import QtQuick 2.15
import Tessella 1.0

Item {
    id: control
    property bool disabled: false
    property string contentDescription: ""
    property int number: 5
    property int spacing: 4
    property int size: 18
    property int value: 0
    property int hoverValue: -1
    readonly property int shownValue: hoverValue >= 0 ? hoverValue : value

    enabled: !disabled
    activeFocusOnTab: true
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    Accessible.role: Accessible.Slider
    Accessible.name: String(control.value)
    Accessible.description: control.contentDescription
    Keys.onRightPressed: value = Math.min(number, value + 1)
    Keys.onLeftPressed: value = Math.max(0, value - 1)

    Row {
        id: row
        spacing: control.spacing
        Repeater {
            model: control.number
            delegate: TesIcon {
                iconSize: control.size
                iconSource: index < control.shownValue ? TessellaIcons.FavoriteStarFill : TessellaIcons.FavoriteStar
                iconColor: index < control.shownValue ? TesTheme.primaryColor : (TesTheme.dark ? "#A0A0A0" : "#888888")
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    onEntered: control.hoverValue = index + 1
                    onExited: control.hoverValue = -1
                    onClicked: control.value = index + 1
                }
            }
        }
    }

    TesFocusRectangle {
        visible: control.activeFocus
        radius: 4
    }
}
