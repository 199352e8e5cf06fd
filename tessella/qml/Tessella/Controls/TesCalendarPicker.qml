// A date field that opens a calendar with a day page, a month page and a ten-year page;
// picking a day sets current and emits accepted.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

Rectangle {
    id: control
    signal accepted()
    property bool disabled: false
    property string contentDescription: ""
    property string text: qsTr("Pick a date")
    property var from: new Date(1924, 0, 1)
    property var to: new Date(2124, 11, 31)
    property var current
    property int displayMode: TesCalendarViewType.Month
    // The month (day page), year (month page) or decade (ten-year page) on show.
    property var shown: new Date()
    readonly property string currentText: current ? current.toLocaleString(TesApp.locale, "yyyy/M/d") : ""
    readonly property color textColor: TesTheme.dark ? (!enabled ? "#838383" : TesColors.White) : (!enabled ? "#A0A0A0" : TesColors.Black)
    readonly property alias popup: popup

    enabled: !disabled
    implicitWidth: 120
    implicitHeight: 30
    radius: 4
    color: !enabled ? (TesTheme.dark ? "#3B3B3B" : "#F4F4F4") : mouse.containsMouse ? (TesTheme.dark ? "#444444" : "#F6F6F6") : (TesTheme.dark ? "#3E3E3E" : "#FEFEFE")
    border.width: 1
    border.color: TesTheme.dark ? "#505050" : "#DFDFDF"
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: control.current ? control.currentText : control.text
    Accessible.description: control.contentDescription
    Accessible.onPressAction: control.open()
    Keys.onSpacePressed: control.open()

    function open() {
        shown = current ? new Date(current.getFullYear(), current.getMonth(), 1) : new Date()
        displayMode = TesCalendarViewType.Month
        popup.open()
    }
    function inRange(date) {
        var day = new Date(date.getFullYear(), date.getMonth(), date.getDate())
        var first = new Date(from.getFullYear(), from.getMonth(), from.getDate())
        var last = new Date(to.getFullYear(), to.getMonth(), to.getDate())
        return day >= first && day <= last
    }
    // The 42 days of the day page: whole weeks from the locale's first weekday.
    function monthDays(month) {
        var first = new Date(month.getFullYear(), month.getMonth(), 1)
        var weekStart = TesApp.locale.firstDayOfWeek % 7
        var offset = (first.getDay() - weekStart + 7) % 7
        var days = []
        for (var i = 0; i < 42; ++i)
            days.push(new Date(month.getFullYear(), month.getMonth(), 1 - offset + i))
        return days
    }
    function pickDay(date) {
        if (!inRange(date))
            return
        current = date
        popup.close()
        accepted()
    }
    function step(delta) {
        if (displayMode === TesCalendarViewType.Month)
            shown = new Date(shown.getFullYear(), shown.getMonth() + delta, 1)
        else if (displayMode === TesCalendarViewType.Year)
            shown = new Date(shown.getFullYear() + delta, shown.getMonth(), 1)
        else
            shown = new Date(shown.getFullYear() + 10 * delta, shown.getMonth(), 1)
    }
    function title() {
        if (displayMode === TesCalendarViewType.Month)
            return shown.toLocaleString(TesApp.locale, "yyyy/M")
        if (displayMode === TesCalendarViewType.Year)
            return String(shown.getFullYear())
        var start = shown.getFullYear() - shown.getFullYear() % 10
        return start + " - " + (start + 9)
    }

    TesText {
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.right: glyph.left
        anchors.verticalCenter: parent.verticalCenter
        text: control.current ? control.currentText : control.text
        textColor: control.current ? control.textColor : TesTheme.fontSecondaryColor
        elide: Text.ElideRight
    }
    TesIcon {
        id: glyph
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        iconSource: TessellaIcons.Calendar
        iconSize: 14
        iconColor: control.textColor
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
        width: 300
        height: 360
        padding: 8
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
            spacing: 6
            Row {
                width: parent.width
                height: 36
                TesTextButton {
                    width: parent.width - 72
                    height: 36
                    text: control.title()
                    onClicked: if (control.displayMode < TesCalendarViewType.Decade) control.displayMode += 1
                }
                TesIconButton { width: 36; height: 36; iconSize: 12; iconSource: TessellaIcons.CaretUpSolid8; onClicked: control.step(-1) }
                TesIconButton { width: 36; height: 36; iconSize: 12; iconSource: TessellaIcons.CaretDownSolid8; onClicked: control.step(1) }
            }
            Grid {
                id: dayPage
                visible: control.displayMode === TesCalendarViewType.Month
                columns: 7
                Repeater {
                    model: 7
                    delegate: TesText {
                        width: 40
                        height: 30
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: TesApp.locale.dayName((TesApp.locale.firstDayOfWeek + index) % 7, Locale.ShortFormat)
                        textColor: TesTheme.fontSecondaryColor
                    }
                }
                Repeater {
                    model: control.monthDays(control.shown)
                    delegate: T.AbstractButton {
                        readonly property bool isCurrent: !!control.current && modelData.toDateString() === control.current.toDateString()
                        readonly property bool inMonth: modelData.getMonth() === control.shown.getMonth()
                        width: 40
                        height: 40
                        enabled: control.inRange(modelData)
                        onClicked: control.pickDay(modelData)
                        background: Rectangle {
                            radius: 20
                            color: parent.isCurrent ? TesTheme.primaryColor : parent.hovered ? TesTheme.itemHoverColor : TesTheme.itemNormalColor
                        }
                        contentItem: TesText {
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: modelData.getDate()
                            textColor: parent.isCurrent ? (TesTheme.dark ? TesColors.Black : TesColors.White) : !parent.enabled || !parent.inMonth ? TesTheme.fontTertiaryColor : TesTheme.fontPrimaryColor
                        }
                    }
                }
            }
            Grid {
                visible: control.displayMode !== TesCalendarViewType.Month
                columns: 4
                Repeater {
                    model: 12
                    delegate: T.AbstractButton {
                        readonly property int decadeStart: control.shown.getFullYear() - control.shown.getFullYear() % 10
                        readonly property int value: control.displayMode === TesCalendarViewType.Year ? index : decadeStart - 1 + index
                        width: 70
                        height: 70
                        onClicked: {
                            if (control.displayMode === TesCalendarViewType.Year)
                                control.shown = new Date(control.shown.getFullYear(), value, 1)
                            else
                                control.shown = new Date(value, control.shown.getMonth(), 1)
                            control.displayMode -= 1
                        }
                        background: Rectangle {
                            radius: 35
                            color: parent.hovered ? TesTheme.itemHoverColor : TesTheme.itemNormalColor
                        }
                        contentItem: TesText {
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: control.displayMode === TesCalendarViewType.Year ? TesApp.locale.monthName(parent.value, Locale.ShortFormat) : String(parent.value)
                        }
                    }
                }
            }
        }
    }
}
