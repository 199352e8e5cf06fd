// A page loaded by the remote loader's tests from a file URL.
import QtQuick 2.15

Rectangle {
    objectName: "remotePage"
    width: 160
    height: 50
    color: "#409EFF"
    Text { anchors.centerIn: parent; text: "Loaded from a file"; color: "#FFFFFF" }
}
