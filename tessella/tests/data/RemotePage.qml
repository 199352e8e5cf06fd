// A page loaded by the remote loader's tests from a file URL.
import QtQuick 2.15

Rectangle {
    objectName: "remotePage"
    width: 100
    height: 50
}
