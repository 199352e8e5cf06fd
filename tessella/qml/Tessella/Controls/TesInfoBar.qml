// The message stack of a window: short success, info, warning and error messages stacked under
// the title bar on the window's overlay layer. Showing the message that is already last again
// restarts its timer instead of stacking a copy.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

TesObject {
    id: control
    property Item root
    property int layoutY: 75
    // The column of messages while there is one.
    property Item stack: null
    // The modal popups showing over the root: while there is one the column is hidden and its
    // messages' time stands still, so that no message covers a dialog or runs out behind it.
    property var holders: []
    readonly property bool held: holders.length > 0

    function hold(popup, on) {
        var others = holders.filter(function(holder) { return holder !== popup })
        if (on)
            others.push(popup)
        holders = others
    }

    readonly property string kindSuccess: "success"
    readonly property string kindWarning: "warning"
    readonly property string kindInfo: "info"
    readonly property string kindError: "error"

    function showSuccess(text, duration, moremsg) { return show(kindSuccess, text, duration, moremsg) }
    function showInfo(text, duration, moremsg) { return show(kindInfo, text, duration, moremsg) }
    function showWarning(text, duration, moremsg) { return show(kindWarning, text, duration, moremsg) }
    function showError(text, duration, moremsg) { return show(kindError, text, duration, moremsg) }

    // A component of the caller's own, shown in place of the standard message box.
    function showCustom(itemcomponent, duration) {
        return add({kind: "", text: "", moremsg: "", duration: duration === undefined ? 2000 : duration,
                    itemcomponent: itemcomponent})
    }

    function show(kind, text, duration, moremsg) {
        var message = {kind: kind, text: text, moremsg: moremsg ? moremsg : "",
                       duration: duration === undefined ? 2000 : duration, itemcomponent: null}
        if (stack && stack.children.length > 0) {
            var last = stack.children[stack.children.length - 1]
            if (last.kind === message.kind && last.text === message.text && last.moremsg === message.moremsg) {
                last.restart()
                return last
            }
        }
        return add(message)
    }

    function add(message) {
        if (!stack)
            stack = stackComponent.createObject(root)
        return messageComponent.createObject(stack, message)
    }

    property Component stackComponent: Component {
        Column {
            parent: T.Overlay.overlay
            visible: !control.held
            y: control.layoutY
            z: 100000
            spacing: 20
            width: control.root ? control.root.width : 0
            height: Math.min(implicitHeight, control.root ? control.root.height * 2 / 3 : 0)
            clip: true
            move: Transition {
                NumberAnimation {
                    properties: "y"
                    easing.type: Easing.OutCubic
                    duration: TesTheme.enableAnimation ? 333 : 0
                }
            }
            add: Transition {
                enabled: TesTheme.enableAnimation
                NumberAnimation {
                    properties: "scale"
                    from: 0
                    to: 1
                    duration: 167
                    easing.type: Easing.OutCubic
                }
            }
            onChildrenChanged: {
                if (children.length === 0) {
                    control.stack = null
                    destroy()
                }
            }
        }
    }

    property Component messageComponent: Component {
        Item {
            id: message
            property string kind
            property string text
            property string moremsg
            property int duration
            property Component itemcomponent
            readonly property bool closable: duration <= 0

            // Timer.restart() starts the timer whatever its running binding says, so a message
            // that stays until closed must not be restarted by a merge.
            function restart() {
                if (message.duration > 0 && !control.held)
                    timer.restart()
            }
            function close() { message.destroy() }

            anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
            width: loader.width
            height: loader.height

            Timer {
                id: timer
                interval: message.duration
                // Held back, a message starts its full time again once it shows.
                running: message.duration > 0 && !control.held
                onTriggered: message.close()
            }
            Loader {
                id: loader
                property var message: message
                sourceComponent: message.itemcomponent ? message.itemcomponent : control.boxComponent
            }
        }
    }

    // The standard box of a message; its look by kind, light and dark.
    property Component boxComponent: Component {
        Rectangle {
            id: box
            readonly property var message: parent.message
            readonly property var look: {
                switch (message.kind) {
                case control.kindSuccess:
                    return {fill: TesTheme.dark ? Qt.rgba(57 / 255, 61 / 255, 27 / 255, 1) : "#dff6dd",
                            border: TesTheme.dark ? Qt.rgba(56 / 255, 61 / 255, 27 / 255, 1) : "#d2e8d0",
                            glyph: TessellaIcons.CompletedSolid,
                            ink: TesTheme.dark ? Qt.rgba(108 / 255, 203 / 255, 95 / 255, 1) : "#0f7b0f"}
                case control.kindWarning:
                    return {fill: TesTheme.dark ? Qt.rgba(67 / 255, 53 / 255, 25 / 255, 1) : "#fff4ce",
                            border: TesTheme.dark ? Qt.rgba(66 / 255, 53 / 255, 25 / 255, 1) : "#f0e6c2",
                            glyph: TessellaIcons.InfoSolid,
                            ink: TesTheme.dark ? Qt.rgba(252 / 255, 225 / 255, 0, 1) : "#9d5d00"}
                case control.kindError:
                    return {fill: TesTheme.dark ? Qt.rgba(68 / 255, 39 / 255, 38 / 255, 1) : "#fde7e9",
                            border: TesTheme.dark ? Qt.rgba(67 / 255, 39 / 255, 38 / 255, 1) : "#eed9db",
                            glyph: TessellaIcons.StatusErrorFull,
                            ink: TesTheme.dark ? Qt.rgba(255 / 255, 153 / 255, 164 / 255, 1) : "#c42b1c"}
                default:
                    return {fill: TesTheme.dark ? Qt.rgba(39 / 255, 39 / 255, 39 / 255, 1) : "#f4f4f4",
                            border: TesTheme.dark ? Qt.rgba(38 / 255, 39 / 255, 39 / 255, 1) : "#e6e6e6",
                            glyph: TessellaIcons.InfoSolid,
                            ink: TesTheme.dark ? TesTheme.primaryColor : "#0066b4"}
                }
            }
            width: row.width + (message.closable ? 30 : 48)
            height: row.height + 20
            radius: 4
            color: look.fill
            border.width: 1
            border.color: look.border

            TesShadow {
                radius: 4
            }
            Row {
                id: row
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                TesIcon {
                    iconSource: box.look.glyph
                    iconSize: 20
                    iconColor: box.look.ink
                    anchors.verticalCenter: parent.verticalCenter
                }
                Column {
                    spacing: 5
                    anchors.verticalCenter: parent.verticalCenter
                    TesText {
                        objectName: "messageText"
                        text: box.message.text
                        // Messages carry device-provided names: never markup.
                        textFormat: Text.PlainText
                        // Lines break between words; only a word wider than the box breaks inside.
                        wrapMode: Text.Wrap
                        width: Math.min(implicitWidth, 300)
                    }
                    TesText {
                        text: box.message.moremsg
                        // Messages carry device-provided names: never markup.
                        textFormat: Text.PlainText
                        visible: box.message.moremsg !== ""
                        wrapMode: Text.Wrap
                        width: Math.min(implicitWidth, 300)
                        textColor: TesColors.Grey120
                    }
                }
                TesIconButton {
                    objectName: "closeButton"
                    visible: box.message.closable
                    anchors.verticalCenter: parent.verticalCenter
                    iconSource: TessellaIcons.ChromeClose
                    iconSize: 10
                    iconColor: box.look.ink
                    width: 30
                    height: 20
                    padding: 0
                    onClicked: box.message.close()
                }
            }
        }
    }
}
