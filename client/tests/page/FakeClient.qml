// The volume page's view of the client object: its properties and signals, with every request
// the page makes noted in `calls` as "name(arg,arg)".
import QtQuick 2.15

QtObject {
    property var calls: []
    property bool bKextState: true
    property bool bKextExists: true
    property bool bKextReboot: false
    property string strIconPath: ""
    property bool bSaveLastVisit: false
    property bool bEnableSpotlight: false
    property bool bReadOnlyInstall: false
    property bool bAutoInstall: true
    property bool bHasSavedConfig: false
    property int iFormatResult: 0
    property bool bMountState: false
    signal sendFouceTip()
    signal mountStateResult(bool bMountResult, string mountResult)
    signal formatMountResult(bool bMountFlag, bool bMountResult)
    signal volumeSettingLoaded(string deviceId)

    function note(name, args) {
        var list = calls.slice()
        list.push(name + "(" + Array.prototype.slice.call(args).join(",") + ")")
        calls = list
    }
    function unmountDevice() { note("unmountDevice", arguments) }
    function mountNtfsDevice() { note("mountNtfsDevice", arguments) }
    function formatDisk() { note("formatDisk", arguments) }
    function saveVolumeSetting() { note("saveVolumeSetting", arguments) }
    function initVolumeSetting() { note("initVolumeSetting", arguments) }
    function enabledSpotLight() { note("enabledSpotLight", arguments) }
    function getDeviceIconPath() { note("getDeviceIconPath", arguments) }
    function openRootDir() { note("openRootDir", arguments) }
    function enabledQuorvane() { note("enabledQuorvane", arguments) }

    // The service's settings reply for one device.
    function loadSettings(deviceId, saveLastVisit, spotlight, readOnly, autoInstall, hasSaved) {
        bSaveLastVisit = saveLastVisit
        bEnableSpotlight = spotlight
        bReadOnlyInstall = readOnly
        bAutoInstall = autoInstall
        bHasSavedConfig = hasSaved
        volumeSettingLoaded(deviceId)
    }
}
