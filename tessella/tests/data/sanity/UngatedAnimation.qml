// Animations that ignore the theme's switch.
import QtQuick 2.15

Item {
    id: control
    Behavior on opacity {
        NumberAnimation { duration: 83 }
    }
    transitions: Transition {
        NumberAnimation { properties: "x" }
    }
}
