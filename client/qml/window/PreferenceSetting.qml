// The preferences window: kernel extension, uninstall, tray, language and appearance; automatic
// updates and data collection; notifications. Every user change is saved through the service at
// once; a load from the service is shown, then saved once as shown ("Select All" recomputed).
import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import Tessella 1.0
import zavclient 1.0

TesWindow {
    id: window
    objectName: "preferenceWindow"
    title: qsTr("Preferences")
    width: 630
    height: heightOfTab(contentIndex)
    fixSize: true
    resizeBorderWidth: 0
    launchMode: TesWindowType.SingleTask
    flags: Qt.Window | Qt.WindowStaysOnTopHint
    // The kit sets the window's stay-on-top state from stayTop, over the flags.
    stayTop: true
    backgroundColor: TesTheme.dark ? Qt.rgba(185 / 255, 182 / 255, 182 / 255, 1) : Qt.rgba(208 / 255, 208 / 255, 206 / 255, 1)
    appBar: TesAppBar { height: 0; visible: false }
    // The main window, which it blocks while open (none when it is opened alone). As a Mac's
    // sheet goes with its window, the two are minimised and restored together: the main window
    // is never left dimmed with nothing on the screen to answer.
    readonly property var blockedWindow: TesRouter.windows.find(function(other) { return other._route === "/" }) || null

    // The window is light in both appearances: its texts are near-black and its controls keep
    // their light colours (dark: false), which the dark appearance's white texts would not be.
    readonly property color nearBlack: Qt.rgba(1 / 255, 1 / 255, 1 / 255, 1)
    property int contentIndex: 0
    property string tempLanguage: TranslateHelper.current
    // True while values from the service are put into the controls: those changes are not saves.
    property bool loading: false
    property bool batch: false
    property bool automatic: false

    readonly property alias autoCheckBox: check_auto_update
    readonly property alias collectBox: check_collect
    readonly property alias selectAllBox: check_select_all
    readonly property alias successBox: check_success
    readonly property alias failureBox: check_failure
    readonly property alias installStrategyChooser: chooser_strategy
    readonly property alias hibernatedChooser: chooser_hibernated
    readonly property alias reportChooser: chooser_report
    readonly property alias restartDialog: dialog_restart
    readonly property alias uninstallDialog: dialog_uninstall
    readonly property alias progressDialog: dialog_progress

    // The languages of the menu, in its order, with each one's own name.
    readonly property var languages: [
        {code: "en_US", name: "English"}, {code: "ja_JP", name: "日本語"}, {code: "ko_KR", name: "한국어"},
        {code: "ru_RU", name: "Русский"}, {code: "de_DE", name: "Deutsch"}, {code: "zh_CN", name: "简体中文"}
    ]

    function heightOfTab(index) { return [340, 273, 214][index] }
    function languageName(code) {
        for (var i = 0; i < languages.length; ++i)
            if (languages[i].code === code)
                return languages[i].name
        return "English"
    }
    // Tab bar offset and tab widths ("whole", "Updates", "Remind") for a language.
    function tabLayout(code) {
        if (code === "ru_RU")
            return {offset: 380, widths: [64, 84, 90]}
        if (code === "de_DE")
            return {offset: 400, widths: [52, 84, 80]}
        return {offset: 460, widths: [52, 52, 52]}
    }
    function menuPreview(dark, code) {
        return "qrc:/zavclient/res/image/menu_" + (dark ? "dark" : "light") + (code === "zh_CN" ? "" : "-en") + ".png"
    }
    function checkUpdateWidth(code) {
        return code === "en_US" || code === "de_DE" ? 180 : code === "ru_RU" ? 220 : 120
    }

    function save() {
        if (loading)
            return
        pClient.savePreferenceSetting(check_auto_update.checked, check_collect.checked, check_select_all.checked,
                                      false, check_success.checked, check_failure.checked,
                                      chooser_strategy.currentIndex, chooser_hibernated.currentIndex,
                                      chooser_report.currentIndex)
    }
    function load(apply) {
        loading = true
        apply()
        loading = false
    }
    function chooseLanguage(code) {
        tempLanguage = code
        dialog_restart.open()
    }

    Component.onCompleted: {
        pClient.openOtherWindow(true)
        pClient.initPreferenceSetting()
    }
    Component.onDestruction: pClient.openOtherWindow(false)

    // A main window closed to the tray stays closed; it brings this one back when it shows.
    onVisibilityChanged: {
        if (visibility === Window.Minimized && blockedWindow && blockedWindow.visible
                && blockedWindow.visibility !== Window.Minimized)
            blockedWindow.showMinimized()
    }
    Connections {
        target: window.blockedWindow
        function onVisibilityChanged() {
            var blocked = window.blockedWindow
            if (blocked.visibility === Window.Minimized && window.visibility !== Window.Minimized)
                window.showMinimized()
            else if (blocked.visibility !== Window.Minimized && blocked.visible && window.visibility === Window.Minimized)
                window.showNormal()
        }
    }

    Connections {
        target: pClient
        function onBAutoCheckUpdateChanged() { window.load(function() { check_auto_update.checked = pClient.bAutoCheckUpdate }) }
        function onBCollectAnalyseDataChanged() { window.load(function() { check_collect.checked = pClient.bCollectAnalyseData }) }
        function onBNotifyAllTimeChanged() { window.load(function() { check_select_all.checked = pClient.bNotifyAllTime }) }
        function onBNotifySuccessInstallChanged() { window.load(function() { check_success.checked = pClient.bNotifySuccessInstall }) }
        function onBNotifyFailureInstallChanged() { window.load(function() { check_failure.checked = pClient.bNotifyFailureInstall }) }
        function onIInstallStrategyChanged() { window.load(function() { chooser_strategy.show(pClient.iInstallStrategy) }) }
        function onIHibernatedActionChanged() { window.load(function() { chooser_hibernated.show(pClient.iHibernatedAction) }) }
        // The last value of every reply: the load is complete, and what it shows is stored.
        function onIReportFormatChanged() {
            window.load(function() {
                chooser_report.show(pClient.iReportFormat)
                window.automatic = true
                check_select_all.checked = check_success.checked && check_failure.checked
                window.automatic = false
            })
            window.save()
        }
        function onAuthUninstallResult(success) {
            if (success)
                dialog_progress.open()
        }
    }

    // ---- title bar and tabs ------------------------------------------------------------------

    Rectangle {
        id: title_bar
        z: 10
        width: parent.width
        height: 52
        color: TesTheme.dark ? Qt.rgba(134 / 255, 137 / 255, 136 / 255, 1) : Qt.rgba(181 / 255, 181 / 255, 175 / 255, 1)
        TesMoveArea {
            anchors.fill: parent
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.RightButton
            onPressed: window.showSystemMenu()
        }
        Row {
            x: 20
            height: parent.height
            spacing: 8
            TesImageButton {
                objectName: "closeButton"
                width: 12; height: 12
                anchors.verticalCenter: parent.verticalCenter
                normalImage: "../Image/btn_close_normal.png"
                hoveredImage: "../Image/btn_close_hovered.png"
                pushedImage: "../Image/btn_close_pushed.png"
                onClicked: window.close()
            }
            TesImageButton {
                width: 12; height: 12
                anchors.verticalCenter: parent.verticalCenter
                normalImage: "../Image/btn_min_normal.png"
                hoveredImage: "../Image/btn_min_hovered.png"
                pushedImage: "../Image/btn_min_pushed.png"
                onClicked: window.showMinimized()
            }
            Rectangle {
                width: 12; height: 12; radius: 6
                anchors.verticalCenter: parent.verticalCenter
                color: "#A0A0A0"
            }
            TesText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Preferences")
                font.pixelSize: 15
                font.bold: true
                color: window.nearBlack
            }
        }
        Row {
            id: tab_bar
            objectName: "tabBar"
            // Moved left only where labels wider than their tabs would push it past the edge.
            x: Math.min(window.tabLayout(TranslateHelper.current).offset, window.width - 8 - width)
            anchors.verticalCenter: parent.verticalCenter
            Repeater {
                model: [{text: qsTr("whole"), image: "whole.png"}, {text: qsTr("Updates"), image: "update.png"},
                        {text: qsTr("Remind"), image: "remind.png"}]
                delegate: Rectangle {
                    objectName: "tab" + index
                    // Never so narrow that two labels touch.
                    width: Math.max(window.tabLayout(TranslateHelper.current).widths[index], tab_label.implicitWidth + 10)
                    height: 44
                    radius: 4
                    color: window.contentIndex === index ? "#A0AAAAAA" : tab_mouse.containsMouse ? "#20AAAAAA" : "#00000000"
                    Column {
                        anchors.centerIn: parent
                        Image {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 20; height: 20
                            source: "qrc:/zavclient/res/image/" + modelData.image
                        }
                        TesText {
                            id: tab_label
                            objectName: "tabLabel"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: modelData.text
                            font.pixelSize: 11
                            font.bold: true
                            color: window.contentIndex === index ? Qt.rgba(0, 102 / 255, 180 / 255, 1) : window.nearBlack
                        }
                    }
                    MouseArea {
                        id: tab_mouse
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: window.contentIndex = index
                    }
                }
            }
        }
    }

    // ---- tab 0: general ----------------------------------------------------------------------

    Rectangle {
        objectName: "wholePanel"
        visible: window.contentIndex === 0
        y: 52
        width: parent.width
        height: 290
        color: TesTheme.dark ? Qt.rgba(177 / 255, 175 / 255, 175 / 255, 1) : Qt.rgba(199 / 255, 199 / 255, 196 / 255, 1)
        readonly property int warningWidth: TranslateHelper.current === "ru_RU" || TranslateHelper.current === "de_DE" ? 260 : 240

        Column {
            x: 20; y: 12
            spacing: 8
            TesText { text: "Brindlemoor NTFS"; font.pixelSize: 14; font.bold: true; color: window.nearBlack }
            Row {
                spacing: 8
                Rectangle {
                    width: 10; height: 10; radius: 5
                    anchors.verticalCenter: parent.verticalCenter
                    color: pClient.bKextState ? "#2DB84D" : "#9A9A9A"
                }
                TesText {
                    text: pClient.bKextState ? qsTr("Enabled") : qsTr("Disable")
                    font.pixelSize: 14; font.bold: true; color: window.nearBlack
                }
                TesButton {
                    objectName: "enableButton"
                    dark: false
                    visible: !pClient.bKextState
                    width: 120; height: 20
                    text: qsTr("Enable")
                    onClicked: {
                        pClient.enabledQuorvane()
                        window.close()
                    }
                }
            }
            TesText {
                objectName: "rebootNotice"
                visible: !pClient.bKextState && pClient.bKextReboot
                text: qsTr("需重启电脑以启用功能！")
                color: "#c42b1c"
            }
            TesText {
                width: parent.parent.warningWidth
                text: qsTr("Warning: You will be unable to operate NTFS volumes after uninstall")
                font.pixelSize: 12; font.bold: true; color: window.nearBlack
                wrapMode: Text.WordWrap
            }
            TesButton {
                objectName: "uninstallButton"
                dark: false
                width: 140; height: 20
                text: qsTr("Uninstall...")
                enabled: pClient.bConnectStatus
                opacity: enabled ? 1 : 0.4
                onClicked: dialog_uninstall.open()
            }
            TesText { text: qsTr("Brindlemoor NTFS Menu"); font.pixelSize: 14; font.bold: true; color: window.nearBlack }
            Row {
                spacing: 8
                Rectangle {
                    width: 10; height: 10; radius: 5
                    anchors.verticalCenter: parent.verticalCenter
                    color: pClient.bTrayVisible ? "#2DB84D" : "#9A9A9A"
                }
                TesText {
                    text: pClient.bTrayVisible ? qsTr("Open") : qsTr("Close")
                    font.pixelSize: 14; font.bold: true; color: window.nearBlack
                }
                TesButton {
                    objectName: "trayButton"
                    dark: false
                    width: 120; height: 20
                    text: pClient.bTrayVisible ? qsTr("Close") : qsTr("Open")
                    enabled: pClient.bTrayAvailable
                    opacity: enabled ? 1 : 0.4
                    onClicked: {
                        if (pClient.bTrayVisible)
                            pClient.closeSystemTray()
                        else
                            pClient.openSystemTray()
                    }
                }
            }
            Row {
                spacing: 8
                TesText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Language"); font.pixelSize: 14; font.bold: true; color: window.nearBlack
                }
                TesDropDownButton {
                    id: drop_language
                    objectName: "languageButton"
                    dark: false
                    width: 120; height: 20
                    text: window.languageName(TranslateHelper.current)
                    Repeater {
                        model: window.languages
                        delegate: TesMenuItem {
                            text: modelData.name
                            onClicked: window.chooseLanguage(modelData.code)
                        }
                    }
                }
            }
        }

        Column {
            x: parent.width - 320; y: 12
            spacing: 10
            Image {
                objectName: "menuPreview"
                width: 300; height: 200
                source: window.menuPreview(TesTheme.dark, TranslateHelper.current)
            }
            Row {
                spacing: 8
                TesText { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Appearance:"); color: window.nearBlack }
                Repeater {
                    id: appearance
                    objectName: "appearance"
                    model: [{text: qsTr("System"), mode: TesThemeType.System}, {text: qsTr("Light"), mode: TesThemeType.Light},
                            {text: qsTr("Dark"), mode: TesThemeType.Dark}]
                    delegate: TesRadioButton {
                        objectName: "appearance" + index
                        dark: false
                        text: modelData.text
                        // Checked once, when built; "System" when the mode matches none.
                        Component.onCompleted: {
                            var current = TesTheme.darkMode
                            var known = current === TesThemeType.Light || current === TesThemeType.Dark
                            checked = known ? modelData.mode === current : modelData.mode === TesThemeType.System
                        }
                        clickListener: function() {
                            for (var i = 0; i < appearance.count; ++i)
                                appearance.itemAt(i).checked = i === index
                            TesTheme.darkMode = modelData.mode
                        }
                    }
                }
            }
        }
    }

    // ---- tab 1: updates ----------------------------------------------------------------------

    Column {
        objectName: "updatesPanel"
        visible: window.contentIndex === 1
        x: 20; y: 64
        spacing: 10
        Row {
            spacing: 12
            TesCheckBox {
                id: check_auto_update
                objectName: "autoCheckBox"
                dark: false
                text: qsTr("Check for Updates Auto")
                enabled: pClient.bConnectStatus
                onCheckedChanged: window.save()
            }
            TesButton {
                objectName: "checkUpdateButton"
                dark: false
                // Never narrower than its text.
                width: Math.max(window.checkUpdateWidth(TranslateHelper.current), implicitWidth); height: 20
                text: qsTr("Check for Updates Now...")
                enabled: pClient.bConnectStatus
                onClicked: {
                    pClient.onCheckUpdate()
                    window.close()
                }
            }
        }
        TesCheckBox {
            id: check_collect
            objectName: "collectBox"
            dark: false
            text: qsTr("Collect Analytical Data")
            enabled: pClient.bConnectStatus
            onCheckedChanged: window.save()
        }
        TesText { text: qsTr("Data will be auto collected for improve Brindlemoor NTFS"); color: window.nearBlack }
        TesButton {
            objectName: "uploadButton"
            dark: false
            height: 20
            text: qsTr("Upload analysis data...")
            enabled: pClient.bConnectStatus
            onClicked: {
                pClient.onCollectAnalyticalData()
                window.close()
            }
        }
    }

    // ---- tab 2: notifications ----------------------------------------------------------------

    GridLayout {
        objectName: "remindPanel"
        visible: window.contentIndex === 2
        x: 20; y: 64
        columns: 2
        columnSpacing: 10
        rowSpacing: 8
        TesText { text: qsTr("Notify:"); color: window.nearBlack }
        TesCheckBox {
            id: check_select_all
            objectName: "selectAllBox"
            dark: false
            text: qsTr("Select All")
            enabled: pClient.bConnectStatus
            onCheckedChanged: {
                if (!window.batch && !window.automatic) {
                    window.batch = true
                    check_success.checked = checked
                    check_failure.checked = checked
                    window.batch = false
                }
                window.save()
            }
        }
        Item { width: 1; height: 1 }
        TesCheckBox {
            id: check_success
            objectName: "successBox"
            dark: false
            text: qsTr("Notify Successful Install")
            enabled: pClient.bConnectStatus
            onCheckedChanged: window.notifyChanged()
        }
        Item { width: 1; height: 1 }
        TesCheckBox {
            id: check_failure
            objectName: "failureBox"
            dark: false
            text: qsTr("Notify Install Failure")
            enabled: pClient.bConnectStatus
            onCheckedChanged: window.notifyChanged()
        }
    }
    function notifyChanged() {
        if (!batch) {
            automatic = true
            check_select_all.checked = check_success.checked && check_failure.checked
            automatic = false
        }
        save()
    }

    // Never shown: the choosers carry the service's numbers from its reply to the next save.
    Item {
        visible: false
        PreferenceChooser {
            id: chooser_strategy
            label: qsTr("How to handle bad volumes?")
            texts: [qsTr("Auth Before Install"), qsTr("Directly Install")]
            onCurrentIndexChanged: window.save()
        }
        PreferenceChooser {
            id: chooser_hibernated
            label: qsTr("How to handle hibernated Windows?")
            texts: [qsTr("Ask for Action"), qsTr("Ignore"), qsTr("Force Install"), qsTr("Install in Read-Only Mode")]
            onCurrentIndexChanged: window.save()
        }
        PreferenceChooser {
            id: chooser_report
            label: qsTr("System Report Format:")
            texts: [qsTr("Verbose Mode OFF"), qsTr("Extended (Verbose Mode OFF)")]
            onCurrentIndexChanged: window.save()
        }
    }

    // ---- dialogs -----------------------------------------------------------------------------

    TesContentDialog {
        id: dialog_restart
        objectName: "restartDialog"
        width: 420
        title: qsTr("Friendly Reminder")
        // Wrapped between words, as the dialog's own message would break inside them.
        contentDelegate: Component {
            Item {
                implicitHeight: question.implicitHeight
                TesText {
                    id: question
                    objectName: "restartQuestion"
                    x: 20
                    width: parent.width - 40
                    topPadding: 4
                    bottomPadding: 4
                    wrapMode: Text.WordWrap
                    font: TesTextStyle.Body
                    text: qsTr("This action requires a restart of the program to take effect, is it restarted?")
                }
            }
        }
        negativeText: qsTr("Cancel")
        positiveText: qsTr("OK")
        onPositiveClicked: {
            TranslateHelper.current = window.tempLanguage
            pClient.saveLanguage(window.tempLanguage)
            TesRouter.exit(931)
        }
        onNegativeClicked: window.tempLanguage = TranslateHelper.current
    }

    TesContentDialog {
        id: dialog_uninstall
        objectName: "uninstallDialog"
        width: 480
        title: qsTr("Warn")
        negativeText: qsTr("Cancel")
        positiveText: qsTr("OK")
        contentDelegate: Component {
            Column {
                width: dialog_uninstall.width
                spacing: 10
                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 64; height: 64
                    source: "qrc:/zavclient/res/image/warn.png"
                }
                TesText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width * 0.8
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: qsTr("Are you sure you want to uninstall? This operation will delete all program files and user data")
                    color: TesTheme.dark ? Qt.rgba(1, 153 / 255, 164 / 255, 1) : "#c42b1c"
                }
            }
        }
        onPositiveClicked: pClient.unInstallBrindlemoor()
    }

    TesContentDialog {
        id: dialog_progress
        objectName: "progressDialog"
        width: 400
        title: qsTr("Warm Tips")
        buttonFlags: 0
        contentDelegate: Component {
            Row {
                spacing: 12
                leftPadding: 20
                TesProgressRing { width: 32; height: 32; indeterminate: true }
                TesText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Uninstalling,please wait...")
                }
            }
        }
    }
}
