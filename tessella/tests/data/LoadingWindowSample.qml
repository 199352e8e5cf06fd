// A small kit window showing its loading overlay, for the window screenshot.
import QtQuick 2.15
import Tessella 1.0

TesWindow {
    width: 480
    height: 240
    title: "Loading"
    autoCenter: false

    TesText {
        x: 20
        y: 20
        text: "格式化 Format"
    }
}
