// A top-level window of the kit: no system frame, its own background, title bar, one-line frame,
// loading overlay and message stack; it registers with the router and opens as it is told.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import QtQuick.Window 2.15
import Tessella 1.0

Window {
    id: control
    default property alias contentData: content.data
    property string windowIcon: TesApp.windowIcon
    property int launchMode: TesWindowType.Standard
    property var argument: ({})
    property Component background: defaultBackground
    property bool fixSize: false
    property bool fitsAppBarWindows: false
    property Item appBar: TesAppBar {
        height: 30
        title: control.title
        icon: control.windowIcon
        showDark: control.showDark
        showClose: control.showClose
        showMinimize: control.showMinimize
        showMaximize: control.showMaximize
        showStayTop: control.showStayTop
    }
    property color backgroundColor: active ? TesTheme.windowActiveBackgroundColor : TesTheme.windowBackgroundColor
    property bool stayTop: false
    property bool showDark: false
    property bool showClose: true
    property bool showMinimize: true
    property bool showMaximize: true
    property bool showStayTop: false
    property bool autoMaximize: false
    property bool autoVisible: true
    property bool autoCenter: true
    property bool autoDestroy: true
    property bool useSystemAppBar: false
    property int __margins: 0
    property color resizeBorderColor: active
        ? (TesTheme.dark ? Qt.rgba(51 / 255, 51 / 255, 51 / 255, 1) : Qt.rgba(110 / 255, 110 / 255, 110 / 255, 1))
        : (TesTheme.dark ? Qt.rgba(61 / 255, 61 / 255, 61 / 255, 1) : Qt.rgba(167 / 255, 167 / 255, 167 / 255, 1))
    property int resizeBorderWidth: 1
    property var closeListener: function(event) {
        if (control.autoDestroy) {
            TesRouter.removeWindow(control)
        } else {
            control.visible = false
            event.accepted = false
        }
    }
    property string _route: ""
    property var _windowRegister
    readonly property color loadingDimColor: "#44000000"

    signal initArgument(var argument)
    signal lazyLoad()

    color: TesTools.isSoftware() ? backgroundColor : TesColors.Transparent

    function showSuccess(text, duration, moremsg) { return infoBar.showSuccess(text, duration, moremsg) }
    function showInfo(text, duration, moremsg) { return infoBar.showInfo(text, duration, moremsg) }
    function showWarning(text, duration, moremsg) { return infoBar.showWarning(text, duration, moremsg) }
    function showError(text, duration, moremsg) { return infoBar.showError(text, duration, moremsg) }
    // A modal popup of this window holds the messages back while it shows (`hold`).
    function holdMessages(popup, hold) { infoBar.hold(popup, hold) }
    function showLoading(text, cancel) {
        d.loadingText = text ? text : qsTr("Loading...")
        d.loadingCancel = cancel === undefined ? true : cancel
        loaderLoading.sourceComponent = loadingComponent
    }
    function hideLoading() { loaderLoading.sourceComponent = undefined }
    function showMaximized() { frameless.showMaximized() }
    function showMinimized() { frameless.showMinimized() }
    function showNormal() { frameless.showNormal() }
    // Full screen needs the window manager: it goes through the frameless item too.
    function showFullScreen() { frameless.showFullScreen() }
    function showSystemMenu() { frameless._showSystemMenu(Qt.point(control.x, control.y)) }
    function setHitTestVisible(item) { frameless.setHitTestVisible(item) }
    function moveWindowToDesktopCenter() {
        var available = TesTools.desktopAvailableGeometry(control)
        control.x = (available.width - control.width) / 2 + Screen.virtualX
        control.y = (available.height - control.height) / 2 + Screen.virtualY
    }
    function fixWindowSize() {
        if (!control.fixSize)
            return
        control.minimumWidth = control.maximumWidth = control.width
        control.minimumHeight = control.maximumHeight = control.height
    }
    // Limits widened before they are narrowed, so that they never cross.
    function _fixWidthTo(width) {
        control.maximumWidth = Math.max(control.maximumWidth, width)
        control.minimumWidth = width
        control.maximumWidth = width
    }
    function _fixHeightTo(height) {
        control.maximumHeight = Math.max(control.maximumHeight, height)
        control.minimumHeight = height
        control.maximumHeight = height
    }
    function setResult(data) {
        if (control._windowRegister)
            control._windowRegister.setResult(data)
    }
    function deleteLater() { TesTools.deleteLater(control) }
    function containerItem() { return layoutContainer }

    onClosing: function(event) { control.closeListener(event) }
    onVisibleChanged: {
        if (visible && !d.lazyLoaded) {
            d.lazyLoaded = true
            control.lazyLoad()
        }
    }
    Component.onCompleted: {
        TesRouter.addWindow(control)
        control.useSystemAppBar = TesApp.useSystemAppBar
        if (!control.useSystemAppBar && control.autoCenter)
            control.moveWindowToDesktopCenter()
        control.fixWindowSize()
        d.completed = true
        control.initArgument(control.argument)
        if (control.autoVisible) {
            if (control.autoMaximize)
                control.visibility = Window.Maximized
            else
                control.show()
        }
    }

    // The window manager holds a fixed-size window to its limits, so a width or height given to it
    // after completion (a window whose content changes size) becomes its new limits before the
    // size itself is asked for; the Behaviors only watch those writes and never animate them.
    Behavior on width {
        enabled: false
        onTargetValueChanged: {
            if (control.fixSize && d.completed)
                control._fixWidthTo(targetValue)
        }
    }
    Behavior on height {
        enabled: false
        onTargetValueChanged: {
            if (control.fixSize && d.completed)
                control._fixHeightTo(targetValue)
        }
    }

    QtObject {
        id: d
        property bool completed: false
        property bool lazyLoaded: false
        property string loadingText: ""
        property bool loadingCancel: true
    }

    TesFrameless {
        id: frameless
        appbar: control.appBar
        maximizeButton: control.appBar ? control.appBar.buttonMaximize : null
        fixSize: control.fixSize
        topmost: control.stayTop
        disabled: TesApp.useSystemAppBar
        Component.onCompleted: {
            if (control.appBar && control.appBar.layoutMacosButtons) {
                frameless.setHitTestVisible(control.appBar.layoutMacosButtons)
                frameless.setHitTestVisible(control.appBar.layoutStandardbuttons)
            }
        }
        Component.onDestruction: frameless.onDestruction()
    }

    Component {
        id: defaultBackground
        Rectangle {
            id: backgroundRect
            color: control.backgroundColor
            // The wallpaper behind the blur: loaded while the blur is on, cleared when it goes off,
            // and taken again 150 ms after the last change of its path.
            function loadWallpaper() {
                wallpaper.source = TesTheme.blurBehindWindowEnabled ? TesTools.getUrlByFilePath(TesTheme.desktopImagePath) : ""
            }
            Component.onCompleted: loadWallpaper()
            Image {
                id: wallpaper
                visible: false
                asynchronous: true
                cache: false
                fillMode: Image.PreserveAspectCrop
                width: available.width
                height: available.height
                property rect available: TesTools.desktopAvailableGeometry(control)
                Connections {
                    target: control
                    function onScreenChanged() { wallpaper.available = TesTools.desktopAvailableGeometry(control) }
                }
            }
            Timer {
                id: reload
                interval: 150
                onTriggered: backgroundRect.loadWallpaper()
            }
            Connections {
                target: TesTheme
                function onDesktopImagePathChanged() { reload.restart() }
                function onBlurBehindWindowEnabledChanged() { backgroundRect.loadWallpaper() }
            }
            TesAcrylic {
                anchors.fill: parent
                visible: control.active && TesTheme.blurBehindWindowEnabled
                target: wallpaper
                tintColor: TesTheme.dark ? TesColors.Black : TesColors.White
                tintOpacity: TesTheme.dark ? 0.80 : 0.75
                blurRadius: 64
                targetRect: Qt.rect(control.x - Screen.virtualX, control.y - Screen.virtualY, control.width, control.height)
            }
        }
    }

    Component {
        id: appBarHolder
        Item {
            data: [control.appBar]
            Component.onCompleted: control.appBar.width = Qt.binding(function() { return width })
        }
    }

    Component {
        id: loadingComponent
        T.Popup {
            id: popup
            parent: T.Overlay.overlay
            width: control.width
            height: control.height
            anchors.centerIn: parent
            padding: 0
            focus: true
            modal: true
            visible: true
            closePolicy: d.loadingCancel ? T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside : T.Popup.NoAutoClose
            // Shown after a short pause, so that a quick operation shows no flash.
            enter: Transition {
                SequentialAnimation {
                    PropertyAction { property: "opacity"; value: 0 }
                    PauseAnimation { duration: TesTheme.enableAnimation ? 83 : 0 }
                    NumberAnimation { property: "opacity"; from: 0; to: 1; duration: TesTheme.enableAnimation ? 167 : 0 }
                }
            }
            background: Rectangle {
                color: control.loadingDimColor
            }
            contentItem: Item {
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (d.loadingCancel)
                            popup.close()
                    }
                }
                Column {
                    spacing: 8
                    anchors.centerIn: parent
                    TesProgressRing {
                        anchors.horizontalCenter: parent.horizontalCenter
                    }
                    TesText {
                        text: d.loadingText
                        anchors.horizontalCenter: parent.horizontalCenter
                    }
                }
            }
            onClosed: control.hideLoading()
        }
    }

    Component {
        id: frameComponent
        Rectangle {
            color: TesColors.Transparent
            border.width: control.resizeBorderWidth
            border.color: control.resizeBorderColor
        }
    }

    Item {
        id: layoutContainer
        anchors.fill: parent
        anchors.margins: control.__margins

        Loader {
            anchors.fill: parent
            sourceComponent: control.background
        }
        Loader {
            id: loaderAppBar
            z: 1
            anchors.top: parent.top
            width: parent.width
            height: control.useSystemAppBar || control.fitsAppBarWindows || !control.appBar ? 0 : control.appBar.height
            sourceComponent: control.useSystemAppBar ? undefined : appBarHolder
        }
        Item {
            id: content
            clip: true
            anchors.top: loaderAppBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
        }
        Loader {
            id: loaderLoading
        }
        TesInfoBar {
            id: infoBar
            root: layoutContainer
        }
        Loader {
            anchors.fill: parent
            z: 2
            sourceComponent: control.useSystemAppBar || TesTools.isWin()
                             || control.visibility === Window.Maximized || control.visibility === Window.FullScreen
                             ? undefined : frameComponent
        }
    }
}
