// Tabs with icon, text and close button over their pages, with an add button.
import QtQuick 2.15
import Tessella 1.0

Item {
    id: control
    signal newPressed()
    property int tabWidthBehavior: TesTabViewType.Equal
    property int closeButtonVisibility: TesTabViewType.Always
    property int itemWidth: 146
    property bool addButtonVisibility: true
    property int currentIndex: -1
    property var tabList: []

    implicitWidth: 400
    implicitHeight: 300

    function createTab(icon, text, page, argument) {
        return {icon: icon, text: text, page: page, argument: argument}
    }
    function appendTab(icon, text, page, argument) {
        var list = tabList.slice()
        list.push(createTab(icon, text, page, argument))
        tabList = list
        currentIndex = list.length - 1
    }
    function setTabList(list) {
        tabList = list.slice()
        currentIndex = list.length > 0 ? 0 : -1
    }
    function count() {
        return tabList.length
    }
    function closeTab(index) {
        var list = tabList.slice()
        list.splice(index, 1)
        tabList = list
        if (currentIndex >= list.length || (index < currentIndex))
            currentIndex = Math.max(currentIndex - 1, list.length > 0 ? 0 : -1)
    }
    function tabWidth(index, textWidth) {
        if (tabWidthBehavior === TesTabViewType.SizeToContent)
            return textWidth + 70
        if (tabWidthBehavior === TesTabViewType.Compact && index !== currentIndex)
            return 50
        return itemWidth
    }

    Row {
        id: bar
        height: 34
        spacing: 2
        Repeater {
            model: control.tabList
            delegate: Rectangle {
                id: tab
                readonly property bool current: index === control.currentIndex
                width: control.tabWidth(index, label.implicitWidth)
                height: bar.height
                radius: 4
                color: current ? (TesTheme.dark ? "#282828" : "#F9F9F9") : mouse.containsMouse ? TesTheme.itemHoverColor : TesTheme.itemNormalColor
                clip: true
                MouseArea {
                    id: mouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: control.currentIndex = index
                }
                TesIcon {
                    id: glyph
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    iconSource: modelData.icon || 0
                    iconSize: 14
                    iconColor: TesTheme.fontPrimaryColor
                    visible: iconSource !== 0
                }
                TesText {
                    id: label
                    anchors.left: glyph.visible ? glyph.right : parent.left
                    anchors.leftMargin: 8
                    anchors.right: close.visible ? close.left : parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.text
                    elide: Text.ElideRight
                    visible: control.tabWidthBehavior !== TesTabViewType.Compact || tab.current
                }
                TesIconButton {
                    id: close
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    height: 24
                    iconSource: TessellaIcons.ChromeClose
                    iconSize: 10
                    visible: control.closeButtonVisibility === TesTabViewType.Always
                             || (control.closeButtonVisibility === TesTabViewType.OnHover && (mouse.containsMouse || hovered))
                    onClicked: control.closeTab(index)
                }
            }
        }
        TesIconButton {
            id: addButton
            width: 34
            height: 34
            iconSource: TessellaIcons.Add
            iconSize: 14
            visible: control.addButtonVisibility
            onClicked: control.newPressed()
        }
    }

    Rectangle {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        color: TesTheme.dark ? "#282828" : "#F9F9F9"
        radius: 4
        Repeater {
            model: control.tabList
            delegate: Loader {
                anchors.fill: parent
                visible: index === control.currentIndex
                property var argument: modelData.argument
                sourceComponent: modelData.page
            }
        }
    }
}
