// The main window's volume list: a header and ten slots for NTFS volumes, then a header and ten
// slots for all other volumes, following every device record the service sends. A volume is
// keyed by its device id and device node, never by its label, and rows are matched by the exact
// device name (disk4s1 is not disk4s10).
pragma Singleton
import QtQuick 2.15
import Tessella 1.0

TesObject {
    id: control
    property var navigationView
    property int ntfsCounts: 0
    property int usbCounts: 0
    readonly property string pageUrl: "qrc:/zavclient/qml/page/T_Home.qml"
    readonly property var ntfsSlots: [item_ntfs1, item_ntfs2, item_ntfs3, item_ntfs4, item_ntfs5, item_ntfs6, item_ntfs7, item_ntfs8, item_ntfs9, item_ntfs10]
    readonly property var otherSlots: [item_disk1, item_disk2, item_disk3, item_disk4, item_disk5, item_disk6, item_disk7, item_disk8, item_disk9, item_disk10]
    // Keys of the volumes in the device list being received (all its parts), null outside one.
    property var listedKeys: null

    component DiskSlot: TesPaneItem {
        id: slot
        visible: false
        title: "Disk"
        mytip: "0 GB"
        icon: TessellaIcons.MusicAlbum
        url: control.pageUrl
        isMountedColor: "#DCDCDC"
        deviceInfo: null
        onTap: {
            if (control.navigationView)
                control.navigationView.updatePageDataByItem(slot.url, {deviceInfo: slot.deviceInfo})
        }
        onUnload: {
            if (slot.deviceInfo)
                pClient.readyUnload(slot.deviceInfo.name)
        }
    }

    TesPaneItemHeader { objectName: "header_ntfs"; title: qsTr("NTFS Disk"); visible: control.ntfsCounts > 0 }
    DiskSlot { id: item_ntfs1; objectName: "item_ntfs1"; iconurl: "qrc:/zavclient/res/image/MoveHardDisk.png" }
    DiskSlot { id: item_ntfs2; objectName: "item_ntfs2"; iconurl: "qrc:/zavclient/res/image/MoveHardDisk.png" }
    DiskSlot { id: item_ntfs3; objectName: "item_ntfs3"; iconurl: "qrc:/zavclient/res/image/MoveHardDisk.png" }
    DiskSlot { id: item_ntfs4; objectName: "item_ntfs4"; iconurl: "qrc:/zavclient/res/image/MoveHardDisk.png" }
    DiskSlot { id: item_ntfs5; objectName: "item_ntfs5"; iconurl: "qrc:/zavclient/res/image/MoveHardDisk.png" }
    DiskSlot { id: item_ntfs6; objectName: "item_ntfs6"; iconurl: "qrc:/zavclient/res/image/MoveHardDisk.png" }
    DiskSlot { id: item_ntfs7; objectName: "item_ntfs7"; iconurl: "qrc:/zavclient/res/image/MoveHardDisk.png" }
    DiskSlot { id: item_ntfs8; objectName: "item_ntfs8"; iconurl: "qrc:/zavclient/res/image/MoveHardDisk.png" }
    DiskSlot { id: item_ntfs9; objectName: "item_ntfs9"; iconurl: "qrc:/zavclient/res/image/MoveHardDisk.png" }
    DiskSlot { id: item_ntfs10; objectName: "item_ntfs10"; iconurl: "qrc:/zavclient/res/image/MoveHardDisk.png" }
    TesPaneItemHeader { objectName: "header_other"; title: qsTr("Other Disk"); visible: control.usbCounts > 0 }
    DiskSlot { id: item_disk1; objectName: "item_disk1"; iconurl: "qrc:/zavclient/res/image/HardDisk.png" }
    DiskSlot { id: item_disk2; objectName: "item_disk2"; iconurl: "qrc:/zavclient/res/image/HardDisk.png" }
    DiskSlot { id: item_disk3; objectName: "item_disk3"; iconurl: "qrc:/zavclient/res/image/HardDisk.png" }
    DiskSlot { id: item_disk4; objectName: "item_disk4"; iconurl: "qrc:/zavclient/res/image/HardDisk.png" }
    DiskSlot { id: item_disk5; objectName: "item_disk5"; iconurl: "qrc:/zavclient/res/image/HardDisk.png" }
    DiskSlot { id: item_disk6; objectName: "item_disk6"; iconurl: "qrc:/zavclient/res/image/HardDisk.png" }
    DiskSlot { id: item_disk7; objectName: "item_disk7"; iconurl: "qrc:/zavclient/res/image/HardDisk.png" }
    DiskSlot { id: item_disk8; objectName: "item_disk8"; iconurl: "qrc:/zavclient/res/image/HardDisk.png" }
    DiskSlot { id: item_disk9; objectName: "item_disk9"; iconurl: "qrc:/zavclient/res/image/HardDisk.png" }
    DiskSlot { id: item_disk10; objectName: "item_disk10"; iconurl: "qrc:/zavclient/res/image/HardDisk.png" }

    property var pClientConnections: Connections {
        target: pClient
        function onSignalUpdateUSBList(data) { control.receive(data) }
        function onSignalUSBListBegin() {
            reconcileTimer.stop()
            if (control.listedKeys === null)
                control.listedKeys = ({})
        }
        function onSignalUSBListEnd() { reconcileTimer.restart() }
    }
    // The service sends a long list in several parts, back to back: the rows are reconciled once
    // no further part followed for a moment.
    property var reconcileTimer: Timer {
        interval: 500
        onTriggered: control.reconcile()
    }

    // ---- records ----------------------------------------------------------------------------

    function receive(data) {
        var record
        try {
            record = JSON.parse(data)
        } catch (error) {
            return
        }
        if (record === null || typeof record !== "object" || Array.isArray(record)) {
            console.error("解析后的数据不是对象: " + data)
            return
        }
        handleUSBUpdate(record)
    }

    function isNtfs(record) {
        return String(record.fileSystem || "").toLowerCase().indexOf("ntfs") >= 0
    }

    function handleUSBUpdate(record) {
        var ntfs = isNtfs(record)
        switch (record.action) {
        case "add":
            if (listedKeys !== null)
                listedKeys[keyOf(record)] = true
            addDevice(record, ntfs)
            break
        case "remove":
            removeDevice(record)
            break
        case "mount":
        case "unmount":
            updateMount(record, ntfs ? ntfsSlots : otherSlots, record.action === "mount", ntfs)
            break
        default:
            console.error("unknow action device: " + record.action)
        }
    }

    // The device name without its folder: "/dev/disk4s1" and "disk4s1" are both "disk4s1".
    function deviceName(name) {
        var text = String(name || "")
        return text.substring(text.lastIndexOf("/") + 1)
    }
    function keyOf(record) {
        return String(record.serialNumber || "") + "\n" + deviceName(record.name)
    }
    function shown(slot) {
        return slot.visible && slot.deviceInfo !== null && slot.deviceInfo !== undefined
    }

    function fill(slot, record) {
        slot.title = record.volumeName || ""
        slot.mytip = record.totalSize || ""
        slot.icontype = record.deviceLocation || ""
        slot.url = pageUrl
        slot.deviceInfo = JSON.parse(JSON.stringify(record))
        slot.visible = true
        slot.isMountedColor = record.isMounted ? "#76F6BD" : "#DCDCDC"
        showMountState(slot, record)
    }
    function showMountState(slot, record) {
        if (record.deviceLocation === "Internal")
            return
        slot.mounted = record.isMounted === true
        slot.readOnly = record.readWrite === true
        slot.readOnlyText = record.readWrite === true ? qsTr("Read-only") : ""
    }

    function addDevice(record, ntfs) {
        var slots = ntfs ? ntfsSlots : otherSlots
        var key = keyOf(record)
        var free = null
        // Every shown slot is compared, not only those before the first free one.
        for (var i = 0; i < slots.length; ++i) {
            if (shown(slots[i])) {
                if (keyOf(slots[i].deviceInfo) === key) {
                    // Listed again (a reconnection): the newer record replaces the row's data,
                    // and the page showing the row follows (the service may have mounted the
                    // volume while the client was away).
                    fill(slots[i], record)
                    refreshShownPage(slots[i])
                    console.info("device already exit: " + record.name)
                    return
                }
            } else if (free === null) {
                free = slots[i]
            }
        }
        if (free === null) {
            console.warn((ntfs ? "NTFS" : "Other") + " volume list full (10 shown), not listed: "
                         + record.name + " " + record.volumeName)
            return
        }
        fill(free, record)
        if (ntfs) {
            ntfsCounts += 1
            console.info("add ntfs device: " + record.name + " " + record.fileSystem)
        } else {
            usbCounts += 1
            console.info("add device: " + record.name + " " + record.fileSystem)
        }
        startPageByDevName(record.name)
    }

    function findByName(slots, name) {
        var wanted = deviceName(name)
        for (var i = 0; i < slots.length; ++i) {
            if (shown(slots[i]) && deviceName(slots[i].deviceInfo.name) === wanted)
                return slots[i]
        }
        return null
    }

    function clearSlot(slot, ntfs) {
        var stored = slot.deviceInfo.name
        console.info((ntfs ? "remove ntfs device: " : "remove device: ") + stored)
        slot.visible = false
        if (ntfs)
            ntfsCounts -= 1
        else
            usbCounts -= 1
        startPageByDevName(stored, true)
        slot.title = ""
        slot.mytip = ""
        slot.url = ""
        slot.deviceInfo = null
        slot.mounted = false
        slot.readOnly = false
        slot.readOnlyText = ""
    }

    function removeDevice(record) {
        var slot = findByName(otherSlots, record.name)
        if (slot) {
            clearSlot(slot, false)
            return
        }
        slot = findByName(ntfsSlots, record.name)
        if (slot)
            clearSlot(slot, true)
    }

    function updateMount(record, slots, mount, ntfs) {
        var slot = findByName(slots, record.name)
        if (!slot)
            return
        slot.deviceInfo = JSON.parse(JSON.stringify(record))
        slot.title = record.volumeName || ""
        slot.mytip = record.totalSize || ""
        slot.icontype = record.deviceLocation || ""
        slot.isMountedColor = mount ? "#76F6BD" : "#DCDCDC"
        showMountState(slot, record)
        // After the selections that earlier records queued, so records keep their order.
        var info = slot.deviceInfo
        Qt.callLater(function() {
            if (!navigationView)
                return
            navigationView.updatePageDataByItem(slot.url, {deviceInfo: info})
            navigationView.startPageByItem(slot)
        })
        console.info((mount ? "mount " : "unmount ") + (ntfs ? "ntfs device: " : "device: ") + record.name)
    }

    // After a complete device list: rows of volumes the service no longer has go.
    function reconcile() {
        var keys = listedKeys
        listedKeys = null
        if (keys === null)
            return
        var lists = [[otherSlots, false], [ntfsSlots, true]]
        for (var l = 0; l < lists.length; ++l) {
            var slots = lists[l][0]
            for (var i = 0; i < slots.length; ++i) {
                if (shown(slots[i]) && !keys[keyOf(slots[i].deviceInfo)])
                    clearSlot(slots[i], lists[l][1])
            }
        }
    }

    // The volume page, when it shows the current row `slot`, shows its present record.
    function refreshShownPage(slot) {
        if (!navigationView || navigationView.getCurrentUrl() !== pageUrl)
            return
        if (navigationView.getItems()[navigationView.getCurrentIndex()] === slot)
            navigationView.updatePageDataByItem(slot.url, {deviceInfo: slot.deviceInfo})
    }

    function show(rows, index) {
        navigationView.curretDevName = rows[index].deviceInfo.name
        if (index === navigationView.getCurrentIndex())
            navigationView.updatePageDataByItem(rows[index].url, {deviceInfo: rows[index].deviceInfo})
        else
            navigationView.startPageByItem(rows[index])
    }

    // Selects the first listed row named `name`, or with `exclude` the first row named otherwise.
    // The view rebuilds its rows later in this turn, so the choice waits for it. A row that is
    // already current (its index taken over from a removed row) still hands the page its record,
    // and with no row left the page shows no volume rather than the one that went.
    function startPageByDevName(name, exclude) {
        Qt.callLater(function() {
            if (!navigationView)
                return
            var rows = navigationView.getItems()
            var listed = null
            for (var i = 0; i < rows.length; ++i) {
                var info = rows[i].deviceInfo
                if (!info)
                    continue
                if (listed === null)
                    listed = i
                if (exclude ? info.name !== name : info.name === name) {
                    show(rows, i)
                    return
                }
            }
            // The removed volume listed again under the same name (a format moved it to the
            // other list): its new row.
            if (exclude && listed !== null) {
                show(rows, listed)
                return
            }
            // Only when no volume is listed at all: the rows may not be rebuilt yet for a volume
            // added in the same turn, whose own selection follows.
            if (exclude && ntfsCounts + usbCounts === 0 && navigationView.getCurrentUrl() === pageUrl) {
                navigationView.curretDevName = ""
                navigationView.setCurrentIndex(-1)
                navigationView.updatePageDataByItem(pageUrl, {deviceInfo: ({})})
            }
        })
    }
}
