// The title bar of a kit window in the Mac look: a dark-blue block over the navigation pane, a
// grey bar beside it, the title, the traffic-light picture buttons and the dark-mode and
// stay-on-top toggles. It loads only inside the client, whose module it imports.
import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import Tessella 1.0
import zavclient 1.0
import "qrc:///zavclient/qml/global"

Rectangle {
    id: control
    property string title: ""
    property string darkText: qsTr("Dark")
    property string lightText: qsTr("Light")
    property string minimizeText: qsTr("Minimize")
    property string restoreText: qsTr("Restore")
    property string maximizeText: qsTr("Maximize")
    property string closeText: qsTr("Close")
    property string stayTopText: qsTr("Sticky on Top")
    property string stayTopCancelText: qsTr("Sticky on Top cancelled")
    property color textColor: TesTheme.dark ? "#FFFFFF" : "#000000"
    property color minimizeNormalColor: TesTheme.itemNormalColor
    property color minimizeHoverColor: TesTheme.itemHoverColor
    property color minimizePressColor: TesTheme.itemPressColor
    property color maximizeNormalColor: TesTheme.itemNormalColor
    property color maximizeHoverColor: TesTheme.itemHoverColor
    property color maximizePressColor: TesTheme.itemPressColor
    property color closeNormalColor: TesColors.Transparent
    readonly property color closeRed: Qt.rgba(251 / 255, 115 / 255, 115 / 255, 1)
    property color closeHoverColor: closeRed
    property color closePressColor: TesTools.withOpacity(closeRed, 0.8)
    property bool showDark: false
    property bool showClose: true
    property bool showMinimize: true
    property bool showMaximize: true
    property bool showStayTop: true
    property bool titleVisible: true
    property url icon
    property int iconSize: 20
    property bool isMac: TesTools.isMacos()
    property alias buttonStayTop: btnStayTop
    property alias buttonMinimize: btnMinimize
    property alias buttonMaximize: btnMaximize
    property alias buttonClose: btnClose
    property alias buttonDark: btnDark
    property alias layoutMacosButtons: layoutMacosButtons
    property alias layoutStandardbuttons: layoutStandardButtons

    property var maxClickListener: function() {
        if (control.isMac) {
            if (d.win.visibility === Window.FullScreen)
                d.win.showNormal()
            else
                d.win.showFullScreen()
        } else if (d.win.visibility === Window.Maximized || d.win.visibility === Window.FullScreen) {
            d.win.showNormal()
        } else {
            d.win.showMaximized()
        }
    }
    property var minClickListener: function() {
        if (d.win.transientParent)
            d.win.transientParent.showMinimized()
        else
            d.win.showMinimized()
    }
    property var closeClickListener: function() {
        d.win.close()
    }
    property var stayTopClickListener: function() {
        if (d.isTesWindow)
            d.win.stayTop = !d.win.stayTop
    }
    property var darkClickListener: function(button) {
        TesTheme.darkMode = TesTheme.dark ? TesThemeType.Light : TesThemeType.Dark
    }

    color: TesTheme.dark ? "#868988" : "#B5B5AF"
    height: visible ? 20 : 0
    opacity: visible
    z: 65535

    QtObject {
        id: d
        readonly property var win: control.Window.window
        // Only a kit window has a stay-on-top flag.
        readonly property bool isTesWindow: win !== null && win.stayTop !== undefined
        readonly property bool stayTop: isTesWindow && win.stayTop
        readonly property bool maximized: win !== null
            && (win.visibility === Window.Maximized || win.visibility === Window.FullScreen)
        readonly property bool resizable: win === null
            || !(win.width === win.minimumWidth && win.width === win.maximumWidth
                 && win.height === win.minimumHeight && win.height === win.maximumHeight)
    }

    // The navigation pane's header colour continued into the bar.
    Rectangle {
        width: 275
        height: control.height
        color: TesTheme.dark ? "#3D5061" : "#2B3656"
        border.color: color
    }

    Row {
        id: titleRow
        anchors.verticalCenter: parent.verticalCenter
        x: control.isMac ? (control.width - width) / 2 : 10
        spacing: 10
        Image {
            width: control.iconSize
            height: control.iconSize
            anchors.verticalCenter: parent.verticalCenter
            source: control.icon
            visible: status === Image.Ready
        }
        TesText {
            anchors.verticalCenter: parent.verticalCenter
            text: control.title
            visible: control.titleVisible
            textColor: control.textColor
        }
    }

    Loader {
        id: layoutMacosButtons
        // The close button sits 4 further left than the row.
        x: control.showClose ? 6 : 10
        y: 5
        active: control.isMac
        sourceComponent: Row {
            spacing: 7
            TesImageButton {
                width: 12
                height: 12
                visible: control.showClose
                normalImage: "../Image/btn_close_normal.png"
                hoveredImage: "../Image/btn_close_hovered.png"
                pushedImage: "../Image/btn_close_pushed.png"
                contentDescription: control.closeText
                onClicked: control.closeClickListener()
            }
            TesImageButton {
                width: 12
                height: 12
                visible: control.showMinimize
                normalImage: "../Image/btn_min_normal.png"
                hoveredImage: "../Image/btn_min_hovered.png"
                pushedImage: "../Image/btn_min_pushed.png"
                contentDescription: control.minimizeText
                onClicked: control.minClickListener()
            }
            TesImageButton {
                width: 12
                height: 12
                visible: d.resizable && control.showMaximize
                normalImage: "../Image/btn_max_normal.png"
                hoveredImage: "../Image/btn_max_hovered.png"
                pushedImage: "../Image/btn_max_pushed.png"
                contentDescription: control.maximizeText
                onClicked: control.maxClickListener()
            }
        }
    }

    RowLayout {
        id: layoutStandardButtons
        anchors.right: parent.right
        height: control.height
        spacing: 0

        TesIconButton {
            id: btnDark
            Layout.preferredWidth: 20
            Layout.preferredHeight: 15
            Layout.topMargin: -5
            Layout.rightMargin: 2
            padding: 0
            iconSize: 12
            iconSource: TesTheme.dark ? TessellaIcons.QuietHours : TessellaIcons.Brightness
            iconColor: control.textColor
            text: TesTheme.dark ? control.lightText : control.darkText
            visible: control.showDark
            onClicked: control.darkClickListener(btnDark)
        }
        TesIconButton {
            id: btnStayTop
            Layout.preferredWidth: 20
            Layout.preferredHeight: 15
            Layout.topMargin: -5
            Layout.rightMargin: 2
            padding: 0
            iconSize: 12
            iconSource: TessellaIcons.Pinned
            iconColor: d.stayTop ? TesTheme.primaryColor : control.textColor
            text: d.stayTop ? control.stayTopCancelText : control.stayTopText
            visible: d.isTesWindow && control.showStayTop
            onClicked: control.stayTopClickListener()
        }
        TesIconButton {
            id: btnMinimize
            Layout.preferredWidth: 40
            Layout.preferredHeight: 30
            padding: 0
            radius: 0
            iconSize: 11
            iconSource: TessellaIcons.ChromeMinimize
            iconColor: control.textColor
            text: control.minimizeText
            normalColor: control.minimizeNormalColor
            hoverColor: control.minimizeHoverColor
            pressedColor: control.minimizePressColor
            visible: !control.isMac && control.showMinimize
            onClicked: control.minClickListener()
        }
        TesIconButton {
            id: btnMaximize
            Layout.preferredWidth: 40
            Layout.preferredHeight: 30
            padding: 0
            radius: 0
            iconSize: 11
            iconSource: d.maximized ? TessellaIcons.ChromeRestore : TessellaIcons.ChromeMaximize
            iconColor: control.textColor
            text: d.maximized ? control.restoreText : control.maximizeText
            normalColor: control.maximizeNormalColor
            hoverColor: control.maximizeHoverColor
            pressedColor: control.maximizePressColor
            visible: !control.isMac && d.resizable && control.showMaximize
            onClicked: control.maxClickListener()
        }
        TesIconButton {
            id: btnClose
            Layout.preferredWidth: 40
            Layout.preferredHeight: 30
            padding: 0
            radius: 0
            iconSize: 10
            iconSource: TessellaIcons.ChromeClose
            iconColor: hovered ? TesColors.White : control.textColor
            text: control.closeText
            normalColor: control.closeNormalColor
            hoverColor: control.closeHoverColor
            pressedColor: control.closePressColor
            visible: !control.isMac && control.showClose
            onClicked: control.closeClickListener()
        }
    }
}
