// A transparent rounded rectangle that clips its children to its rounded shape.
import QtQuick 2.15
import QtQuick.Window 2.15
import QtGraphicalEffects 1.15
import Tessella 1.0

TesRectangle {
    id: control
    color: TesColors.Transparent
    // The software scene graph has no layers; there the children are clipped to the rectangle,
    // square corners instead of round ones, so nothing shows outside the control.
    clip: TesTools.isSoftware()
    layer.enabled: !TesTools.isSoftware()
    layer.textureSize: Qt.size(Math.ceil(width * 2 * Screen.devicePixelRatio), Math.ceil(height * 2 * Screen.devicePixelRatio))
    layer.effect: OpacityMask {
        maskSource: TesRectangle {
            width: control.width
            height: control.height
            radius: control.radius
        }
    }
}
