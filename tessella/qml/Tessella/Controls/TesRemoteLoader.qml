// Loads a QML file from a URL and shows Loading, Error or Success while it does; the error
// screen's button loads it again. Only qrc:, file: and https: URLs are loaded: QML is code.
import QtQuick 2.15
import Tessella 1.0

TesStatusLayout {
    id: control
    property url source
    property bool lazy: false
    property bool completed: false

    statusMode: TesStatusLayoutType.Loading
    onErrorClicked: reload()
    onSourceChanged: if (completed && !lazy) load(source)
    Component.onCompleted: {
        completed = true
        if (!lazy)
            load(source)
    }

    function allowed(url) {
        var text = String(url)
        return /^(qrc|file|https):/i.test(text)
    }
    function load(url) {
        if (!allowed(url)) {
            loader.source = ""
            statusMode = TesStatusLayoutType.Error
            return
        }
        loader.source = url
    }
    // Loads the source again past any cache, with a time stamp in its query.
    function reload() {
        var text = String(source)
        if (text === "") {
            statusMode = TesStatusLayoutType.Error
            return
        }
        loader.source = ""
        load(text + (text.indexOf("?") < 0 ? "?" : "&") + "_t=" + Date.now())
    }
    function itemLodaer() {
        return loader
    }

    Loader {
        id: loader
        anchors.fill: parent
        asynchronous: true
        onStatusChanged: {
            if (status === Loader.Ready)
                control.statusMode = TesStatusLayoutType.Success
            else if (status === Loader.Error)
                control.statusMode = TesStatusLayoutType.Error
            else if (status === Loader.Loading)
                control.statusMode = TesStatusLayoutType.Loading
        }
    }
}
