// The client's QML root: an invisible object that opens the main window.
import QtQuick 2.15
import QtQuick.Window 2.15

QtObject {
    property Window mainWindow: Window {
        objectName: "mainWindow"
        visible: true
        title: pClient.strAppName
        width: 812
        height: 513
        minimumWidth: 812
        minimumHeight: 513
    }
}
