// The client's QML root: restores the theme settings, configures the kit's network client,
// declares the window routes and opens the main window.
import QtQuick 2.15
import Tessella 1.0

Item {
    id: app

    Connections {
        target: TesTheme
        function onDarkModeChanged() { SettingsHelper.saveDarkMode(TesTheme.darkMode) }
    }
    Connections {
        target: TesApp
        function onUseSystemAppBarChanged() { SettingsHelper.saveUseSystemAppBar(TesApp.useSystemAppBar) }
    }
    Connections {
        target: TranslateHelper
        function onCurrentChanged() { SettingsHelper.saveLanguage(TranslateHelper.current) }
    }

    Component.onCompleted: {
        TesNetwork.openLog = false
        // The vendor web service's token goes to the vendor's host and nowhere else.
        TesNetwork.setInterceptor(function(request) {
            var token = pClient.requestToken(request.url)
            if (token !== "")
                request.addHeader("Token", token)
        })
        // The kit's own texts (dialog buttons, title bar) follow the client's language, which the
        // user may have chosen apart from the system's.
        TesApp.init(app, Qt.locale(TranslateHelper.current))
        TesApp.windowIcon = "qrc:/zavclient/res/image/favicon.ico"
        TesApp.useSystemAppBar = SettingsHelper.getUseSystemAppBar()
        TesTheme.darkMode = SettingsHelper.getDarkMode()
        TesTheme.enableAnimation = true
        TesRouter.routes = {
            "/": "qrc:/zavclient/qml/window/MainWindow.qml",
            "/PreferenceSetting": "qrc:/zavclient/qml/window/PreferenceSetting.qml",
            "/introduction": "qrc:/zavclient/qml/window/IntroductionWindow.qml"
        }
        TesRouter.navigate("/")
    }
}
