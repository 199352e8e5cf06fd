// A colour swatch that opens a picker: hue and saturation field, brightness, hex text and red,
// green, blue and opacity fields; OK sets current and emits accepted.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.Button {
    id: control
    signal accepted()
    property bool disabled: false
    property string contentDescription: ""
    property color current: TesColors.White
    property int colorHandleRadius: 8
    property string cancelText: qsTr("取消")
    property string okText: qsTr("确定")
    property string titleText: qsTr("颜色选择器")
    property string editText: qsTr("编辑颜色")
    property string redText: qsTr("红色")
    property string greenText: qsTr("绿色")
    property string blueText: qsTr("蓝色")
    property string opacityText: qsTr("透明度")
    // The colour being edited in the pop-up, as hue, saturation, value and alpha (0 to 1).
    property real hue: 0
    property real saturation: 0
    property real brightness: 1
    property real alpha: 1
    readonly property color editColor: Qt.hsva(hue, saturation, brightness, alpha)
    readonly property alias popup: popup

    enabled: !disabled
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: control.titleText
    Accessible.description: control.contentDescription
    Accessible.onPressAction: control.clicked()
    onClicked: open()

    implicitWidth: 36
    implicitHeight: 36
    padding: 4

    function setEditColor(color) {
        // A grey has no hue of its own: keep the last one so the handle does not jump.
        if (color.hsvHue >= 0)
            hue = color.hsvHue
        saturation = color.hsvSaturation
        brightness = color.hsvValue
        alpha = color.a
    }
    function open() {
        setEditColor(current)
        popup.open()
    }
    function pureHue(h) {
        return Qt.hsva(h, 1, 1, 1)
    }
    // "#RRGGBB", or "#AARRGGBB" while the colour is translucent.
    function hexOf(color) {
        return String(color).toUpperCase()
    }
    function setHex(text) {
        var value = text.trim()
        if (value.charAt(0) !== "#")
            value = "#" + value
        if (!/^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$/.test(value))
            return false
        setEditColor(Qt.lighter(value, 1.0))
        return true
    }
    function setChannel(channel, value) {
        var c = editColor
        var r = channel === 0 ? value / 255 : c.r
        var g = channel === 1 ? value / 255 : c.g
        var b = channel === 2 ? value / 255 : c.b
        var a = channel === 3 ? value / 100 : c.a
        setEditColor(Qt.rgba(r, g, b, a))
    }
    function confirm() {
        current = editColor
        popup.close()
        accepted()
    }

    background: Rectangle {
        radius: 4
        color: TesTheme.dark ? "#3E3E3E" : "#FEFEFE"
        border.width: 1
        border.color: TesTheme.dark ? "#505050" : "#DFDFDF"
        TesFocusRectangle {
            visible: control.activeFocus
            radius: 4
        }
    }
    contentItem: Rectangle {
        radius: 3
        color: control.current
        border.width: 1
        border.color: TesTheme.dark ? "#505050" : "#DFDFDF"
    }

    T.Popup {
        id: popup
        parent: T.Overlay.overlay
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? Math.max(0, Math.round((parent.height - height) / 2)) : 0
        width: 326
        height: 560
        modal: true
        padding: 14
        closePolicy: T.Popup.CloseOnEscape
        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: TesTheme.enableAnimation ? 83 : 0 }
        }
        background: Rectangle {
            radius: 5
            color: TesTheme.dark ? "#2B2B2B" : TesColors.White
            border.width: 1
            border.color: TesTheme.dark ? "#373737" : "#E2E5EA"
            TesShadow { radius: 5 }
        }
        contentItem: Column {
            spacing: 10
            TesText {
                text: control.titleText
                font: TesTextStyle.Subtitle
            }
            Row {
                spacing: 12
                // Hue runs left to right, saturation from the bottom (grey) to the top (full).
                Item {
                    id: field
                    width: 220
                    height: 160
                    Rectangle {
                        anchors.fill: parent
                        radius: 4
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0 / 6; color: control.pureHue(0 / 6) }
                            GradientStop { position: 1 / 6; color: control.pureHue(1 / 6) }
                            GradientStop { position: 2 / 6; color: control.pureHue(2 / 6) }
                            GradientStop { position: 3 / 6; color: control.pureHue(3 / 6) }
                            GradientStop { position: 4 / 6; color: control.pureHue(4 / 6) }
                            GradientStop { position: 5 / 6; color: control.pureHue(5 / 6) }
                            GradientStop { position: 6 / 6; color: control.pureHue(0.999) }
                        }
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 4
                        gradient: Gradient {
                            GradientStop { position: 0; color: TesTools.withOpacity(TesColors.White, 0) }
                            GradientStop { position: 1; color: TesColors.White }
                        }
                    }
                    Rectangle {
                        x: control.hue * field.width - width / 2
                        y: (1 - control.saturation) * field.height - height / 2
                        width: control.colorHandleRadius * 2
                        height: width
                        radius: control.colorHandleRadius
                        color: TesColors.Transparent
                        border.width: 2
                        border.color: control.brightness > 0.5 ? TesColors.Black : TesColors.White
                    }
                    MouseArea {
                        anchors.fill: parent
                        function pick(mouse) {
                            control.hue = Math.max(0, Math.min(0.999, mouse.x / field.width))
                            control.saturation = Math.max(0, Math.min(1, 1 - mouse.y / field.height))
                        }
                        onPressed: pick(mouse)
                        onPositionChanged: pick(mouse)
                    }
                }
                Rectangle {
                    width: 66
                    height: 160
                    radius: 4
                    color: control.editColor
                    border.width: 1
                    border.color: TesTheme.dark ? "#505050" : "#DFDFDF"
                }
            }
            TesSlider {
                width: 298
                from: 0
                to: 100
                value: Math.round(control.brightness * 100)
                onMoved: control.brightness = value / 100
            }
            TesText {
                text: control.editText
                font: TesTextStyle.BodyStrong
            }
            TesTextBox {
                id: hexBox
                width: 298
                text: control.hexOf(control.editColor)
                cleanEnabled: false
                onCommit: if (!control.setHex(text)) text = control.hexOf(control.editColor)
            }
            Repeater {
                model: [control.redText, control.greenText, control.blueText, control.opacityText]
                delegate: Row {
                    spacing: 10
                    TesSpinBox {
                        width: 150
                        from: 0
                        to: index === 3 ? 100 : 255
                        value: index === 0 ? Math.round(control.editColor.r * 255) : index === 1 ? Math.round(control.editColor.g * 255)
                               : index === 2 ? Math.round(control.editColor.b * 255) : Math.round(control.alpha * 100)
                        onValueModified: control.setChannel(index, value)
                    }
                    TesText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData
                    }
                }
            }
            Row {
                spacing: 10
                TesButton {
                    width: 144
                    text: control.cancelText
                    onClicked: popup.close()
                }
                TesFilledButton {
                    width: 144
                    text: control.okText
                    onClicked: {
                        control.setHex(hexBox.text)
                        control.confirm()
                    }
                }
            }
        }
    }
}
