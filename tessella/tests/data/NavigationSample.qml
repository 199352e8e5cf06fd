// A client-like main window for the navigation screenshot: the volume list with a mounted
// read-only external volume, an unmounted one and an internal one, the selected volume's page
// with its usage doughnut, and the format dialog while it formats.
import QtQuick 2.15
import QtQuick.Window 2.15
import Tessella 1.0

Window {
    id: window
    width: 1100
    height: 880
    visible: true
    color: TesTheme.dark ? "#262C36" : "#FBFBFD"
    property alias navigation: nav
    property alias dialog: dialog

    function record(name, used, total, usedText, totalText) {
        return {volumeName: name, name: name, used: used, total: total, usedText: usedText, totalText: totalText}
    }

    TesObject {
        id: disks
        TesPaneItem {
            objectName: "usb"
            title: "SANDISK NTFS"
            mytip: "64.0GB"
            icontype: "External"
            iconurl: "disk"
            url: Qt.resolvedUrl("UsagePage.qml")
            mounted: true
            readOnly: true
            readOnlyText: "Read-only"
            isMountedColor: "#76F6BD"
            deviceInfo: window.record("SANDISK NTFS", 41.6, 64, "41.6GB", "64.0GB")
            onTap: nav.updatePageDataByItem(url, {deviceInfo: deviceInfo})
        }
        TesPaneItem {
            title: "BACKUP"
            mytip: "1.0 TB"
            icontype: "External"
            iconurl: "disk"
            url: Qt.resolvedUrl("UsagePage.qml")
            isMountedColor: "#DCDCDC"
            deviceInfo: window.record("BACKUP", 0, 1000, "0B", "1.0 TB")
            onTap: nav.updatePageDataByItem(url, {deviceInfo: deviceInfo})
        }
        TesPaneItem {
            title: "Macintosh HD"
            mytip: "494.4GB"
            icontype: "Internal"
            iconurl: "disk"
            url: Qt.resolvedUrl("UsagePage.qml")
            isMountedColor: "#76F6BD"
            deviceInfo: window.record("Macintosh HD", 310, 494.4, "310.0GB", "494.4GB")
            onTap: nav.updatePageDataByItem(url, {deviceInfo: deviceInfo})
        }
    }

    TesNavigationView {
        id: nav
        anchors.fill: parent
        pageMode: TesNavigationViewType.NoStack
        displayMode: TesNavigationViewType.Open
        items: disks
        footerTitle: "BrindlemoorNTFS"
        unmountText: "Eject"
        Component.onCompleted: setCurrentIndex(0)
    }

    TesContentDialog {
        id: dialog
        width: 620
        x: parent.width - width - 20
        y: parent.height - height - 20
        modal: false
        title: "Format SANDISK NTFS"
        message: "All data on the disk will be erased."
        positiveVisible: false
        negativeVisible: false
        formatVisible: true
        formatText: "Complete"
        expanded: true
        detailText: expanded ? "Hide Details" : "Show Details"
        formatUnmount: "Uninstalling disk ..."
        formatingText: "Format in progress, please wait ..."
        formatMount: "Loading disk, please wait ..."
        formatEnd: "Disk loading completed, formatting successful!"
    }

    // The dialog as the volume page drives it, 37 ticks into a format.
    function startFormat() {
        dialog.open()
        dialog.bUnmountDisk = true
        dialog.bStartFormat = true
        dialog.bStartFormat = false
        for (var i = 0; i < 37; ++i)
            dialog.progressTick()
    }
}
