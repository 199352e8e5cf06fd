// A page under the navigation view's page contract: it declares deviceInfo and updateData.
import QtQuick 2.15
import Tessella 1.0

TesPage {
    objectName: "volumePage"
    property var deviceInfo: ({})
    property var updates: []
    property var initialName: deviceInfo ? deviceInfo.volumeName : undefined
    function updateData(data) {
        var seen = updates.slice()
        seen.push(data.deviceInfo.volumeName)
        updates = seen
        deviceInfo = data.deviceInfo
    }
}
