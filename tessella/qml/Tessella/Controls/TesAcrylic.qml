// A frosted-glass layer: a blurred part of another item, lightened and tinted.
import QtQuick 2.15
import QtGraphicalEffects 1.15
import Tessella 1.0

Item {
    id: control
    property color tintColor: TesColors.White
    property real tintOpacity: 0.65
    property real luminosity: 0.01
    property Item target
    property int blurRadius: 32
    property rect targetRect: Qt.rect(control.x, control.y, control.width, control.height)

    ShaderEffectSource {
        id: effectSource
        anchors.fill: parent
        visible: false
        sourceItem: control.target
        sourceRect: control.targetRect
    }
    FastBlur {
        anchors.fill: parent
        source: effectSource
        radius: control.blurRadius
    }
    Rectangle {
        anchors.fill: parent
        color: TesTools.withOpacity(TesColors.White, control.luminosity)
    }
    Rectangle {
        anchors.fill: parent
        color: TesTools.withOpacity(control.tintColor, control.tintOpacity)
    }
}
