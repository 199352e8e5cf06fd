// The base of every hosted page: hidden until complete, then it slides up into place.
import QtQuick 2.15
import QtQuick.Controls 2.15
import Tessella 1.0

Item {
    id: control
    property int launchMode: TesPageType.SingleTop
    property bool animDisabled: false
    property string url: ""

    visible: false
    transform: Translate {
        y: control.visible ? 0 : 80
        Behavior on y {
            enabled: !control.animDisabled && TesTheme.enableAnimation
            NumberAnimation { duration: 167; easing.type: Easing.OutCubic }
        }
    }

    StackView.onRemoved: destroy()
    Component.onCompleted: visible = true
}
