// The preferences and about windows against a scripted application object: values loaded from
// the service are shown and saved once as shown, each user change saves, the notify boxes' coupling,
// language and appearance, the uninstall flow, and the about window's links. Screenshots of both
// windows, light and dark, go to the test's build folder.
import QtQuick 2.15
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "Preferences"
    when: windowShown
    property var window: null

    // Stands in for the application object: records what the windows ask of it.
    QtObject {
        id: pClient
        property bool bAutoCheckUpdate: false
        property bool bCollectAnalyseData: false
        property bool bNotifyAllTime: false
        property bool bNotifySuccessInstall: false
        property bool bNotifyFailureInstall: false
        property int iInstallStrategy: 0
        property int iHibernatedAction: 0
        property int iReportFormat: 0
        property bool bKextState: true
        property bool bKextReboot: false
        property bool bConnectStatus: true
        property bool bTrayVisible: true
        property bool bTrayAvailable: true
        property string strVersion: "26.1.7"
        property string strBrindlemoorUrl: "https://www.example.com"
        property var saves: []
        property var calls: []
        signal authUninstallResult(bool success)
        function savePreferenceSetting(a, b, c, d, e, f, g, h, i) { saves.push([a, b, c, d, e, f, g, h, i]) }
        function openOtherWindow(open) { calls.push("openOtherWindow " + open) }
        function initPreferenceSetting() { calls.push("initPreferenceSetting") }
        function enabledQuorvane() { calls.push("enabledQuorvane") }
        function openSystemTray() { calls.push("openSystemTray") }
        function closeSystemTray() { calls.push("closeSystemTray") }
        function saveLanguage(code) { calls.push("saveLanguage " + code) }
        function unInstallBrindlemoor() { calls.push("unInstallBrindlemoor") }
        function onCheckUpdate() { calls.push("onCheckUpdate") }
        function onCollectAnalyticalData() { calls.push("onCollectAnalyticalData") }
        // The reply to the preferences request: every property set and notified, in this order.
        function reply(values) {
            var names = ["bAutoCheckUpdate", "bCollectAnalyseData", "bNotifyAllTime", "bNotifySuccessInstall",
                         "bNotifyFailureInstall", "iInstallStrategy", "iHibernatedAction", "iReportFormat"]
            // Each change signal once, as the application object emits it.
            for (var i = 0; i < names.length; ++i) {
                if (pClient[names[i]] !== values[i])
                    pClient[names[i]] = values[i]
                else
                    pClient[names[i] + "Changed"]()
            }
        }
    }

    function open(file) {
        var component = Qt.createComponent("qrc:/zavclient/qml/window/" + file)
        compare(component.status, Component.Ready, component.errorString())
        var created = component.createObject(null)
        verify(created)
        created.show()
        waitForRendering(created.contentItem)
        return created
    }
    function reset() {
        pClient.saves = []
        pClient.calls = []
    }
    function init() {
        pClient.bConnectStatus = true
        pClient.bKextState = true
        pClient.bKextReboot = false
        pClient.bTrayVisible = true
        pClient.bTrayAvailable = true
        TesTheme.darkMode = TesThemeType.Light
        if (!window)
            window = open("PreferenceSetting.qml")
        window.contentIndex = 0
        reset()
    }
    function cleanupTestCase() {
        if (window)
            window.destroy()
    }
    function boxes() {
        return [window.autoCheckBox, window.collectBox, window.selectAllBox, window.successBox, window.failureBox]
            .map(function(box) { return box.checked })
    }
    function choosers() {
        return [window.installStrategyChooser, window.hibernatedChooser, window.reportChooser]
            .map(function(chooser) { return chooser.currentIndex })
    }
    function click(objectName, tab) {
        window.contentIndex = tab
        var item = findChild(window.contentItem, objectName)
        verify(item, objectName)
        verify(item.visible && item.enabled, objectName + " visible and enabled")
        mouseClick(item, 5, item.height / 2)
    }

    function test_opening() {
        var fresh = open("PreferenceSetting.qml")
        compare(pClient.calls, ["openOtherWindow true", "initPreferenceSetting"])
        compare(boxes(), [false, false, false, false, false])
        compare(fresh.width, 630)
        compare([0, 1, 2].map(function(tab) { fresh.contentIndex = tab; return fresh.height }), [340, 273, 214])
        reset()
        fresh.destroy()
        tryVerify(function() { return pClient.calls.indexOf("openOtherWindow false") >= 0 })
    }

    // Loading shows the values and ends with one save of what is shown: "Select All" recomputed
    // from the two notify boxes. The save itself brings no reply, so nothing loops.
    function test_loadingSavesOnce_data() {
        return [
            {tag: "all on", values: [true, true, true, true, true, 1, 3, 1],
             boxes: [true, true, true, true, true], choosers: [1, 3, 1]},
            {tag: "all off", values: [false, false, false, false, false, 0, 0, 0],
             boxes: [false, false, false, false, false], choosers: [0, 0, 0]},
            {tag: "select all without success", values: [false, true, true, false, true, 0, 2, 0],
             boxes: [false, true, false, false, true], choosers: [0, 2, 0]},
            {tag: "both notify without select all", values: [true, false, false, true, true, 1, 1, 1],
             boxes: [true, false, true, true, true], choosers: [1, 1, 1]},
            {tag: "choosers out of range", values: [false, false, false, false, false, 7, -1, 2],
             boxes: [false, false, false, false, false], choosers: [0, 0, 0]},
        ]
    }
    function test_loadingSavesOnce(data) {
        pClient.reply(data.values)
        compare(boxes(), data.boxes)
        compare(choosers(), data.choosers)
        compare(pClient.saves.length, 1)
        var b = data.boxes
        compare(pClient.saves[0], [b[0], b[1], b[2], false, b[3], b[4]].concat(data.choosers))
        // The same reply again: shown as it is, saved once more.
        pClient.reply(data.values)
        compare(boxes(), data.boxes)
        compare(pClient.saves.length, 2)
    }

    // Each user change saves at once, with every value the window holds, in the service's order.
    function test_userChangeSaves_data() {
        return [
            {tag: "check for updates", loaded: [false, false, false, false, false, 1, 2, 1],
             box: "autoCheckBox", tab: 1, saves: 1, boxes: [true, false, false, false, false],
             last: [true, false, false, false, false, false, 1, 2, 1]},
            {tag: "collect data off", loaded: [false, true, false, false, false, 0, 0, 0],
             box: "collectBox", tab: 1, saves: 1, boxes: [false, false, false, false, false],
             last: [false, false, false, false, false, false, 0, 0, 0]},
            // One save per changed notify box, then one for "Select All".
            {tag: "select all checks both", loaded: [false, false, false, false, false, 0, 0, 0],
             box: "selectAllBox", tab: 2, saves: 3, boxes: [false, false, true, true, true],
             last: [false, false, true, false, true, true, 0, 0, 0]},
            {tag: "select all unchecks both", loaded: [false, false, true, true, true, 0, 0, 0],
             box: "selectAllBox", tab: 2, saves: 3, boxes: [false, false, false, false, false],
             last: [false, false, false, false, false, false, 0, 0, 0]},
            {tag: "one notify box off unchecks select all", loaded: [false, false, true, true, true, 0, 0, 0],
             box: "successBox", tab: 2, saves: 2, boxes: [false, false, false, false, true],
             last: [false, false, false, false, false, true, 0, 0, 0]},
            {tag: "the second notify box checks select all", loaded: [false, false, false, true, false, 0, 0, 0],
             box: "failureBox", tab: 2, saves: 2, boxes: [false, false, true, true, true],
             last: [false, false, true, false, true, true, 0, 0, 0]},
        ]
    }
    function test_userChangeSaves(data) {
        pClient.reply(data.loaded)
        compare(pClient.saves.length, 1)
        reset()
        click(data.box, data.tab)
        compare(boxes(), data.boxes)
        compare(pClient.saves.length, data.saves)
        compare(pClient.saves[pClient.saves.length - 1], data.last)
    }

    function test_disconnectedControlsAreDisabled() {
        pClient.bConnectStatus = false
        var names = ["autoCheckBox", "collectBox", "checkUpdateButton", "uploadButton", "selectAllBox",
                     "successBox", "failureBox", "uninstallButton"]
        for (var i = 0; i < names.length; ++i)
            verify(!findChild(window.contentItem, names[i]).enabled, names[i])
        compare(findChild(window.contentItem, "uninstallButton").opacity, 0.4)
        compare(findChild(window.contentItem, "trayButton").enabled, true)
    }

    function test_kernelExtensionRow_data() {
        return [
            {tag: "on", state: true, reboot: false, enable: false, notice: false},
            {tag: "on, reboot pending", state: true, reboot: true, enable: false, notice: false},
            {tag: "off", state: false, reboot: false, enable: true, notice: false},
            {tag: "off, reboot pending", state: false, reboot: true, enable: true, notice: true},
        ]
    }
    function test_kernelExtensionRow(data) {
        pClient.bKextState = data.state
        pClient.bKextReboot = data.reboot
        compare(findChild(window.contentItem, "enableButton").visible, data.enable)
        compare(findChild(window.contentItem, "rebootNotice").visible, data.notice)
    }

    function test_trayButton() {
        var button = findChild(window.contentItem, "trayButton")
        compare(button.text, "Close")
        mouseClick(button)
        pClient.bTrayVisible = false
        compare(button.text, "Open")
        mouseClick(button)
        compare(pClient.calls, ["closeSystemTray", "openSystemTray"])
        // A platform without a tray: the icon cannot be turned on, the button takes no click.
        pClient.bTrayAvailable = false
        verify(!button.enabled)
        mouseClick(button)
        compare(pClient.calls, ["closeSystemTray", "openSystemTray"])
    }

    // Choosing a language asks for a restart; cancelling keeps the language and the drop-down.
    function test_languageCancelled() {
        var button = findChild(window.contentItem, "languageButton")
        compare(button.text, "English")
        window.chooseLanguage("de_DE")
        tryCompare(window.restartDialog, "opened", true)
        compare(window.tempLanguage, "de_DE")
        window.restartDialog.clickNegative()
        compare(window.tempLanguage, "en_US")
        compare(TranslateHelper.current, "en_US")
        compare(button.text, "English")
        compare(pClient.calls, [])
        // The current language again still asks.
        window.chooseLanguage("en_US")
        tryCompare(window.restartDialog, "opened", true)
        window.restartDialog.clickNegative()
        tryCompare(window.restartDialog, "visible", false)
    }

    // OK sets the language and hands it to the service before the restart (the test runner does
    // not end on the exit request).
    function test_languageConfirmed() {
        window.chooseLanguage("de_DE")
        tryCompare(window.restartDialog, "opened", true)
        window.restartDialog.clickPositive()
        compare(TranslateHelper.current, "de_DE")
        compare(pClient.calls, ["saveLanguage de_DE"])
        TranslateHelper.current = "en_US"
        window.destroy()
        window = null
    }

    function test_languageLayout_data() {
        return [
            {tag: "ru_RU", code: "ru_RU", name: "Русский", layout: {offset: 380, widths: [64, 84, 90]}, update: 220},
            {tag: "de_DE", code: "de_DE", name: "Deutsch", layout: {offset: 400, widths: [52, 84, 80]}, update: 180},
            {tag: "zh_CN", code: "zh_CN", name: "简体中文", layout: {offset: 460, widths: [52, 52, 52]}, update: 120},
            {tag: "en_US", code: "en_US", name: "English", layout: {offset: 460, widths: [52, 52, 52]}, update: 180},
        ]
    }
    function test_languageLayout(data) {
        compare(window.languageName(data.code), data.name)
        compare(window.tabLayout(data.code), data.layout)
        compare(window.checkUpdateWidth(data.code), data.update)
        compare(window.menuPreview(true, data.code),
                "qrc:/zavclient/res/image/menu_dark" + (data.code === "zh_CN" ? "" : "-en") + ".png")
    }

    // No two tab labels touch, and the tabs stay inside the window, in every layout.
    function test_tabLabelsApart_data() {
        return [{tag: "en_US"}, {tag: "zh_CN"}, {tag: "de_DE"}, {tag: "ru_RU"}]
    }
    function test_tabLabelsApart(data) {
        TranslateHelper.current = data.tag
        var bar = findChild(window.contentItem, "tabBar")
        waitForRendering(window.contentItem)
        var right = -1
        for (var i = 0; i < 3; ++i) {
            var tab = findChild(bar, "tab" + i)
            var label = findChild(tab, "tabLabel")
            var left = label.mapToItem(window.contentItem, 0, 0).x
            verify(left >= right + 6, label.text + " keeps 6 pixels from the label before it")
            right = left + label.width
            verify(tab.width >= label.width + 10, label.text + " inside its tab")
        }
        verify(bar.x + bar.width <= window.width, "the tab bar inside the window")
        compare(bar.x, Math.min(window.tabLayout(data.tag).offset, window.width - 8 - bar.width))
        TranslateHelper.current = "en_US"
    }

    // The restart question breaks between words, inside the dialog (screenshots in English,
    // light, and in Chinese, dark).
    function test_restartQuestionWraps_data() {
        return [{tag: "en_US", mode: TesThemeType.Light, lines: 2}, {tag: "zh_CN", mode: TesThemeType.Dark, lines: 1}]
    }
    function test_restartQuestionWraps(data) {
        TranslateHelper.setLanguge(data.tag)
        TesTheme.darkMode = data.mode
        window.chooseLanguage("de_DE")
        tryCompare(window.restartDialog, "opened", true)
        var question = findChild(window.restartDialog.contentItem, "restartQuestion")
        verify(question)
        compare(question.wrapMode, Text.WordWrap)
        compare(window.restartDialog.message, "")
        verify(question.lineCount >= data.lines)
        verify(question.mapToItem(window.restartDialog.contentItem, 0, 0).x + question.contentWidth
               <= window.restartDialog.width - 20)
        waitForRendering(window.contentItem)
        grabImage(window.contentItem).save("restart-question-" + data.tag + ".png")
        window.restartDialog.clickNegative()
        tryCompare(window.restartDialog, "visible", false)
        TranslateHelper.setLanguge("en_US")
    }

    function test_appearance() {
        var dark = findChild(window.contentItem, "appearance2")
        var system = findChild(window.contentItem, "appearance0")
        mouseClick(dark)
        compare(TesTheme.darkMode, TesThemeType.Dark)
        verify(dark.checked && !system.checked)
        compare(findChild(window.contentItem, "menuPreview").source.toString(), "qrc:/zavclient/res/image/menu_dark-en.png")
        mouseClick(system)
        compare(TesTheme.darkMode, TesThemeType.System)
        verify(system.checked && !dark.checked)
        // Appearance is the theme's alone: nothing goes to the service.
        compare(pClient.saves.length, 0)
    }

    function test_uninstall() {
        mouseClick(findChild(window.contentItem, "uninstallButton"))
        tryCompare(window.uninstallDialog, "opened", true)
        window.uninstallDialog.clickPositive()
        compare(pClient.calls, ["unInstallBrindlemoor"])
        pClient.authUninstallResult(false)
        wait(0)
        verify(!window.progressDialog.visible)
        pClient.authUninstallResult(true)
        tryCompare(window.progressDialog, "opened", true)
        window.progressDialog.close()
        tryCompare(window.progressDialog, "visible", false)
    }

    function test_screenshots() {
        var about = open("IntroductionWindow.qml")
        var modes = [{name: "light", mode: TesThemeType.Light}, {name: "dark", mode: TesThemeType.Dark}]
        pClient.reply([true, false, false, true, true, 0, 0, 0])
        for (var i = 0; i < modes.length; ++i) {
            TesTheme.darkMode = modes[i].mode
            for (var tab = 0; tab < 3; ++tab) {
                window.contentIndex = tab
                waitForRendering(window.contentItem)
                grabImage(window.contentItem).save("preferences-" + tab + "-" + modes[i].name + ".png")
            }
            waitForRendering(about.contentItem)
            grabImage(about.contentItem).save("about-" + modes[i].name + ".png")
        }
        about.destroy()
        // The next test starts from a fresh window.
        window.destroy()
        window = null
    }

    // These close the window right after their request.
    function test_buttonsThatClose_data() {
        return [
            {tag: "check now", button: "checkUpdateButton", tab: 1, call: "onCheckUpdate"},
            {tag: "upload", button: "uploadButton", tab: 1, call: "onCollectAnalyticalData"},
            {tag: "enable", button: "enableButton", tab: 0, call: "enabledQuorvane"},
        ]
    }
    function test_buttonsThatClose(data) {
        pClient.bKextState = false
        var closing = window
        click(data.button, data.tab)
        compare(pClient.calls[0], data.call)
        tryCompare(closing, "visible", false)
        tryVerify(function() { return pClient.calls.indexOf("openOtherWindow false") >= 0 })
        window = null
    }

    function test_about_data() {
        return [
            {tag: "introduce", name: "link_introduce", url: "https://www.example.com/index/product/quorvane.html?lang=en-US"},
            {tag: "website", name: "link_website", url: "https://www.example.com?lang=en-US"},
            {tag: "contact", name: "link_contact", url: "https://www.example.com/aboutUs?lang=en-US#contactUs"},
            {tag: "agreement", name: "link_agreement",
             url: "https://www.example.com/index/support/article.html?code=userAgreement&lang=en-US"},
            {tag: "privacy", name: "link_privacy", url: "https://www.example.com/index/support/article?code=privacyPolicy&lang=en-US"},
        ]
    }
    function test_about(data) {
        var about = open("IntroductionWindow.qml")
        compare([about.width, about.height], [480, 510])
        compare(findChild(about.contentItem, "versionText").text, "Version 26.1.7")
        verify(findChild(about.contentItem, data.name))
        compare(about.links[data.tag], data.url)
        about.destroy()
    }
}
