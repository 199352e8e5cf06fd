// A time field of hour, minute and, in 12-hour format, AM/PM columns that opens scrolling
// lists; OK sets current and emits accepted.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

Rectangle {
    id: control
    signal accepted()
    property bool disabled: false
    property string contentDescription: ""
    property int hourFormat: TesTimePickerType.H
    property var current
    property string amText: qsTr("上午")
    property string pmText: qsTr("下午")
    property string hourText: qsTr("时")
    property string minuteText: qsTr("分")
    property string cancelText: qsTr("取消")
    property string okText: qsTr("确定")
    readonly property bool twelveHours: hourFormat === TesTimePickerType.H
    // What the lists show while the pop-up is open: hour 0-23 and minute.
    property int pickHour: 0
    property int pickMinute: 0
    readonly property color textColor: TesTheme.dark ? (!enabled ? "#838383" : TesColors.White) : (!enabled ? "#A0A0A0" : TesColors.Black)
    readonly property alias popup: popup

    enabled: !disabled
    implicitWidth: 300
    implicitHeight: 30
    radius: 4
    color: !enabled ? (TesTheme.dark ? "#3B3B3B" : "#F4F4F4") : mouse.containsMouse ? (TesTheme.dark ? "#444444" : "#F6F6F6") : (TesTheme.dark ? "#3E3E3E" : "#FEFEFE")
    border.width: 1
    border.color: TesTheme.dark ? "#505050" : "#DFDFDF"
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: fieldTexts().join(" ")
    Accessible.description: control.contentDescription
    Accessible.onPressAction: control.open()
    Keys.onSpacePressed: control.open()

    function pad(value) {
        return value < 10 ? "0" + value : String(value)
    }
    function shownHour(hour) {
        return twelveHours ? (hour % 12 === 0 ? 12 : hour % 12) : hour
    }
    // The texts of the field's columns: hour, minute and, in 12-hour format, AM/PM.
    function fieldTexts() {
        if (!current)
            return twelveHours ? [hourText, minuteText, amText] : [hourText, minuteText]
        var hour = current.getHours()
        var texts = [twelveHours ? String(shownHour(hour)) : pad(hour), pad(current.getMinutes())]
        if (twelveHours)
            texts.push(hour < 12 ? amText : pmText)
        return texts
    }
    function open() {
        var d = current || new Date()
        pickHour = d.getHours()
        pickMinute = d.getMinutes()
        popup.open()
    }
    function confirm() {
        var d = current ? new Date(current.getTime()) : new Date()
        d.setHours(pickHour, pickMinute, 0, 0)
        current = d
        popup.close()
        accepted()
    }

    Row {
        anchors.fill: parent
        Repeater {
            model: control.fieldTexts()
            delegate: Item {
                width: control.width / (control.twelveHours ? 3 : 2)
                height: control.height
                TesText {
                    anchors.centerIn: parent
                    text: modelData
                    textColor: control.current ? control.textColor : TesTheme.fontSecondaryColor
                }
                TesDivider {
                    orientation: Qt.Vertical
                    anchors.right: parent.right
                    visible: index < (control.twelveHours ? 2 : 1)
                }
            }
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: control.open()
    }
    TesFocusRectangle {
        visible: control.activeFocus
        radius: 4
    }

    T.Popup {
        id: popup
        y: control.height + 4
        width: control.width
        height: 340
        padding: 0
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent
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
            Row {
                width: parent.width
                height: 290
                Repeater {
                    // Columns: 0 hour, 1 minute, 2 AM/PM.
                    model: control.twelveHours ? 3 : 2
                    delegate: ListView {
                        id: list
                        readonly property int part: index
                        width: popup.width / (control.twelveHours ? 3 : 2)
                        height: parent.height
                        clip: true
                        model: part === 0 ? (control.twelveHours ? 12 : 24) : part === 1 ? 60 : 2
                        currentIndex: part === 0 ? (control.twelveHours ? (control.shownHour(control.pickHour) % 12) : control.pickHour)
                                      : part === 1 ? control.pickMinute : (control.pickHour < 12 ? 0 : 1)
                        preferredHighlightBegin: 125
                        preferredHighlightEnd: 165
                        highlightRangeMode: ListView.ApplyRange
                        highlightMoveDuration: 0
                        T.ScrollIndicator.vertical: TesScrollIndicator {}
                        delegate: T.AbstractButton {
                            readonly property bool picked: index === list.currentIndex
                            width: list.width
                            height: 40
                            onClicked: {
                                if (list.part === 0) {
                                    var pm = control.pickHour >= 12
                                    control.pickHour = control.twelveHours ? (index === 0 ? 12 : index) % 12 + (pm ? 12 : 0) : index
                                } else if (list.part === 1) {
                                    control.pickMinute = index
                                } else {
                                    control.pickHour = control.pickHour % 12 + (index === 1 ? 12 : 0)
                                }
                            }
                            background: Rectangle {
                                anchors.fill: parent
                                anchors.margins: 3
                                radius: 4
                                color: parent.picked ? TesTheme.primaryColor : parent.hovered ? TesTheme.itemHoverColor : TesTheme.itemNormalColor
                            }
                            contentItem: TesText {
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                text: list.part === 0 ? (control.twelveHours ? String(index === 0 ? 12 : index) : control.pad(index))
                                      : list.part === 1 ? control.pad(index) : (index === 0 ? control.amText : control.pmText)
                                textColor: parent.picked ? (TesTheme.dark ? TesColors.Black : TesColors.White) : TesTheme.fontPrimaryColor
                            }
                        }
                    }
                }
            }
            TesDivider { width: parent.width }
            Row {
                width: parent.width
                height: 49
                spacing: 10
                leftPadding: 10
                topPadding: 10
                TesButton {
                    width: (popup.width - 30) / 2
                    text: control.cancelText
                    onClicked: popup.close()
                }
                TesFilledButton {
                    width: (popup.width - 30) / 2
                    text: control.okText
                    onClicked: control.confirm()
                }
            }
        }
    }
}
