// The main window: the volume list with the selected volume's page, and the client's reactions
// to the application object (connection and loading popups, the kernel-extension approval
// guide, the eject confirmation, the update offer with its download, service messages).
import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import Qt.labs.platform 1.1 as Platform
import Qt.labs.settings 1.1
import Tessella 1.0
import zavclient 1.0
import "qrc:///zavclient/qml/global"
import "qrc:///zavclient/qml/viewmodel"

TesWindow {
    id: window
    objectName: "mainWindow"
    title: pClient.strAppName
    width: 812
    height: 513
    minimumWidth: 812
    minimumHeight: 513
    launchMode: TesWindowType.SingleTask
    fitsAppBarWindows: true
    resizeBorderWidth: 0
    flags: Qt.Window | Qt.WindowMinimizeButtonHint | Qt.WindowMaximizeButtonHint
    backgroundColor: TesTheme.dark ? "#B9B6B6" : "#D0D0CE"
    appBar: TesAppBar {
        height: 20
        z: 7
        darkText: qsTr("Switch to dark mode")
        lightText: qsTr("Switch to bright mode")
        stayTopText: qsTr("Sticky on Top")
        showDark: true
        darkClickListener: function(button) { window.handleDarkChanged(button) }
        closeClickListener: function() { pClient.closeMainWindow(window) }
    }

    property string diskName: ""
    property string dwPkgPath: ""
    property int dwPkgSize: 0
    readonly property alias navigationView: nav_view
    readonly property alias approvalGuide: dlg_opensystem_tip
    readonly property alias unloadDialog: dlg_unload_tip
    readonly property alias updateDialog: dialog_update
    readonly property alias loadingPopup: loading_popup
    readonly property alias revealLoader: loader_reveal
    readonly property alias downloadBar: progress_download

    // ---- pure rules, shared by the reactions below and their tests ---------------------------

    // The window's message function for a service message type.
    function messageFunction(iMsgType) {
        switch (iMsgType) {
        case 1: return "showSuccess"
        case 2: return "showWarning"
        case 3: return "showError"
        default: return "showInfo"
        }
    }

    // The approval guide's pictures: three of the newer settings layout, four of the older.
    function approvalPictures(isNewVer, language) {
        var pictures = []
        var suffix = language === "zh_CN" ? "-cn.png" : "-en.png"
        for (var n = 1; n <= (isNewVer ? 3 : 4); ++n)
            pictures.push("qrc:/zavclient/res/image/approve" + (isNewVer ? "" : "Old") + n + suffix)
        return pictures
    }

    // The approval guide's steps, in order.
    function approvalSteps(isNewVer) {
        var steps = []
        if (!isNewVer)
            steps.push(qsTr("解锁进行更改"), qsTr("输入密码允许此操作"))
        steps.push(qsTr("点击‘允许’系统软件请求"))
        if (isNewVer)
            steps.push(qsTr("输入密码允许此操作"))
        steps.push(qsTr("重新启动Mac电脑"))
        return steps
    }

    // Download progress in 0..1, or -1 while the total is unknown: the server's total, else the
    // size the update offer announced.
    function downloadFraction(recv, total, announced) {
        var whole = total > 0 ? total : announced
        if (!(whole > 0))
            return -1
        return Math.max(0, Math.min(1, recv / whole))
    }

    // ---- reactions --------------------------------------------------------------------------

    // Without a tray on the platform, a message meant for it shows in the window instead.
    function showServiceMessage(strTitle, strMsg, bShowTray, bShowUi, iMsgType, iDuration) {
        var title = strTitle === "" ? qsTr("Tip") : strTitle
        var toTray = bShowTray && pClient.bTrayAvailable
        if (toTray)
            pClient.sendSystemTrayMsg(title, strMsg)
        if (bShowUi || (bShowTray && !toTray))
            window[messageFunction(iMsgType)](strMsg, iDuration)
    }

    function changeDark() {
        TesTheme.darkMode = TesTheme.dark ? TesThemeType.Light : TesThemeType.Dark
    }

    function handleDarkChanged(button) {
        if (!TesTheme.enableAnimation || !window.fitsAppBarWindows) {
            changeDark()
            return
        }
        if (loader_reveal.sourceComponent)
            return
        loader_reveal.sourceComponent = com_reveal
        var target = window.contentItem
        var pos = button.mapToItem(target, 0, 0)
        var corners = [[0, 0], [target.width, 0], [0, target.height], [target.width, target.height]]
        var radius = 0
        for (var i = 0; i < corners.length; ++i)
            radius = Math.max(radius, Math.sqrt(Math.pow(pos.x - corners[i][0], 2) + Math.pow(pos.y - corners[i][1], 2)))
        var ratio = window.screen ? window.screen.devicePixelRatio : 1
        loader_reveal.item.start(loader_reveal.width * ratio, loader_reveal.height * ratio,
                                 Qt.point(pos.x, pos.y), radius)
    }

    function startDownload(path) {
        var address = VendorLink.packageAddress(pClient.strBrindlemoorUrl, dialog_update.newUrl)
        if (address === "") {
            console.warn("update package not downloaded, not https on the vendor host:", dialog_update.newUrl)
            window.showError(qsTr("The update package is not offered by the vendor's site"), 3000)
            return
        }
        dwPkgPath = path
        TesNetwork.get(address)
            .toDownload(path)
            .bind(window)
            .go(callable_download_file)
    }

    Connections {
        target: pClient
        function onSignSystemKextSet(bRestart) {
            if (bRestart)
                window.showError(qsTr("需要重新启动电脑才能使用NTFS读写功能！"), 3000)
            else
                dlg_opensystem_tip.open()
        }
        function onReadyUnload(diskName) {
            window.diskName = diskName
            dlg_unload_tip.open()
        }
        function onPreferencesRequested() { TesRouter.navigate("/PreferenceSetting") }
        function onMinimizeRequested() { timer_window_hide_delay.restart() }
        function onFullScreenRequested() {
            if (window.visibility === Window.FullScreen) {
                window.showNormal()
                pClient.bWindowFullScreen = false
            } else {
                window.showFullScreen()
                pClient.bWindowFullScreen = true
            }
            pClient.bWindowFullScreenChanged()
        }
        function onZoomRequested() { pClient.fitToAvailableArea(window) }
        function onWindowToLeftRequested() { pClient.snapWindowToLeft(window) }
        function onWindowToRightRequested() { pClient.snapWindowToRight(window) }
        function onBIsOpenOtherWindowChanged() {
            if (pClient.bIsOpenOtherWindow)
                popup_blocking.open()
            else
                popup_blocking.close()
        }
        function onBDataLoadingChanged() {
            if (pClient.bDataLoading)
                loading_popup.open()
            else
                loading_popup.close()
        }
        function onBConnectStatusChanged() {
            if (pClient.bConnectStatus)
                loading_popup.close()
            else
                loading_popup.open()
        }
        function onIntroductionRequested() { TesRouter.navigate("/introduction") }
        // A minimised window is restored (with the preferences window it holds), a hidden one shown.
        function onOpenMainWindow() {
            if (window.visibility === Window.Minimized)
                window.showNormal()
            else
                window.show()
        }
        function onIUninstallResultChanged() { killTimer.start() }
        function onCheckUpdate(strVer, strUrl, isize) {
            dialog_update.newVerson = strVer
            dialog_update.newUrl = strUrl
            window.dwPkgSize = isize
            dialog_update.open()
        }
        function onShowMsg(strTitle, strMsg, bShowTray, bShowUi, iMsgType, iDuration) {
            window.showServiceMessage(strTitle, strMsg, bShowTray, bShowUi, iMsgType, iDuration)
        }
    }

    Timer {
        id: timer_window_hide_delay
        interval: 150
        onTriggered: window.hide()
    }
    // The service acknowledged the uninstall and ends itself 2 s later: the client ends with it,
    // but only once the service is really gone; a service still answering did not uninstall.
    Timer {
        id: killTimer
        objectName: "uninstallTimer"
        interval: 5000
        onTriggered: {
            if (!pClient.bConnectStatus) {
                TesRouter.exit(0)
                return
            }
            console.warn("uninstall: the service still runs, the client stays")
            window.showError(qsTr("Uninstall failed"), 5000)
        }
    }

    // Remembered, never read back into the window.
    Settings {
        property int savedWidth: window.width
        property int savedHeight: window.height
    }

    SettingsViewModel { id: viewmodel_settings }

    TesNavigationView {
        id: nav_view
        anchors.fill: parent
        pageMode: TesNavigationViewType.NoStack
        items: ItemsOriginal
        footerItems: ItemsFooter
        topPadding: TesApp.useSystemAppBar ? 0 : (TesTools.isMacos() ? 20 : 0)
        displayMode: viewmodel_settings.displayMode
        logo: "qrc:/zavclient/res/image/userName.png"
        footerLogo: "qrc:/zavclient/res/image/Brindlemoor.png"
        footerTitle: pClient.strAppName
        unmountText: qsTr("Eject")
        Component.onCompleted: {
            ItemsOriginal.navigationView = nav_view
            ItemsFooter.navigationView = nav_view
            window.setHitTestVisible(nav_view.buttonMenu)
            window.setHitTestVisible(nav_view.imageLogo)
            setCurrentIndex(0)
        }
    }

    Shortcut {
        sequence: "F6"
        context: Qt.WindowShortcut
        onActivated: tour.open()
    }
    TesTour {
        id: tour
        steps: {
            var steps = []
            if (!TesApp.useSystemAppBar)
                steps.push({title: qsTr("夜间模式"), description: qsTr("这里可以切换夜间模式."), target: function() { return window.appBar.buttonDark }})
            steps.push({title: qsTr("隐藏彩蛋"), description: qsTr("多点几下试试！！"), target: function() { return nav_view.imageLogo }})
            return steps
        }
    }

    TesPopup {
        id: popup_blocking
        objectName: "blockingPopup"
        width: window.width
        height: window.height
        background: Item {}
    }

    // Below the title bar, and not modal, so the window can still be closed or minimised while
    // the service is away; over the rest it takes every click.
    TesPopup {
        id: loading_popup
        objectName: "loadingPopup"
        modal: false
        y: window.useSystemAppBar ? 0 : window.appBar.height
        width: window.width
        height: window.height - y
        background: Rectangle { color: TesTheme.primaryColor }
        // A close that came while it was still fading in, before the window's first frames, can
        // be lost: once open, it stays only while the connection or the device list is awaited.
        onOpened: {
            if (pClient.bConnectStatus && !pClient.bDataLoading)
                close()
        }
        TesStatusLayout {
            id: loading_status
            anchors.fill: parent
            statusMode: TesStatusLayoutType.Loading
            color: "#FFFFFF"
            loadingText: pClient.bDataLoading ? qsTr("正在加载...") : qsTr("正在连接...")
            // The fill stays white in either appearance, so its text stays dark.
            loadingItem: Component {
                Rectangle {
                    color: loading_status.color
                    Column {
                        anchors.centerIn: parent
                        spacing: 8
                        TesProgressRing { anchors.horizontalCenter: parent.horizontalCenter }
                        TesText {
                            objectName: "loadingText"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: loading_status.loadingText
                            textColor: "#070707"
                        }
                    }
                }
            }
        }
    }

    TesContentDialog {
        id: dlg_opensystem_tip
        objectName: "approvalGuide"
        readonly property bool isNewVer: pClient.iMacMajorVersion > 12
        title: qsTr("Tips")
        width: 650
        // One button that closes it: the dialog never shows a neutral button.
        positiveText: qsTr("Close")
        buttonFlags: TesContentDialogType.PositiveButton
        negativeVisible: false
        contentDelegate: Component {
            Row {
                height: 365
                // The pictures keep clear of the button and the steps beside them.
                spacing: 15
                Item { width: 5; height: 1 }
                Column {
                    width: 180
                    spacing: 10
                    // The column's texts wrap within its width, so none runs under the pictures.
                    Row {
                        spacing: 6
                        TesIcon { iconSource: TessellaIcons.Settings; iconSize: 18; anchors.verticalCenter: parent.verticalCenter }
                        TesText {
                            width: 180 - 18 - 6
                            wrapMode: Text.WordWrap
                            text: qsTr("系统偏好设置")
                            color: "#0066b4"
                            font.pixelSize: 16
                            font.bold: true
                        }
                    }
                    Item { width: 1; height: 10 }
                    TesFilledButton {
                        id: button_open_settings
                        objectName: "openKextSettings"
                        width: 180
                        topPadding: 4
                        bottomPadding: 4
                        text: qsTr("打开‘隐私与安全性’设置")
                        contentItem: TesText {
                            text: button_open_settings.text
                            font: button_open_settings.font
                            textColor: button_open_settings.textColor
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            wrapMode: Text.WordWrap
                        }
                        onClicked: pClient.openSystemKextSet()
                    }
                    Repeater {
                        objectName: "approvalSteps"
                        model: window.approvalSteps(dlg_opensystem_tip.isNewVer)
                        TesText {
                            width: 180
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            text: modelData
                        }
                    }
                }
                TesFlipView {
                    objectName: "approvalPictures"
                    width: 420
                    height: 370
                    Repeater {
                        model: window.approvalPictures(dlg_opensystem_tip.isNewVer, TranslateHelper.current)
                        Image {
                            source: modelData
                            asynchronous: true
                            fillMode: Image.PreserveAspectFit
                        }
                    }
                }
            }
        }
    }

    TesContentDialog {
        id: dlg_unload_tip
        objectName: "unloadDialog"
        title: qsTr("Tips")
        message: qsTr("Are you sure unload?")
        positiveText: qsTr("Ok")
        negativeText: qsTr("Cancel")
        width: 400
        onPositiveClicked: {
            pClient.unmountDevice(window.diskName, false, false)
            window.diskName = ""
        }
        onNegativeClicked: window.diskName = ""
    }

    TesContentDialog {
        id: dialog_update
        objectName: "updateDialog"
        property string newVerson: ""
        property string newUrl: ""
        width: 500
        title: qsTr("Upgrade Tips")
        message: qsTr("The latest version is V%1, and the current application version is V%2\nAre you going to update the new version now?")
                     .arg(newVerson).arg(pClient.strVersion)
        negativeText: qsTr("Cancel")
        positiveText: qsTr("Update version")
        onPositiveClicked: file_dialog.open()
    }

    Platform.FileDialog {
        id: file_dialog
        fileMode: Platform.FileDialog.SaveFile
        folder: Platform.StandardPaths.writableLocation(Platform.StandardPaths.DownloadLocation)
        currentFile: folder + "/" + pClient.updatePkgFileName(dialog_update.newVerson)
        onAccepted: window.startDownload(TesTools.toLocalPath(file))
    }

    NetworkCallable {
        id: callable_download_file
        onStart: {
            progress_download.value = 0
            progress_download.indeterminate = false
            progress_download.visible = true
        }
        onDownloadProgress: function(recv, total) {
            var fraction = window.downloadFraction(recv, total, window.dwPkgSize)
            progress_download.indeterminate = fraction < 0
            if (fraction >= 0)
                progress_download.value = fraction
        }
        onError: function(status, errorString, result) {
            progress_download.value = 0
            window.showError(errorString, 5000)
        }
        onFinish: progress_download.visible = false
        onSuccess: function(result) {
            window.showSuccess(qsTr("The installation package has been downloaded and is currently being installed ..."), 3000)
            pClient.openUpdatePkg(result)
        }
    }

    TesProgressBar {
        id: progress_download
        objectName: "downloadBar"
        visible: false
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        z: 99
    }

    Loader {
        id: loader_reveal
        anchors.fill: parent
        z: 65536
    }
    Component {
        id: com_reveal
        CircularReveal {
            target: window.contentItem
            onImageChanged: window.changeDark()
            onAnimationFinished: loader_reveal.sourceComponent = undefined
        }
    }

    Component.onDestruction: TesRouter.exit()
}
