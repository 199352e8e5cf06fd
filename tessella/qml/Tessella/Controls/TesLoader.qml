// A Loader that lets go of its component when it is destroyed, so nothing it loaded outlives it.
import QtQuick 2.15

Loader {
    id: control
    Component.onDestruction: control.sourceComponent = undefined
}
