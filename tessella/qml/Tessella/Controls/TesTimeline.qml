// A vertical timeline: a line with a dot, a label and a text per entry, on the left, on the
// right or alternating. An entry may bring its own dot, label or text component.
import QtQuick 2.15
import Tessella 1.0

Item {
    id: control
    property int mode: TesTimelineType.Left
    property var model: []
    property color lineColor: TesTheme.dark ? "#505050" : "#D2D2D2"
    readonly property int lineX: mode === TesTimelineType.Left ? 8 : mode === TesTimelineType.Right ? width - 8 : width / 2

    implicitWidth: 300
    implicitHeight: column.implicitHeight

    function textOnRight(index) {
        return mode === TesTimelineType.Left || (mode === TesTimelineType.Alternate && index % 2 === 0)
    }

    Rectangle {
        x: control.lineX - 1
        width: 2
        height: column.height
        color: control.lineColor
    }

    Column {
        id: column
        width: parent.width
        Repeater {
            id: entries
            model: control.model
            delegate: Item {
                id: entry
                readonly property bool onRight: control.textOnRight(index)
                width: column.width
                height: Math.max(40, texts.implicitHeight + 20)
                Loader {
                    x: control.lineX - width / 2
                    y: 6
                    sourceComponent: modelData.dot ? modelData.dot() : defaultDot
                }
                Column {
                    id: texts
                    x: entry.onRight ? control.lineX + 16 : 0
                    width: entry.onRight ? entry.width - control.lineX - 16 : control.lineX - 16
                    spacing: 4
                    Loader {
                        width: parent.width
                        property var entryModel: modelData
                        sourceComponent: modelData.lableDelegate ? modelData.lableDelegate() : defaultLabel
                    }
                    Loader {
                        width: parent.width
                        property var entryModel: modelData
                        sourceComponent: modelData.textDelegate ? modelData.textDelegate() : defaultText
                    }
                }
                Component {
                    id: defaultLabel
                    TesText {
                        text: modelData.lable || ""
                        font: TesTextStyle.BodyStrong
                        horizontalAlignment: entry.onRight ? Text.AlignLeft : Text.AlignRight
                        wrapMode: Text.WrapAnywhere
                    }
                }
                Component {
                    id: defaultText
                    TesText {
                        text: modelData.text || ""
                        textColor: TesTheme.fontSecondaryColor
                        horizontalAlignment: entry.onRight ? Text.AlignLeft : Text.AlignRight
                        wrapMode: Text.WrapAnywhere
                    }
                }
            }
        }
    }

    Component {
        id: defaultDot
        Rectangle {
            width: 14
            height: 14
            radius: 7
            color: TesTheme.dark ? "#202020" : "#FFFFFF"
            border.width: 3
            border.color: TesTheme.primaryColor
        }
    }
}
