// The page of the selected volume: mount or eject it, open it, switch its settings, see how full
// it is and format it. One page serves every volume; updateData hands it the next one.
import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import Tessella 1.0

TesScrollablePage {
    id: page
    objectName: "volumePage"
    launchMode: TesPageType.SingleTask
    animDisabled: true
    color: TesTheme.dark ? Qt.rgba(185 / 255, 182 / 255, 182 / 255, 1) : Qt.rgba(208 / 255, 208 / 255, 206 / 255, 1)

    property var deviceInfo: ({})

    readonly property bool mounted: !!deviceInfo.isMounted
    readonly property bool startupVolume: deviceInfo.mountPath === "/"
    readonly property bool internalVolume: deviceInfo.deviceLocation === "Internal"
    readonly property bool isNtfs: String(deviceInfo.fileSystem || "").toLowerCase().indexOf("ntfs") !== -1
    readonly property string deviceNode: deviceInfo.name || ""
    readonly property string deviceId: deviceInfo.serialNumber || ""
    // Formatting is refused where the service refuses it: the start-up volume and internal disks.
    readonly property string formatRefusal: startupVolume ? qsTr("The start-up volume cannot be formatted")
                                           : internalVolume ? qsTr("Internal volumes cannot be formatted")
                                           : ""
    // Nothing to show once the last listed volume went.
    readonly property bool hasVolume: deviceNode !== ""
    property bool busy: false
    property bool busyMounting: false
    // The volume a format runs on: while the service replaces its record the page may show
    // another record, or none, for a moment, and the format goes on with this one.
    property string formatDevice: ""
    property string formatName: ""
    readonly property string language: TranslateHelper.current

    statusMode: hasVolume ? TesStatusLayoutType.Success : TesStatusLayoutType.Empty
    emptyItem: Component { Item {} }

    function updateData(data) {
        deviceInfo = data.deviceInfo || {}
        busy = false
        chart.chartData = usageData()
        chart.requestPaint()
        centre.visible = true
        if (!hasVolume)
            return
        pClient.getDeviceIconPath(deviceId, deviceInfo.mountPath || "")
        pClient.initVolumeSetting(deviceId)
    }

    Component.onCompleted: if (deviceId !== "") updateData({deviceInfo: deviceInfo})

    // Free share of the volume, from byte counts that may exceed what a double holds exactly.
    function scaled(value) {
        var digits = String(value || 0).replace(/^0+/, "")
        if (digits === "")
            return 0
        var kept = digits.substring(0, 12)
        return Number(kept) * Math.pow(10, digits.length - kept.length)
    }
    function freePercent(free, total) {
        var t = scaled(total)
        if (t === 0)
            return "0%"
        var p = scaled(free) / t * 100
        return p >= 99.95 ? "100.0%" : p.toFixed(1) + "%"
    }
    function usageData() {
        if (!mounted)
            return {labels: [qsTr("总共:") + (deviceInfo.totalSize || "")],
                    datasets: [{data: [1], backgroundColor: ["rgb(78, 238, 148)"], borderWidth: 0, hoverOffset: 4}]}
        return {labels: [qsTr("Used:") + "  " + (deviceInfo.usedSize || ""), qsTr("Free:") + "  " + (deviceInfo.freeSize || "")],
                datasets: [{data: [scaled(deviceInfo.usedByte), scaled(deviceInfo.freeByte)],
                            backgroundColor: ["rgba(255,15,59,1)", "rgba(0,167,209,1)"],
                            hoverBorderColor: ["rgba(255,15,59,1)", "rgba(0,167,209,1)"],
                            borderColor: TesTheme.dark ? "#B9B6B6" : "#D0D0CE", borderAlign: "inner",
                            borderWidth: 0.5, hoverOffset: 4}]}
    }

    // The value for the UI language from a table by language code, else `fallback`.
    function byLanguage(table, fallback) {
        return table.hasOwnProperty(language) ? table[language] : fallback
    }

    function openVolume() {
        if (startupVolume)
            pClient.openRootDir()
        else
            Qt.openUrlExternally("file://" + encodeURI(deviceInfo.mountPath || "").replace(/#/g, "%23").replace(/\?/g, "%3F"))
    }
    function mountNtfs(force, isFormat) {
        pClient.mountNtfsDevice(isFormat ? formatDevice : deviceNode,
                                isFormat ? formatName : deviceInfo.volumeName || "", readOnlyBox.checked ? 1 : 0,
                                spotlightBox.checked, accessTimeBox.checked, force, isFormat)
    }
    function mountOrEject() {
        busy = true
        busyMounting = !mounted
        if (mounted)
            pClient.unmountDevice(deviceNode, false, false)
        else if (isNtfs)
            mountNtfs(false, false)
        else
            pClient.unmountDevice(deviceNode, true, false)
    }
    // Saves what the boxes show: on a user's click, and once for a volume without saved settings
    // so that the service acts on the defaults shown. Loaded saved values are not sent back.
    function saveSettings() {
        pClient.saveVolumeSetting(deviceId, accessTimeBox.checked, spotlightBox.checked,
                                  readOnlyBox.checked, autoInstallBox.checked)
    }
    function startFormat() {
        formatProgress.formatResult = -1
        pClient.iFormatResult = -1
        formatProgress.bStartFormat = false
        formatProgress.bMountDisk = false
        formatProgress.bEndFormat = false
        formatProgress.formatEnabled = false
        formatProgress.iFormatProgress = 0
        formatProgress.formatting = true
        formatDevice = deviceNode
        formatName = deviceInfo.volumeName || ""
        if (mounted) {
            pClient.unmountDevice(formatDevice, false, true)
        } else {
            pClient.formatDisk(formatDevice)
            formatProgress.bStartFormat = true
        }
        formatProgress.bUnmountDisk = true
        formatProgress.bIndeterminate = true
        formatProgress.open()
    }
    function failFormat(text, duration) {
        formatProgress.formatting = false
        formatProgress.close()
        page.Window.window.showError(text, duration)
    }

    Connections {
        target: pClient
        function onVolumeSettingLoaded(loadedId) {
            // A late reply for a volume shown before is not this one's.
            if (loadedId !== page.deviceId || page.deviceId === "")
                return
            accessTimeBox.checked = pClient.bSaveLastVisit
            spotlightBox.checked = pClient.bEnableSpotlight
            readOnlyBox.checked = pClient.bReadOnlyInstall
            autoInstallBox.checked = pClient.bAutoInstall
            if (pClient.bHasSavedConfig)
                return
            accessTimeBox.checked = deviceInfo.deviceLocation === "External" && !deviceInfo.readWrite
            var spotlight = page.startupVolume || (page.internalVolume && page.mounted)
            if (spotlight !== spotlightBox.checked && page.isNtfs)
                pClient.enabledSpotLight(deviceInfo.mountPath || "", spotlight)
            spotlightBox.checked = spotlight
            page.saveSettings()
        }
        function onStrIconPathChanged() { diskPicture.source = pClient.strIconPath === "" ? "" : "file://" + pClient.strIconPath }
        function onBMountStateChanged() { busyTimer.restart() }
        function onMountStateResult(ok, text) {
            if (ok) page.Window.window.showSuccess(text)
            else page.Window.window.showError(text)
        }
        function onSendFouceTip() { forceDialog.open() }
        function onFormatMountResult(mountFlag, ok) {
            if (!formatProgress.formatting)
                return
            if (!mountFlag) {
                if (!ok) { page.failFormat(qsTr("Failed to unmount disk!"), 5000); return }
                pClient.formatDisk(page.formatDevice)
                formatProgress.bStartFormat = true
                return
            }
            if (!ok) { page.failFormat(qsTr("Failed to mount disk!"), 5000); return }
            formatProgress.bIndeterminate = false
            formatProgress.iFormatProgress = 1
            formatProgress.formatResult = pClient.iFormatResult
            formatProgress.bEndFormat = true
            formatProgress.formatEnabled = true
            formatProgress.formatting = false
            page.Window.window.showSuccess(qsTr("Format successful!"))
        }
        function onIFormatResultChanged() {
            if (!formatProgress.formatting || pClient.iFormatResult === -1)
                return
            if (pClient.iFormatResult !== 0) {
                formatProgress.formatResult = pClient.iFormatResult
                page.failFormat(qsTr("Format failed!"), 2000)
                return
            }
            formatProgress.bMountDisk = true
            page.mountNtfs(false, true)
        }
    }

    // The information area's colour behind the whole page, whatever the status layout paints.
    Rectangle {
        parent: page
        anchors.fill: parent
        z: -1
        color: page.color
    }

    Timer {
        id: busyTimer
        interval: 500
        onTriggered: page.busy = false
    }

    // ---- header ----
    Rectangle {
        width: parent ? parent.width : 0
        height: 53
        color: TesTheme.dark ? Qt.rgba(134 / 255, 137 / 255, 136 / 255, 1) : Qt.rgba(181 / 255, 181 / 255, 175 / 255, 1)
        TesText {
            id: title
            objectName: "pageTitle"
            readonly property string full: page.deviceInfo.volumeName || ""
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: -50
            text: full.length > 18 ? full.substring(0, 18) + "..." : full
            textFormat: Text.PlainText
            font: TesTextStyle.PageTitle
            color: Qt.rgba(1 / 255, 1 / 255, 1 / 255, 1)
            TesTooltip {
                visible: titleHover.containsMouse && title.full.length > 18
                text: title.full
            }
            MouseArea { id: titleHover; anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.NoButton }
        }
        TesMoveArea {
            objectName: "headerMoveArea"
            anchors.fill: parent
        }
    }

    // ---- action bar ----
    Rectangle {
        width: parent ? parent.width : 0
        height: 54
        color: TesTheme.dark ? Qt.rgba(177 / 255, 175 / 255, 175 / 255, 1) : Qt.rgba(199 / 255, 199 / 255, 196 / 255, 1)
        // Pictures of their own sizes over labels on one line, each label placed by language.
        RowLayout {
            height: parent.height
            spacing: 0
            ActionButton {
                id: mountButton
                objectName: "mountButton"
                Layout.leftMargin: 20
                enabled: page.hasVolume && !page.startupVolume && !page.busy
                source: page.mounted ? "qrc:/zavclient/res/image/pop.png" : "qrc:/zavclient/res/image/load.png"
                pictureHeight: page.mounted ? 30 : 32
                pictureTop: page.mounted ? 6 : 3
                label: page.mounted ? qsTr("Eject") : qsTr("Mount")
                labelLeft: page.byLanguage({zh_CN: 11, ja_JP: page.mounted ? -5 : 1, ko_KR: page.mounted ? 6 : 12,
                             ru_RU: page.mounted ? 2 : 0, de_DE: page.mounted ? 2 : 8}, 8)
                labelTop: page.language === "ru_RU" || page.mounted ? -2 : -1
                onClicked: page.mountOrEject()
            }
            ActionButton {
                id: openButton
                objectName: "openButton"
                Layout.leftMargin: 7
                enabled: page.mounted
                source: "qrc:/zavclient/res/image/open_disk.png"
                pictureWidth: 44
                pictureHeight: 38
                label: qsTr("Open")
                labelLeft: page.byLanguage({zh_CN: 11, ja_JP: 13, ko_KR: 12, ru_RU: 2, de_DE: 5}, 9)
                labelTop: -4
                onClicked: page.openVolume()
            }
            ActionButton {
                id: formatButton
                objectName: "formatButton"
                Layout.leftMargin: 10
                enabled: page.formatRefusal === "" && page.deviceNode !== ""
                source: "qrc:/zavclient/res/image/format.png"
                pictureWidth: 40
                pictureHeight: 30
                pictureTop: 2
                label: qsTr("Format")
                labelLeft: page.byLanguage({zh_CN: 5, ja_JP: -7, ko_KR: 10, ru_RU: -6, de_DE: -5}, 4)
                labelTop: 2
                onClicked: { formatDialog.volumeName = page.deviceInfo.volumeName || ""; formatDialog.open() }
            }
            TesText {
                objectName: "formatRefusal"
                Layout.leftMargin: 16
                Layout.alignment: Qt.AlignVCenter
                visible: page.formatRefusal !== ""
                text: page.formatRefusal
                color: Qt.rgba(5 / 255, 5 / 255, 5 / 255, 1)
                font.pixelSize: 12
            }
        }
    }

    // ---- information area ----
    // Three rows that fit the page beside the volume list: picture and details, settings with
    // the usage chart and its legend, the kernel-extension notice.
    Item { width: 1; height: 30 }
    ColumnLayout {
        x: 30
        width: page.width - 40
        spacing: 20
        RowLayout {
            spacing: 16
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                spacing: 0
                Image {
                    id: diskPicture
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 120
                    Layout.preferredHeight: 124
                    sourceSize: Qt.size(240, 240)
                    fillMode: Image.PreserveAspectFit
                }
                Image {
                    objectName: "systemBadge"
                    visible: (page.deviceInfo.OSystem || "") !== ""
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: -35
                    Layout.preferredWidth: 92
                    Layout.preferredHeight: 40
                    sourceSize: Qt.size(120, 120)
                    fillMode: Image.PreserveAspectFit
                    source: page.deviceInfo.OSystem === "Windows" ? "qrc:/zavclient/res/image/Windows.png"
                          : page.deviceInfo.OSystem === "Linux" ? "qrc:/zavclient/res/image/Linux.png"
                          : "qrc:/zavclient/res/image/macOS.png"
                }
            }
            Rectangle {
                Layout.alignment: Qt.AlignVCenter
                Layout.preferredWidth: 345
                Layout.preferredHeight: 118
                radius: 6
                color: TesTheme.dark ? Qt.rgba(163 / 255, 163 / 255, 163 / 255, 1) : Qt.rgba(196 / 255, 196 / 255, 194 / 255, 1)
                GridLayout {
                    anchors.fill: parent
                    anchors.margins: 12
                    columns: 2
                    DetailLabel { text: qsTr("File System:") }
                    DetailValue { objectName: "fileSystemValue"; text: page.deviceInfo.fileSystem || "" }
                    DetailLabel { text: qsTr("Permissions:") }
                    DetailValue {
                        objectName: "permissionsValue"
                        text: !page.mounted ? "-" : page.deviceInfo.readWrite ? qsTr("Read-only") : qsTr("Read-write")
                    }
                    DetailLabel { text: qsTr("Device:") }
                    DetailValue { objectName: "deviceValue"; text: page.deviceNode }
                    DetailLabel { id: pathLabel; objectName: "pathLabel"; text: qsTr("Path:") }
                    // The path, or the progress line, on the label's baseline, within the room
                    // right of the label.
                    Item {
                        id: pathCell
                        readonly property real labelBaseline: pathLabel.y + pathLabel.baselineOffset - y
                        Layout.fillWidth: true
                        Layout.preferredHeight: 18
                        // Anchored by its baseline: a y worked out from its own baseline offset,
                        // which follows the button's geometry, was a binding loop.
                        // Its right padding stands out past the cell, so its text ends where the
                        // other values do; the hover fill keeps its room on both sides.
                        TesTextButton {
                            id: pathButton
                            objectName: "pathButton"
                            anchors.right: parent.right
                            anchors.rightMargin: -rightPadding
                            anchors.baseline: parent.top
                            anchors.baselineOffset: pathCell.labelBaseline
                            width: Math.min(implicitWidth, parent.width + rightPadding)
                            visible: !page.busy
                            // At most 33 characters; a path cut short says so, or it reads
                            // as another, complete path.
                            text: {
                                var path = String(page.deviceInfo.mountPath || "")
                                return path.length > 33 ? path.substring(0, 33) + "…" : path
                            }
                            font.pixelSize: 12
                            onClicked: page.openVolume()
                            // Elided, the text is narrower than its room: centred there, it
                            // would end short of the values.
                            Binding {
                                target: pathButton.contentItem
                                property: "horizontalAlignment"
                                value: Text.AlignRight
                            }
                        }
                        Row {
                            objectName: "progressLine"
                            anchors.right: parent.right
                            y: pathCell.labelBaseline - busyText.baselineOffset
                            spacing: 4
                            visible: page.busy
                            DetailValue { id: busyText; objectName: "progressText"; text: page.busyMounting ? qsTr("Mounting...") : qsTr("Unmounting...") }
                            TesProgressRing { width: 16; height: 16; strokeWidth: 4 }
                        }
                    }
                }
            }
        }
        // The chart and the legend keep their distances per language.
        RowLayout {
            spacing: 0
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                // Beside the chart: a column without its first row starts lower.
                Layout.topMargin: accessTimeBox.visible ? 15 : 40
                spacing: 0
                SettingBox {
                    id: accessTimeBox
                    objectName: "accessTimeBox"
                    text: qsTr("Record file access time")
                    visible: page.deviceInfo.deviceLocation === "External" && !page.deviceInfo.readWrite
                }
                SettingBox {
                    id: spotlightBox
                    objectName: "spotlightBox"
                    Layout.topMargin: accessTimeBox.visible ? 20 : 12
                    text: qsTr("Enable Focused Search")
                    onUserToggled: if (page.isNtfs) pClient.enabledSpotLight(page.deviceInfo.mountPath || "", checked)
                }
                SettingBox {
                    id: readOnlyBox
                    objectName: "readOnlyBox"
                    Layout.topMargin: 17
                    text: qsTr("Install in Read-Only Mode")
                    visible: !page.startupVolume
                    enabled: !page.internalVolume
                }
                SettingBox {
                    id: autoInstallBox
                    objectName: "autoInstallBox"
                    Layout.topMargin: 15
                    text: qsTr("Auto Install")
                    visible: !page.startupVolume
                }
            }
            Item {
                readonly property bool rowsHidden: !accessTimeBox.visible && !readOnlyBox.visible
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 22
                Layout.leftMargin: page.language === "de_DE" ? (accessTimeBox.visible ? -16 : 0)
                                   : page.byLanguage({zh_CN: rowsHidden ? 63 : 37, ja_JP: rowsHidden ? 3 : -10,
                                                      ko_KR: rowsHidden ? 48 : 10, ru_RU: rowsHidden ? -6 : -26},
                                                     rowsHidden ? 2 : -16)
                Layout.preferredWidth: 180
                Layout.preferredHeight: 130
                TesChart {
                    id: chart
                    objectName: "usageChart"
                    anchors.fill: parent
                    chartType: "doughnut"
                    chartData: page.usageData()
                    // The tooltip shows the segment's own label ("Used:  12MB"), without the data
                    // value, and while it shows, the centre text makes way for it. It names the
                    // segment under the pointer and none off the ring; an empty segment has no
                    // area to be under the pointer, though Chart.js finds it on its one angle.
                    chartOptions: ({maintainAspectRatio: false, cutoutPercentage: 58, legend: {display: false},
                                    tooltips: {mode: "point", intersect: true,
                                               filter: function(item, data) { return data.datasets[item.datasetIndex].data[item.index] > 0 },
                                               callbacks: {label: function(item, data) { return data.labels[item.index] }},
                                               custom: function(model) { centre.visible = !(model.opacity > 0) }}})
                    animationDuration: 1
                }
                // At most 18 pixels, and small enough that the widest text it can show keeps 6
                // inside the hole at its corners; its ink, not its line box, is centred there.
                TesText {
                    id: centre
                    objectName: "chartCentre"
                    readonly property real margin: 6
                    readonly property rect widestInk: widest.tightBoundingRect
                    readonly property real fitted: 18 * (chart.holeRadius - margin)
                                                   / Math.sqrt(Math.pow(widestInk.width / 2, 2) + Math.pow(widestInk.height / 2, 2))
                    anchors.centerIn: parent
                    anchors.horizontalCenterOffset: width / 2 - (ink.tightBoundingRect.x + ink.tightBoundingRect.width / 2)
                    anchors.verticalCenterOffset: height / 2 - (baselineOffset + ink.tightBoundingRect.y + ink.tightBoundingRect.height / 2)
                    text: page.mounted ? page.freePercent(page.deviceInfo.freeByte, page.deviceInfo.totalByte) : "100%"
                    font.pixelSize: chart.holeRadius > centre.margin && widestInk.width > 0 ? Math.max(1, Math.min(18, Math.floor(fitted))) : 18
                    font.bold: true
                    color: Qt.rgba(1 / 255, 1 / 255, 1 / 255, 1)
                    TextMetrics { id: widest; font.family: centre.font.family; font.bold: true; font.pixelSize: 18; text: "100.0%" }
                    TextMetrics { id: ink; font: centre.font; text: centre.text }
                }
            }
            // The legend card, in the area's colour.
            Rectangle {
                objectName: "legendCard"
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 40
                Layout.leftMargin: page.byLanguage({ja_JP: 5, ko_KR: 8, ru_RU: -20, de_DE: -12}, 10)
                Layout.preferredWidth: page.byLanguage({ru_RU: 150, de_DE: 150, ko_KR: 130}, 120)
                Layout.preferredHeight: 110
                color: page.color
                ColumnLayout {
                    width: parent.width
                    spacing: 0
                    LegendLine { label: qsTr("Total:"); value: page.deviceInfo.totalSize || ""; valueSize: 14 }
                    LegendLine {
                        objectName: "usedLegend"
                        Layout.topMargin: 24
                        visible: page.mounted
                        dot: Qt.rgba(255 / 255, 15 / 255, 59 / 255, 1)
                        label: qsTr("Used:")
                        value: page.deviceInfo.usedSize || ""
                    }
                    LegendLine {
                        objectName: "freeLegend"
                        Layout.topMargin: 26
                        visible: page.mounted
                        dot: Qt.rgba(0, 167 / 255, 209 / 255, 1)
                        label: qsTr("Free:")
                        value: page.deviceInfo.freeSize || ""
                    }
                }
            }
        }
        RowLayout {
            objectName: "kextNotice"
            Layout.leftMargin: -2
            Layout.topMargin: 10
            Layout.bottomMargin: 20
            visible: !pClient.bKextState && page.isNtfs
            spacing: 8
            Image { Layout.alignment: Qt.AlignTop; source: "qrc:/zavclient/res/image/icon1.png"; Layout.preferredWidth: 30; Layout.preferredHeight: 30; sourceSize: Qt.size(60, 60) }
            ColumnLayout {
                spacing: 10
                TesText {
                    Layout.preferredWidth: 240
                    wrapMode: Text.WordWrap
                    font: TesTextStyle.ItemTitle
                    color: Qt.rgba(5 / 255, 5 / 255, 5 / 255, 1)
                    text: qsTr("NTFS volume is in read-only mode. To enable write permissions, select 'Enable Quorvane'")
                }
                TesLoadingButton {
                    id: kextButton
                    objectName: "kextButton"
                    text: qsTr("Enable Quorvane")
                    Layout.preferredWidth: page.byLanguage({zh_CN: 170, ko_KR: 150}, 180)
                    Layout.preferredHeight: 30
                    disabled: pClient.bKextReboot
                    normalColor: Qt.rgba(151 / 255, 152 / 255, 154 / 255, 1)
                    hoverColor: Qt.rgba(166 / 255, 167 / 255, 169 / 255, 1)
                    disableColor: TesTheme.dark ? Qt.rgba(96 / 255, 96 / 255, 96 / 255, 1) : Qt.rgba(160 / 255, 160 / 255, 160 / 255, 1)
                    newTextColor: Qt.rgba(1 / 255, 1 / 255, 1 / 255, 1)
                    TesShadow { radius: 5; elevation: 8; color: "black"; z: -1 }
                    onClicked: {
                        loading = true
                        if (!pClient.bKextExists) { kextDialog.open(); return }
                        pClient.enabledQuorvane()
                    }
                    Connections { target: pClient; function onBKextStateChanged() { kextTimer.restart() } }
                    Timer { id: kextTimer; interval: 500; onTriggered: kextButton.loading = false }
                }
                TesText {
                    objectName: "rebootNotice"
                    visible: pClient.bKextReboot && !pClient.bKextState
                    text: qsTr("需重启电脑以启用功能！")
                    color: "#c42b1c"
                }
            }
        }
    }

    // ---- pieces ----
    component ActionButton: Item {
        id: action
        property alias source: picture.source
        property alias label: caption.text
        property int pictureWidth: 42
        property int pictureHeight: 32
        property int pictureTop: 0
        property int labelLeft: 8
        property int labelTop: 0
        signal clicked()
        Layout.alignment: Qt.AlignTop
        Layout.preferredWidth: Math.max(pictureWidth, labelLeft + caption.implicitWidth)
        Layout.preferredHeight: 54
        opacity: !enabled ? 0.4 : area.containsMouse ? 0.5 : 1
        Image {
            id: picture
            y: action.pictureTop
            width: action.pictureWidth
            height: action.pictureHeight
            sourceSize: Qt.size(84, 96)
            fillMode: Image.PreserveAspectFit
        }
        TesText {
            id: caption
            x: action.labelLeft
            anchors.top: picture.bottom
            anchors.topMargin: action.labelTop
            font: TesTextStyle.OptionBody
            color: Qt.rgba(1 / 255, 1 / 255, 1 / 255, 1)
        }
        MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: action.clicked() }
    }
    component LegendLine: RowLayout {
        property color dot: "transparent"
        property alias label: legendLabel.text
        property alias value: legendValue.text
        property int valueSize: 12
        spacing: 4
        Rectangle { visible: parent.dot.a > 0; width: 8; height: 8; radius: 4; color: parent.dot }
        TesText { id: legendLabel; font: TesTextStyle.SizeTitle; color: Qt.rgba(5 / 255, 5 / 255, 5 / 255, 1) }
        TesText {
            id: legendValue
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            textFormat: Text.PlainText
            font.pixelSize: parent.valueSize
            font.bold: true
            color: Qt.rgba(5 / 255, 5 / 255, 5 / 255, 1)
        }
    }
    component DetailLabel: TesText { font.pixelSize: 12; color: Qt.rgba(5 / 255, 5 / 255, 5 / 255, 1) }
    component DetailValue: TesText {
        Layout.alignment: Qt.AlignRight
        font.pixelSize: 12
        textFormat: Text.PlainText
        color: Qt.rgba(5 / 255, 5 / 255, 5 / 255, 1)
    }
    component SettingBox: TesCheckBox {
        signal userToggled()
        size: 15
        font: TesTextStyle.ItemTitle
        textColor: Qt.rgba(5 / 255, 5 / 255, 5 / 255, 1)
        opacity: enabled ? 1 : 0.4
        clickListener: function () {
            checked = !checked
            userToggled()
            page.saveSettings()
        }
    }

    // ---- dialogs ----
    TesContentDialog {
        id: forceDialog
        title: qsTr("Tips")
        message: qsTr("Read/write loading of NTFS disk failed, do you want to try forcing loading?")
        negativeText: qsTr("Cancel")
        positiveText: qsTr("Force loading")
        width: 400
        onPositiveClicked: page.mountNtfs(true, false)
    }
    TesContentDialog {
        id: kextDialog
        title: qsTr("Tips")
        message: qsTr("You have not enabled Quorvane Please contact the administrator!")
        negativeText: qsTr("Cancel")
        positiveText: qsTr("OK")
        width: 400
        onPositiveClicked: kextButton.loading = false
        onNegativeClicked: kextButton.loading = false
    }
    TesContentDialog {
        id: formatDialog
        objectName: "formatDialog"
        property string volumeName: ""
        property string fileSystem: "Microsoft NTFS"
        title: qsTr("Format")
        negativeText: qsTr("Cancel")
        positiveText: qsTr("Format")
        width: TranslateHelper.current === "ja_JP" ? 640 : 600
        onPositiveClicked: page.startFormat()
        contentDelegate: Component {
            RowLayout {
                spacing: 16
                Image { source: diskPicture.source; Layout.leftMargin: 20; Layout.preferredWidth: 80; Layout.preferredHeight: 80; Layout.alignment: Qt.AlignTop; fillMode: Image.PreserveAspectFit }
                ColumnLayout {
                    // Long names wrap inside the dialog; the two rows' controls share one left edge,
                    // at least the language's margin after the shorter label.
                    readonly property real controlX: Math.max(fileSystemLabel.implicitWidth + 8,
                                                              nameLabel.implicitWidth + page.byLanguage({zh_CN: 75, ja_JP: 138}, 93))
                    Layout.fillWidth: true
                    Layout.rightMargin: 20
                    Layout.bottomMargin: 16
                    spacing: 6
                    TesText {
                        objectName: "formatQuestion"
                        Layout.fillWidth: true
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        font.bold: true
                        textFormat: Text.PlainText
                        text: qsTr("Are you sure you want to format the disk “%1” ?").arg(formatDialog.volumeName)
                    }
                    TesText { Layout.preferredWidth: 430; Layout.maximumWidth: parent.width; wrapMode: Text.WordWrap; text: qsTr("Formatting a disk will permanently delete all data stored on it but will not affect other volumes on the same disk。") }
                    TesText { Layout.fillWidth: true; wrapMode: Text.WordWrap; text: qsTr("Select a disk file system (format) and enter a name") }
                    RowLayout {
                        spacing: 0
                        TesText { id: fileSystemLabel; Layout.preferredWidth: parent.parent.controlX; text: qsTr("Disk file system (format) :") }
                        TesDropDownButton {
                            objectName: "formatFileSystem"
                            Layout.preferredWidth: 250
                            Layout.preferredHeight: 27
                            text: formatDialog.fileSystem
                            TesMenuItem { text: "Microsoft NTFS"; onClicked: formatDialog.fileSystem = text }
                        }
                    }
                    RowLayout {
                        spacing: 0
                        TesText { id: nameLabel; Layout.preferredWidth: parent.parent.controlX; text: qsTr("Disk Name:") }
                        TesTextBox {
                            objectName: "formatName"
                            Layout.preferredWidth: 250
                            Layout.preferredHeight: 27
                            // The box's own padding is for a taller box: the line keeps inside 27.
                            topPadding: 0
                            bottomPadding: 0
                            readOnly: true
                            text: formatDialog.volumeName
                        }
                    }
                }
            }
        }
    }
    TesContentDialog {
        id: formatProgress
        objectName: "formatProgress"
        property bool formatting: false
        property int iFormatProgress: 0
        property bool bIndeterminate: false
        width: 600
        title: qsTr("Format")
        positiveVisible: false
        negativeVisible: false
        formatVisible: true
        formatText: qsTr("Complete")
        detailText: expanded ? qsTr("Hide Details") : qsTr("Show Details")
        formatUnmount: qsTr("Uninstalling disk ...")
        formatingText: qsTr("Format in progress, please wait ...")
        formatMount: qsTr("Loading disk, please wait ...")
        formatEnd: qsTr("Disk loading completed, formatting successful!")
        onShowDetailClicked: expanded = !expanded
        onFormatDownClicked: {
            bStartFormat = false; bUnmountDisk = false; bMountDisk = false; bEndFormat = false
            formatEnabled = false; currentProgress = 0; addedFirstOfPair = false; expanded = false
        }
        contentDelegate: Component {
            RowLayout {
                spacing: 16
                Image { source: diskPicture.source; Layout.leftMargin: 20; Layout.preferredWidth: 80; Layout.preferredHeight: 80; fillMode: Image.PreserveAspectFit }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.rightMargin: 20
                    // One line inside the dialog: a long name gives way, elided, so the
                    // size after it stays in view.
                    TesText {
                        id: formattingLine
                        objectName: "formattingLine"
                        readonly property string prefix: qsTr("Formatting disk“")
                        readonly property string suffix: "” (" + (page.deviceInfo.totalSize || "") + ")"
                        Layout.fillWidth: true
                        // The dialog's width, not the text's, sets the line's room.
                        Layout.preferredWidth: 0
                        textFormat: Text.PlainText
                        text: prefix + formattingMetrics.elidedText(page.deviceInfo.volumeName || "", Text.ElideRight,
                                                                    width - formattingMetrics.advanceWidth(prefix + suffix)) + suffix
                        FontMetrics { id: formattingMetrics; font: formattingLine.font }
                    }
                    TesText { visible: formatProgress.bEndFormat; text: qsTr("Fully formatted: No errors。") }
                    // At most 480 wide, inside the dialog's margin.
                    TesProgressBar {
                        Layout.fillWidth: true
                        Layout.maximumWidth: 480
                        indeterminate: formatProgress.bIndeterminate
                        value: formatProgress.iFormatProgress
                    }
                }
            }
        }
    }
}
