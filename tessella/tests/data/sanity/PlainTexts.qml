// Texts that bypass translation, and a log line.
import QtQuick 2.15

Item {
    id: control
    property string errorButtonText: "Reload"
    Text { text: "Loading" }
    Component.onCompleted: console.log("ready")
}
