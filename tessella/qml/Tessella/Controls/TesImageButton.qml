// A button drawn entirely by pictures for its normal, hovered and pushed looks. Relative picture
// paths resolve against this folder, so "../Image/btn_close_normal.png" names the kit's own.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.Button {
    id: control
    property bool disabled: false
    property string contentDescription: ""
    property string normalImage: ""
    property string hoveredImage: ""
    property string pushedImage: ""
    readonly property string currentImage: hovered && down ? pushedImage : hovered ? hoveredImage : normalImage

    enabled: !disabled
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: control.text
    Accessible.description: control.contentDescription
    Accessible.onPressAction: control.clicked()

    implicitWidth: implicitBackgroundWidth + leftInset + rightInset
    implicitHeight: implicitBackgroundHeight + topInset + bottomInset
    padding: 0
    contentItem: Item {}

    background: Item {
        implicitWidth: 12
        implicitHeight: 12
        Image {
            anchors.fill: parent
            source: control.currentImage === "" ? "" : Qt.resolvedUrl(control.currentImage)
        }
        TesFocusRectangle {
            visible: control.activeFocus
            radius: 4
        }
    }
}
