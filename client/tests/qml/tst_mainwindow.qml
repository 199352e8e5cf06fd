// The main window: the kernel-extension approval guide, service messages, the loading popup,
// the eject confirmation, theme switching with the reveal, the language switch and the update
// download's progress.
import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import Tessella 1.0
import "qrc:///zavclient/qml/global"

TestCase {
    id: testCase
    name: "MainWindow"
    when: windowShown
    property var window: null

    SignalSpy { id: traySpy; target: pClient; signalName: "sendSystemTrayMsg" }

    function initTestCase() {
        var component = Qt.createComponent("qrc:/zavclient/qml/window/MainWindow.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window)
        window.show()
        waitForRendering(window.contentItem)
    }

    function test_window() {
        compare(window.width, 812)
        // The frameless window grows by its title bar.
        compare(window.height, 513 + window.appBar.height)
        compare(window.appBar.height, 20)
        compare(window.minimumWidth, 812)
        compare(window.navigationView.pageMode, TesNavigationViewType.NoStack)
        compare(window.navigationView.displayMode, TesNavigationViewType.Open)
        compare(ItemsOriginal.navigationView, window.navigationView)
        compare(window.navigationView.unmountText, "Eject")
    }

    function test_approvalGuide_data() {
        return [
            {tag: "macOS 13, Chinese", version: 13, language: "zh_CN", pictures: 3, suffix: "-cn.png", old: false,
             steps: ["点击‘允许’系统软件请求", "输入密码允许此操作", "重新启动Mac电脑"]},
            {tag: "macOS 14, English", version: 14, language: "en_US", pictures: 3, suffix: "-en.png", old: false,
             steps: ["点击‘允许’系统软件请求", "输入密码允许此操作", "重新启动Mac电脑"]},
            {tag: "macOS 12, English", version: 12, language: "en_US", pictures: 4, suffix: "-en.png", old: true,
             steps: ["解锁进行更改", "输入密码允许此操作", "点击‘允许’系统软件请求", "重新启动Mac电脑"]},
            {tag: "macOS 11, Chinese", version: 11, language: "zh_CN", pictures: 4, suffix: "-cn.png", old: true,
             steps: ["解锁进行更改", "输入密码允许此操作", "点击‘允许’系统软件请求", "重新启动Mac电脑"]},
            {tag: "macOS 12, German", version: 12, language: "de_DE", pictures: 4, suffix: "-en.png", old: true,
             steps: ["解锁进行更改", "输入密码允许此操作", "点击‘允许’系统软件请求", "重新启动Mac电脑"]},
        ]
    }
    function test_approvalGuide(data) {
        var pictures = window.approvalPictures(data.version > 12, data.language)
        compare(pictures.length, data.pictures)
        for (var n = 0; n < pictures.length; ++n)
            compare(pictures[n], "qrc:/zavclient/res/image/approve" + (data.old ? "Old" : "") + (n + 1) + data.suffix)
        // The source texts: the catalogue of the current language translates them.
        compare(window.approvalSteps(data.version > 12),
                data.steps.map(function(text) { return qsTranslate("MainWindow", text) }))
    }

    function test_approvalGuideOpensWithItsPictures() {
        var previous = pClient.iMacMajorVersion
        pClient.iMacMajorVersion = 11
        pClient.signSystemKextSet(false)
        var guide = window.approvalGuide
        tryCompare(guide, "opened", true)
        var flip = findChild(guide.contentItem, "approvalPictures")
        verify(flip)
        var images = findImages(flip)
        compare(images.length, 4)
        tryVerify(function() { return images.every(function(i) { return i.status === Image.Ready }) }, 5000)
        compare(findChild(guide.contentItem, "approvalSteps").count, 4)
        // Besides the content's own button, one: "Close", and a click on it closes the guide.
        var buttons = visibleButtons(guide.contentItem).filter(function(button) {
            return button.objectName !== "openKextSettings"
        })
        compare(buttons.map(function(button) { return button.text }), [qsTranslate("MainWindow", "Close")])
        mouseClick(buttons[0])
        tryCompare(guide, "visible", false)
        pClient.iMacMajorVersion = previous
    }
    // The guide's pictures keep a margin from its button and steps on their left and from the
    // dialog's right edge.
    function test_approvalGuidePicturesKeepClear() {
        pClient.signSystemKextSet(false)
        var guide = window.approvalGuide
        tryCompare(guide, "opened", true)
        var flip = findChild(guide.contentItem, "approvalPictures")
        var button = findChild(guide.contentItem, "openKextSettings")
        var content = guide.contentItem
        var buttonRight = button.mapToItem(content, button.width, 0).x
        var flipLeft = flip.mapToItem(content, 0, 0).x
        var flipRight = flip.mapToItem(content, flip.width, 0).x
        guide.close()
        tryCompare(guide, "visible", false)
        verify(flipLeft - buttonRight >= 12, "button ends at " + buttonRight + ", pictures start at " + flipLeft)
        verify(content.width - flipRight >= 12, "pictures end at " + flipRight)
    }

    // The visible, enabled buttons inside an item, by their clicked signal and text.
    function visibleButtons(item) {
        var found = []
        if (!item.visible)
            return found
        if (item.clicked !== undefined && typeof item.text === "string" && item.text !== "" && item.enabled
                && item.width > 0)
            found.push(item)
        for (var i = 0; i < item.children.length; ++i)
            found = found.concat(visibleButtons(item.children[i]))
        return found
    }
    function findText(item, text) {
        if (item.text === text && item.textFormat !== undefined)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findText(item.children[i], text)
            if (found)
                return found
        }
        return null
    }
    function findImages(item) {
        var found = []
        for (var i = 0; i < item.children.length; ++i) {
            if (item.children[i] instanceof Image)
                found.push(item.children[i])
            found = found.concat(findImages(item.children[i]))
        }
        return found
    }

    function test_serviceMessages_data() {
        return [
            {tag: "success to window", type: 1, tray: false, ui: true, fn: "showSuccess"},
            {tag: "warning to both", type: 2, tray: true, ui: true, fn: "showWarning"},
            {tag: "error to tray only", type: 3, tray: true, ui: false, fn: "showError"},
            {tag: "info", type: 0, tray: false, ui: true, fn: "showInfo"},
            {tag: "unknown type is info", type: 7, tray: false, ui: true, fn: "showInfo"},
            {tag: "negative type is info", type: -1, tray: true, ui: false, fn: "showInfo"},
        ]
    }
    function test_serviceMessages(data) {
        compare(window.messageFunction(data.type), data.fn)
        traySpy.clear()
        pClient.showMsg("", "<b>Stick</b> mounted", data.tray, data.ui, data.type, 1000)
        compare(traySpy.count, data.tray ? 1 : 0)
        if (data.tray) {
            // An empty title becomes "Tip".
            compare(traySpy.signalArguments[0][0], "Tip")
            compare(traySpy.signalArguments[0][1], "<b>Stick</b> mounted")
        }
        if (data.ui) {
            // Shown as it came, never as markup.
            var shown = null
            tryVerify(function() { shown = findText(window.contentItem, "<b>Stick</b> mounted"); return shown !== null })
            compare(shown.textFormat, Text.PlainText)
        }
        pClient.showMsg("Title", "m", true, false, data.type, 1000)
        compare(traySpy.signalArguments[traySpy.count - 1][0], "Title")
    }

    // On a platform without a tray, a message for the tray alone shows in the window.
    function test_trayMessageWithoutTray() {
        traySpy.clear()
        pClient.bTrayAvailable = false
        pClient.showMsg("", "<b>Card</b> mounted", true, false, 1, 1000)
        pClient.bTrayAvailable = true
        compare(traySpy.count, 0)
        tryVerify(function() { return findText(window.contentItem, "<b>Card</b> mounted") !== null })
    }

    function test_loadingPopupFollowsConnection() {
        var popup = window.loadingPopup
        pClient.bConnectStatus = true
        pClient.bConnectStatus = false
        tryCompare(popup, "opened", true)
        pClient.bConnectStatus = true
        tryCompare(popup, "visible", false)
        pClient.bDataLoading = true
        tryCompare(popup, "opened", true)
        pClient.bDataLoading = false
        tryCompare(popup, "visible", false)
        // The connection and the device list in one go, as a fast service sends them: the
        // popup opens and closes within its fade, and ends closed.
        pClient.bConnectStatus = false
        tryCompare(popup, "opened", true)
        pClient.bConnectStatus = true
        pClient.bDataLoading = true
        pClient.bDataLoading = false
        tryCompare(popup, "visible", false)
        wait(200)
        compare(popup.visible, false)
    }

    // The connecting notice: dark text on its white fill in either appearance, and the title
    // bar's buttons left uncovered and usable.
    function test_connectingNotice_data() {
        return [{tag: "light", mode: TesThemeType.Light}, {tag: "dark", mode: TesThemeType.Dark}]
    }
    function test_connectingNotice(data) {
        var previous = TesTheme.darkMode
        TesTheme.darkMode = data.mode
        var popup = window.loadingPopup
        pClient.bConnectStatus = true
        pClient.bConnectStatus = false
        tryCompare(popup, "opened", true)
        var text = findChild(popup.contentItem, "loadingText")
        verify(text)
        compare(text.text, qsTranslate("MainWindow", "正在连接..."))
        // Far from the fill's white.
        verify(text.color.hslLightness < 0.5, text.color)
        // The title bar's close and minimise buttons (the Mac's, left) stay uncovered.
        var close = findByImage(window.appBar, "btn_close_normal.png")
        var minimise = findByImage(window.appBar, "btn_min_normal.png")
        verify(close && minimise)
        for (var button of [close, minimise])
            verify(button.mapToItem(window.contentItem, 0, button.height).y <= popup.y, "the popup starts below the title bar")
        verify(!popup.modal)
        // The close button takes a real click with the notice still up.
        var listener = window.appBar.closeClickListener
        var closed = false
        window.appBar.closeClickListener = function() { closed = true }
        mouseClick(close)
        window.appBar.closeClickListener = listener
        verify(closed)
        pClient.bConnectStatus = true
        tryCompare(popup, "visible", false)
        TesTheme.darkMode = previous
    }

    function findByImage(item, name) {
        if (item.visible && typeof item.normalImage === "string" && item.normalImage.endsWith(name))
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findByImage(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    function test_ejectConfirmation() {
        pClient.readyUnload("/dev/disk4s1")
        compare(window.diskName, "/dev/disk4s1")
        tryCompare(window.unloadDialog, "opened", true)
        window.unloadDialog.clickNegative()
        compare(window.diskName, "")
        tryCompare(window.unloadDialog, "visible", false)
    }

    function test_themeSwitch() {
        var button = window.appBar.buttonDark
        var wasDark = TesTheme.dark
        // Without animations the theme changes at once.
        TesTheme.enableAnimation = false
        window.handleDarkChanged(button)
        compare(TesTheme.dark, !wasDark)
        compare(window.revealLoader.item, null)
        // With them, after the snapshot; a second press while it runs changes nothing.
        TesTheme.enableAnimation = true
        window.handleDarkChanged(button)
        var reveal = window.revealLoader.item
        verify(reveal)
        compare(reveal.target, window.contentItem)
        tryCompare(TesTheme, "dark", wasDark)
        window.handleDarkChanged(button)
        compare(window.revealLoader.item, reveal)
        tryCompare(window.revealLoader, "item", null)
        compare(TesTheme.dark, wasDark)
    }

    function test_languageSwitch() {
        var header = ItemsOriginal.children[0]
        compare(header.title, "NTFS Disk")
        TranslateHelper.setLanguge("zh_CN")
        tryCompare(header, "title", "NTFS 磁盘")
        compare(SettingsHelper.getLanguage(), "zh_CN")
        compare(window.approvalSteps(true).length, 3)
        TranslateHelper.setLanguge("en_US")
        tryCompare(header, "title", "NTFS Disk")
    }

    function test_downloadFraction_data() {
        return [
            {tag: "server total", recv: 50, total: 200, announced: 0, fraction: 0.25},
            {tag: "no total, announced size", recv: 50, total: 0, announced: 100, fraction: 0.5},
            {tag: "unknown total (-1), announced size", recv: 10, total: -1, announced: 40, fraction: 0.25},
            {tag: "nothing known", recv: 50, total: 0, announced: 0, fraction: -1},
            {tag: "unknown and nothing announced", recv: 50, total: -1, announced: 0, fraction: -1},
            {tag: "more than announced stays at 1", recv: 300, total: 0, announced: 100, fraction: 1},
            {tag: "more than total stays at 1", recv: 300, total: 200, announced: 0, fraction: 1},
        ]
    }
    function test_downloadFraction(data) {
        compare(window.downloadFraction(data.recv, data.total, data.announced), data.fraction)
    }

    // An offered package elsewhere than https on the vendor host is not downloaded.
    function test_downloadRefusedOffVendorHost() {
        pClient.strBrindlemoorUrl = "https://www.example.com"
        window.updateDialog.newUrl = "@evil.example.net/q.pkg"
        window.dwPkgPath = ""
        window.startDownload("/tmp/q.pkg")
        compare(window.dwPkgPath, "")
        verify(!window.downloadBar.visible)
    }

    // The acknowledged uninstall ends the client only once the service is gone.
    function test_uninstallWithTheServiceStillThere() {
        var timer = findChild(window, "uninstallTimer")
        verify(timer)
        pClient.bConnectStatus = true
        pClient.iUninstallResultChanged()
        verify(timer.running)
        timer.interval = 10
        tryCompare(timer, "running", false)
        verify(window.visible)
        timer.stop()
        timer.interval = 5000
    }

    // The preferences window on the real application object: a reply's value is shown, a change
    // saves through it, and the main window waits behind its notice meanwhile.
    function test_preferencesOnTheApplicationObject() {
        var component = Qt.createComponent("qrc:/zavclient/qml/window/PreferenceSetting.qml")
        compare(component.status, Component.Ready, component.errorString())
        var preferences = component.createObject(null)
        preferences.show()
        waitForRendering(preferences.contentItem)
        verify(pClient.bIsOpenOtherWindow)
        pClient.bNotifySuccessInstall = false
        pClient.bNotifySuccessInstall = true
        verify(preferences.successBox.checked)
        preferences.contentIndex = 1
        pClient.bAutoCheckUpdate = false
        // The box's own click action (no service here, so the box itself is disabled).
        preferences.autoCheckBox.clickListener()
        verify(pClient.bAutoCheckUpdate)
        verify(pClient.bNotifySuccessInstall)
        preferences.destroy()
        tryCompare(pClient, "bIsOpenOtherWindow", false)
        pClient.bAutoCheckUpdate = false
        pClient.bNotifySuccessInstall = false
    }
}
