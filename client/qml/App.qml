// The client's QML root: an invisible object that sets up the kit's network client and opens the
// main window.
import QtQuick 2.15
import QtQuick.Window 2.15
import Tessella 1.0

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

    Component.onCompleted: {
        TesNetwork.openLog = false
        // The vendor web service's token goes to the vendor's host and nowhere else.
        TesNetwork.setInterceptor(function(request) {
            var token = pClient.requestToken(request.url)
            if (token !== "")
                request.addHeader("Token", token)
        })
    }
}
