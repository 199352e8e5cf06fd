// The page of the selected volume in the main window; for now it names the volume.
import QtQuick 2.15
import Tessella 1.0

TesPage {
    id: page
    objectName: "volumePage"
    property var deviceInfo: ({})

    function updateData(data) {
        deviceInfo = data.deviceInfo
    }

    TesText {
        objectName: "volumeName"
        anchors.centerIn: parent
        width: parent.width - 40
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        // The label comes from the device: never read as markup.
        textFormat: Text.PlainText
        text: page.deviceInfo && page.deviceInfo.volumeName ? page.deviceInfo.volumeName : ""
        font: TesTextStyle.Title
    }
}
