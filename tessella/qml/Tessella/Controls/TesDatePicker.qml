// A date field of year, month and day columns that opens three scrolling lists; OK sets
// current and emits accepted.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

Rectangle {
    id: control
    signal accepted()
    property bool disabled: false
    property string contentDescription: ""
    property bool showYear: true
    property var current
    property string yearText: qsTr("Year")
    property string monthText: qsTr("Month")
    property string dayText: qsTr("Day")
    property string cancelText: qsTr("Cancel")
    property string okText: qsTr("OK")
    readonly property int firstYear: 1924
    readonly property int lastYear: 2048
    // What the lists show while the pop-up is open.
    property int pickYear: 0
    property int pickMonth: 0
    property int pickDay: 0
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
    Accessible.name: control.current ? control.current.toLocaleDateString() : control.dayText
    Accessible.description: control.contentDescription
    Accessible.onPressAction: control.open()
    Keys.onSpacePressed: control.open()

    function daysIn(year, month) {
        return new Date(year, month, 0).getDate()
    }
    function open() {
        var d = current || new Date()
        pickYear = d.getFullYear()
        pickMonth = d.getMonth() + 1
        pickDay = d.getDate()
        popup.open()
    }
    function confirm() {
        var year = showYear ? pickYear : (current || new Date()).getFullYear()
        current = new Date(year, pickMonth - 1, Math.min(pickDay, daysIn(year, pickMonth)))
        popup.close()
        accepted()
    }

    Row {
        anchors.fill: parent
        Repeater {
            model: control.showYear ? 3 : 2
            delegate: Item {
                readonly property int part: control.showYear ? index : index + 1
                width: control.width / (control.showYear ? 3 : 2)
                height: control.height
                TesText {
                    anchors.centerIn: parent
                    text: !control.current ? [control.yearText, control.monthText, control.dayText][parent.part]
                          : String([control.current.getFullYear(), control.current.getMonth() + 1, control.current.getDate()][parent.part])
                    textColor: control.current ? control.textColor : TesTheme.fontSecondaryColor
                }
                TesDivider {
                    orientation: Qt.Vertical
                    anchors.right: parent.right
                    visible: index < (control.showYear ? 2 : 1)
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
                    model: control.showYear ? 3 : 2
                    delegate: ListView {
                        id: list
                        readonly property int part: control.showYear ? index : index + 1
                        readonly property int first: part === 0 ? control.firstYear : 1
                        readonly property int picked: part === 0 ? control.pickYear : part === 1 ? control.pickMonth : control.pickDay
                        width: popup.width / (control.showYear ? 3 : 2)
                        height: parent.height
                        clip: true
                        model: part === 0 ? control.lastYear - control.firstYear + 1 : part === 1 ? 12 : control.daysIn(control.pickYear, control.pickMonth)
                        currentIndex: picked - first
                        preferredHighlightBegin: 125
                        preferredHighlightEnd: 165
                        highlightRangeMode: ListView.ApplyRange
                        highlightMoveDuration: 0
                        T.ScrollIndicator.vertical: TesScrollIndicator {}
                        delegate: T.AbstractButton {
                            readonly property int value: list.first + index
                            width: list.width
                            height: 40
                            onClicked: {
                                if (list.part === 0)
                                    control.pickYear = value
                                else if (list.part === 1)
                                    control.pickMonth = value
                                else
                                    control.pickDay = value
                            }
                            background: Rectangle {
                                anchors.fill: parent
                                anchors.margins: 3
                                radius: 4
                                color: parent.value === list.picked ? TesTheme.primaryColor : parent.hovered ? TesTheme.itemHoverColor : TesTheme.itemNormalColor
                            }
                            contentItem: TesText {
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                text: String(parent.value)
                                textColor: parent.value === list.picked ? (TesTheme.dark ? TesColors.Black : TesColors.White) : TesTheme.fontPrimaryColor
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
