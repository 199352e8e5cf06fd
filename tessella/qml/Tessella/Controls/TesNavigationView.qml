// The left-hand volume list with its header and footer bars, and the host of the page on the
// right: the page is loaded once and then handed each newly selected or remounted volume.
import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtGraphicalEffects 1.15
import Tessella 1.0

Item {
    id: control
    property var items
    property var footerItems
    property int displayMode: TesNavigationViewType.Auto
    property int pageMode: TesNavigationViewType.Stack
    property url logo
    property url footerLogo
    property string footerTitle: ""
    property string unmountText: ""
    property string curretDevName: ""
    property Component autoSuggestBox
    property Component actionItem
    property int topPadding: 0
    property int navCompactWidth: 60
    property int cellHeight: 46
    property int cellWidth: 275
    property bool hideNavAppBar: false
    property color normalColor: TesTheme.dark ? "#333740" : "#272C42"
    property color checkColor: TesTheme.dark ? "#6E7074" : "#555E86"
    property color hoverColor: TesTools.withOpacity(checkColor, 0.3)
    property alias buttonMenu: menuButton
    property alias buttonBack: backButton
    property alias imageLogo: logoImage
    signal logoClicked()

    readonly property color disabledColor: TesTheme.dark ? "#838383" : "#A0A0A0"
    readonly property color glyphColor: "#409EFF"
    readonly property color pictureTint: TesColors.White
    readonly property color paneColor: TesTheme.dark ? "#333740" : "#272C42"
    readonly property int titleLimit: 18
    readonly property color footerTitleColor: "#BCBCBC"
    readonly property color badgeTextColor: "#010101"
    readonly property color alertColor: "#FF4D4F"

    QtObject {
        id: d
        property bool completed: false
        property bool animationGate: false
        property int effectiveMode: !completed || control.displayMode !== TesNavigationViewType.Auto
                                    ? control.displayMode
                                    : (control.width <= 800 ? TesNavigationViewType.Minimal : TesNavigationViewType.Open)
        property bool enableNavigationPanel: false
        property var history: []
        property var flatItems: []
        property var footRows: []
        property var watched: []
        readonly property bool isOpen: effectiveMode === TesNavigationViewType.Open
        readonly property bool isCompact: effectiveMode === TesNavigationViewType.Compact
        readonly property bool isMinimal: effectiveMode === TesNavigationViewType.Minimal
        readonly property bool narrow: isCompact && !enableNavigationPanel
        readonly property bool panelOver: (isCompact || isMinimal) && enableNavigationPanel

        onEffectiveModeChanged: {
            enableNavigationPanel = false
            childList.close()
            if (searchLoader.item)
                searchLoader.item.focus = false
            if (isCompact)
                control.collapseAll()
        }
        onNarrowChanged: control.collapseAll()
    }

    Timer {
        id: gateTimer
        interval: 200
        onTriggered: d.animationGate = true
    }

    Component.onCompleted: {
        d.completed = true
        gateTimer.start()
        rebuild()
    }

    onItemsChanged: scheduleRebuild()
    onFooterItemsChanged: scheduleRebuild()
    Connections {
        target: control.items || null
        ignoreUnknownSignals: true
        function onChildrenChanged() { control.scheduleRebuild() }
    }
    Connections {
        target: control.footerItems || null
        ignoreUnknownSignals: true
        function onChildrenChanged() { control.scheduleRebuild() }
    }

    // ---- rows -------------------------------------------------------------------------------

    function isPaneItem(row) { return row instanceof TesPaneItem }
    function isExpander(row) { return row instanceof TesPaneItemExpander }

    // A title cut to its first characters; a character outside the Basic Multilingual Plane is
    // one character, never half a surrogate pair.
    function characters(text) {
        var result = []
        text = text || ""
        for (var i = 0; i < text.length; ++i) {
            var unit = text.charCodeAt(i)
            var next = i + 1 < text.length ? text.charCodeAt(i + 1) : 0
            if (unit >= 0xD800 && unit <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
                result.push(text.substr(i, 2))
                ++i
            } else {
                result.push(text.charAt(i))
            }
        }
        return result
    }
    function cutTitle(text, limit) {
        var all = characters(text)
        if (all.length <= limit)
            return text || ""
        return all.slice(0, limit).join("") + "...."
    }
    function firstCharacter(text) {
        return characters(text)[0] || ""
    }

    function badgeWidth(language) {
        switch (language) {
        case "zh_CN": return 22
        case "ja_JP": return 58
        case "ko_KR": return 38
        case "ru_RU": return 88
        default: return 48
        }
    }
    // Chinese, Japanese and Korean glyphs at the badge's 9 px stand taller than Latin ones: an
    // 11-high badge cuts them at its edges.
    function badgeHeight(language) {
        return language === "zh_CN" || language === "ja_JP" || language === "ko_KR" ? 13 : 11
    }
    readonly property string language: typeof TranslateHelper === "undefined" || !TranslateHelper ? "" : TranslateHelper.current

    function diskPicture(icontype) {
        var names = {External: "SidebarExternalDisk", Internal: "SidebarInternalDisk", Removable: "SidebarRemovableDisk"}
        if (!names[icontype])
            return ""
        return TesTools.systemFileUrl("/System/Library/CoreServices/CoreTypes.bundle/Contents/Resources/" + names[icontype] + ".icns")
    }

    function scheduleRebuild() {
        if (d.completed)
            Qt.callLater(rebuild)
    }

    function watch(row) {
        if (d.watched.indexOf(row) >= 0 || !row.visibleChanged)
            return
        d.watched.push(row)
        row.visibleChanged.connect(scheduleRebuild)
        if (row.childrenChanged)
            row.childrenChanged.connect(scheduleRebuild)
    }

    // Flattens the rows, keeping the current rows by key. When a current row is gone, the new
    // current row is tapped so that the page never keeps showing a removed volume.
    function rebuild() {
        var currentKey = currentRowKey(nav_list.currentIndex, d.flatItems)
        var footKey = currentRowKey(nav_footer.currentIndex, d.footRows)

        var flat = []
        var children = control.items ? control.items.children : []
        for (var i = 0; i < children.length; ++i) {
            var row = children[i]
            watch(row)
            if (row.visible !== true)
                continue
            row._idx = flat.length
            flat.push(row)
            if (isExpander(row)) {
                for (var j = 0; j < row.children.length; ++j) {
                    var child = row.children[j]
                    watch(child)
                    if (child.visible !== true)
                        continue
                    child._parent = row
                    child._idx = flat.length
                    flat.push(child)
                }
            }
        }
        var foot = []
        var footChildren = control.footerItems ? control.footerItems.children : []
        for (var k = 0; k < footChildren.length; ++k) {
            var footRow = footChildren[k]
            watch(footRow)
            if (footRow.visible !== true)
                continue
            var placeholder = placeholderComponent.createObject(control, {_idx: flat.length})
            footRow._idx = flat.length
            flat.push(placeholder)
            foot.push(footRow)
        }

        var oldFlat = d.flatItems
        d.flatItems = flat
        d.footRows = foot
        for (var p = 0; p < oldFlat.length; ++p) {
            if (oldFlat[p] instanceof TesPaneItemEmpty)
                oldFlat[p].destroy()
        }

        var footIndex = indexOfKey(foot, footKey)
        nav_footer.currentIndex = footIndex
        var index = footIndex >= 0 ? foot[footIndex]._idx : indexOfKey(flat, currentKey)
        if (index >= 0 || (currentKey === "" && footKey === "")) {
            nav_list.currentIndex = index >= 0 ? index : (flat.length > 0 ? 0 : -1)
            return
        }
        // The current row disappeared: the first row takes its place and its page.
        nav_list.currentIndex = flat.length > 0 ? 0 : -1
        if (flat.length > 0 && isPaneItem(flat[0]))
            flat[0].tap()
    }

    function currentRowKey(index, rows) {
        return index >= 0 && index < rows.length && rows[index] ? rows[index].key : ""
    }
    function indexOfKey(rows, key) {
        if (key === "")
            return -1
        for (var i = 0; i < rows.length; ++i) {
            if (rows[i].key === key)
                return i
        }
        return -1
    }

    // ---- interface --------------------------------------------------------------------------

    function getItems() { return d.flatItems }
    function getFootItems() { return d.footRows }
    function getCurrentIndex() { return nav_list.currentIndex }
    function getCurrentFootIndex() { return nav_footer.currentIndex }

    function setCurrentIndex(index) {
        nav_list.currentIndex = index
        nav_footer.currentIndex = -1
        var row = d.flatItems[index]
        if (row && isPaneItem(row))
            row.tap()
    }
    function setFootCurrentIndex(index) {
        nav_list.currentIndex = -1
        nav_footer.currentIndex = index
        var row = d.footRows[index]
        if (row && isPaneItem(row))
            row.tap()
    }

    function getCurrentUrl() {
        if (pageMode === TesNavigationViewType.Stack)
            return stack.currentItem ? stack.currentItem.url : undefined
        if (pageMode === TesNavigationViewType.NoStack)
            return loader.source.toString()
        return undefined
    }

    function startPageByItem(row) {
        var index = indexOfKey(d.flatItems, row ? row.key : "")
        if (index < 0 || index === nav_list.currentIndex)
            return
        setCurrentIndex(index)
        var found = d.flatItems[index]
        if (found._parent && !d.narrow)
            found._parent.isExpand = true
    }
    function startFootPageByItem(row) {
        var index = indexOfKey(d.footRows, row ? row.key : "")
        if (index < 0 || index === nav_footer.currentIndex)
            return
        setFootCurrentIndex(index)
    }

    function collapseAll() {
        for (var i = 0; i < d.flatItems.length; ++i) {
            if (isExpander(d.flatItems[i]))
                d.flatItems[i].isExpand = false
        }
    }

    function currentRow() {
        var row = d.flatItems[nav_list.currentIndex]
        if (row && !(row instanceof TesPaneItemEmpty))
            return row
        return d.footRows[nav_footer.currentIndex] || null
    }

    function record(url, data) {
        var row = currentRow()
        if (!row || !("_ext" in row))
            return
        row._ext = {url: url, argument: data}
        var history = d.history.slice()
        history.push(row)
        d.history = history
    }

    // The page's initial values: the row's properties; those the page does not declare are
    // ignored when it is created.
    function rowProperties(row) {
        var properties = {}
        if (!row)
            return properties
        for (var name in row) {
            if (name !== "objectName" && typeof row[name] !== "function")
                properties[name] = row[name]
        }
        return properties
    }

    function updatePageDataByItem(url, data) {
        var main = d.flatItems[nav_list.currentIndex]
        if (!loader.item || loader.source.toString() !== url.toString()) {
            loader.setSource(url, rowProperties(main instanceof TesPaneItemEmpty ? null : main))
        } else if (typeof loader.item.updateData === "function") {
            loader.item.updateData(data)
        } else {
            console.warn("Current page no function provided")
        }
        record(url, data)
    }

    function push(url, argument) {
        argument = argument || {}
        if (pageMode === TesNavigationViewType.NoStack) {
            var main = d.flatItems[nav_list.currentIndex]
            if (main && main.deviceInfo)
                curretDevName = main.deviceInfo.name || ""
            loader.setSource(url, rowProperties(main instanceof TesPaneItemEmpty ? null : main))
            record(url, argument)
            return
        }
        pushOnStack(url, argument)
    }

    function pushOnStack(url, argument) {
        for (var i = stack.depth - 1; i >= 0; --i) {
            var page = stack.get(i)
            if (!page || page.url !== url.toString())
                continue
            if (page.launchMode === TesPageType.SingleTask) {
                while (stack.currentItem !== page) {
                    stack.pop(StackView.Immediate)
                    dropHistory()
                }
                if (typeof page.updateData === "function")
                    page.updateData(argument)
                return
            }
            if (page.launchMode === TesPageType.SingleTop && stack.currentItem === page)
                return
        }
        var properties = {}
        for (var key in argument)
            properties[key] = argument[key]
        properties.url = url.toString()

        var single = singleInstancePage(url)
        if (single) {
            singleLayer.currentIndex = layerIndexOf(single)
            stack.push(placeholderPage, {url: url.toString(), launchMode: TesPageType.SingleInstance}, StackView.Immediate)
        } else {
            var component = Qt.createComponent(url)
            if (component.status === Component.Error) {
                console.error(component.errorString())
                return
            }
            var created = component.createObject(null, properties)
            if (created && created.launchMode === TesPageType.SingleInstance) {
                created.parent = singleLayer
                singleLayer.currentIndex = singleLayer.children.length - 1
                stack.push(placeholderPage, {url: url.toString(), launchMode: TesPageType.SingleInstance}, StackView.Immediate)
            } else if (created) {
                stack.push(created, {}, StackView.Immediate)
            }
        }
        record(url, argument)
    }

    function singleInstancePage(url) {
        for (var i = 0; i < singleLayer.children.length; ++i) {
            if (singleLayer.children[i].url === url.toString())
                return singleLayer.children[i]
        }
        return null
    }

    function layerIndexOf(page) {
        for (var i = 0; i < singleLayer.children.length; ++i) {
            if (singleLayer.children[i] === page)
                return i
        }
        return -1
    }

    function dropHistory() {
        var history = d.history.slice()
        history.pop()
        d.history = history
    }

    function goBack() {
        if (d.history.length <= 1)
            return
        dropHistory()
        var entry = d.history[d.history.length - 1]
        var index = entry._idx
        nav_list.currentIndex = index
        var footStart = d.flatItems.length - d.footRows.length
        nav_footer.currentIndex = index >= footStart ? index - footStart : -1
        if (pageMode === TesNavigationViewType.Stack) {
            stack.pop(StackView.Immediate)
            if (stack.currentItem && stack.currentItem.launchMode === TesPageType.SingleInstance) {
                var single = singleInstancePage(stack.currentItem.url)
                if (single)
                    singleLayer.currentIndex = layerIndexOf(single)
            }
        } else if (entry._ext) {
            // The page as it was opened from that entry, with the argument noted then.
            loader.setSource(entry._ext.url, entry._ext.argument || {})
        }
    }

    function activate(row, footIndex) {
        if (row.onTapListener) {
            row.onTapListener()
            return
        }
        if (footIndex >= 0) {
            nav_footer.currentIndex = footIndex
            nav_list.currentIndex = row._idx
        } else {
            nav_list.currentIndex = row._idx
            nav_footer.currentIndex = -1
        }
        row.tap()
        if (d.isMinimal || d.isCompact)
            d.enableNavigationPanel = false
    }

    Component {
        id: placeholderComponent
        TesPaneItemEmpty {}
    }
    Component {
        id: placeholderPage
        TesPage { animDisabled: true }
    }

    // ---- header bar -------------------------------------------------------------------------

    Rectangle {
        id: headerBar
        z: 999
        y: control.topPadding
        width: pane.width
        height: control.hideNavAppBar ? 0 : 43
        clip: true
        color: TesTheme.dark ? "#3D5061" : "#2B3656"

        Row {
            height: parent.height
            TesIconButton {
                id: backButton
                visible: false
                width: 30
                height: 30
                iconSource: TessellaIcons.ChromeBack
                iconSize: 13
                disabled: d.history.length <= 1
                anchors.verticalCenter: parent.verticalCenter
                onClicked: control.goBack()
            }
            TesIconButton {
                id: menuButton
                width: d.isMinimal ? 30 : 0
                height: 30
                visible: width > 0
                opacity: d.isMinimal ? 1 : 0
                iconSource: TessellaIcons.GlobalNavButton
                iconSize: 15
                anchors.verticalCenter: parent.verticalCenter
                onClicked: d.enableNavigationPanel = !d.enableNavigationPanel
                Behavior on width {
                    enabled: TesTheme.enableAnimation && d.animationGate
                    NumberAnimation { duration: 167; easing.type: Easing.OutCubic }
                }
                Behavior on opacity {
                    enabled: TesTheme.enableAnimation && d.animationGate
                    NumberAnimation { duration: 83 }
                }
            }
            Image {
                id: logoImage
                width: 42
                height: 48
                source: control.logo
                fillMode: Image.Pad
                horizontalAlignment: Image.AlignLeft
                verticalAlignment: Image.AlignTop
                opacity: 1
                MouseArea {
                    anchors.fill: parent
                    onClicked: control.logoClicked()
                }
            }
        }

        Loader {
            anchors.right: settingsImage.left
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: control.actionItem
        }

        Image {
            id: settingsImage
            width: 40
            height: 48
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.top: parent.top
            anchors.topMargin: 3
            source: "qrc:/zavclient/res/image/setting.png"
            opacity: settingsMouse.containsMouse ? 0.5 : 1.0
            MouseArea {
                id: settingsMouse
                anchors.fill: parent
                hoverEnabled: true
                onClicked: TesRouter.navigate("/PreferenceSetting")
            }
        }
    }

    // ---- page area --------------------------------------------------------------------------

    // Not clipped: a scrolling page starts 48 above the area, its top beside the header bar.
    Item {
        id: pageArea
        objectName: "pageArea"
        anchors.top: headerBar.bottom
        anchors.bottom: parent.bottom
        x: d.isOpen ? control.cellWidth : (d.isCompact ? control.navCompactWidth : 0)
        width: control.width - x
        Behavior on x {
            enabled: TesTheme.enableAnimation && d.animationGate
            NumberAnimation { duration: 167; easing.type: Easing.OutCubic }
        }

        Loader {
            id: loader
            anchors.fill: parent
            visible: control.pageMode === TesNavigationViewType.NoStack
        }
        StackView {
            id: stack
            anchors.fill: parent
            visible: control.pageMode === TesNavigationViewType.Stack
            pushEnter: null
            pushExit: null
            popEnter: null
            popExit: null
            replaceEnter: null
            replaceExit: null
        }
        // Pages of launch mode SingleInstance live here, covering the stack while its top is one.
        StackLayout {
            id: singleLayer
            anchors.fill: parent
            visible: control.pageMode === TesNavigationViewType.Stack && !!stack.currentItem
                     && stack.currentItem.launchMode === TesPageType.SingleInstance
        }

        // While the panel covers the page, the page takes no wheel turns and a click closes it.
        MouseArea {
            anchors.fill: parent
            visible: d.panelOver
            onClicked: d.enableNavigationPanel = false
            onWheel: wheel.accepted = true
        }
    }

    // ---- footer bar -------------------------------------------------------------------------

    Rectangle {
        id: footerBar
        z: 998
        anchors.bottom: parent.bottom
        width: pane.width
        height: 66
        color: TesTheme.dark ? "#2E323B" : "#212539"
        visible: pane.visible

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0
            Item { width: 30; height: 1 }
            Image {
                width: 42
                height: 48
                source: control.footerLogo
                fillMode: Image.PreserveAspectFit
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: control.footerTitle
                textFormat: Text.PlainText
                visible: !d.narrow
                font.pixelSize: 13
                font.bold: true
                color: control.footerTitleColor
                rightPadding: 70
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    // ---- pane -------------------------------------------------------------------------------

    Rectangle {
        id: pane
        z: 997
        anchors.top: headerBar.bottom
        anchors.bottom: footerBar.top
        width: d.isCompact && !d.enableNavigationPanel ? control.navCompactWidth : control.cellWidth
        x: d.isMinimal && !d.enableNavigationPanel ? -width : 0
        visible: !d.isMinimal || d.enableNavigationPanel || x > -width
        color: control.paneColor
        border.width: d.panelOver ? 1 : 0
        border.color: TesTheme.dark ? "#2D2D2D" : "#E2E6EA"
        Behavior on width {
            enabled: TesTheme.enableAnimation && d.animationGate
            NumberAnimation { duration: 167; easing.type: Easing.OutCubic }
        }
        Behavior on x {
            enabled: TesTheme.enableAnimation && d.animationGate
            NumberAnimation { duration: 167; easing.type: Easing.OutCubic }
        }

        TesShadow {
            visible: d.panelOver
            radius: 0
        }

        Item {
            id: searchStrip
            width: parent.width
            height: control.autoSuggestBox ? 38 : 0
            clip: true
            Loader {
                id: searchLoader
                anchors.fill: parent
                anchors.margins: 6
                visible: !d.narrow
                sourceComponent: control.autoSuggestBox
            }
            TesIconButton {
                anchors.centerIn: parent
                visible: d.narrow && control.autoSuggestBox
                iconSize: 15
                // The glyph the box itself names for its stand-in.
                iconSource: searchLoader.item && searchLoader.item.autoSuggestBoxReplacement !== undefined
                            ? searchLoader.item.autoSuggestBoxReplacement : TessellaIcons.Search
                onClicked: d.enableNavigationPanel = !d.enableNavigationPanel
            }
        }

        ListView {
            id: nav_list
            anchors.top: searchStrip.bottom
            anchors.bottom: nav_footer.top
            width: parent.width
            clip: true
            interactive: false
            boundsBehavior: Flickable.StopAtBounds
            currentIndex: -1
            model: d.flatItems
            highlightMoveDuration: TesTheme.enableAnimation && d.animationGate ? 167 : 0
            highlightMoveVelocity: -1
            highlight: CurrentBar { listView: nav_list }
            ScrollBar.vertical: TesScrollBar {}
            delegate: Loader {
                id: rowLoader
                width: nav_list.width
                sourceComponent: modelData instanceof TesPaneItem ? paneRowComponent
                               : modelData instanceof TesPaneItemHeader ? headerRow
                               : modelData instanceof TesPaneItemExpander ? expanderRow
                               : emptyRow
                Binding { target: rowLoader.item; property: "row"; value: modelData; when: rowLoader.item !== null }
                Binding { target: rowLoader.item; property: "rowIndex"; value: index; when: rowLoader.item !== null }
            }
        }

        ListView {
            id: nav_footer
            anchors.bottom: parent.bottom
            width: parent.width
            height: contentHeight
            clip: true
            interactive: false
            currentIndex: -1
            model: d.footRows
            highlightMoveDuration: TesTheme.enableAnimation && d.animationGate ? 150 : 0
            highlightMoveVelocity: -1
            highlight: CurrentBar { listView: nav_footer }
            delegate: Loader {
                id: footLoader
                width: nav_footer.width
                sourceComponent: modelData instanceof TesPaneItem ? paneRowComponent : emptyRow
                Binding { target: footLoader.item; property: "row"; value: modelData; when: footLoader.item !== null }
                Binding { target: footLoader.item; property: "footIndex"; value: index; when: footLoader.item !== null }
            }
        }
    }

    // The accent bar beside the current row of either list. A list draws its highlight beneath
    // its rows (z 1), which are opaque: the bar goes above them so that it shows. A current row
    // without height (a footer row's placeholder, the only row of an empty list) gets no bar:
    // there it would straddle the edge of the row above.
    component CurrentBar: Item {
        id: currentBar
        property ListView listView
        z: 2
        Rectangle {
            x: 6
            width: 3
            height: 18
            radius: 1.5
            color: TesTheme.primaryColor
            anchors.verticalCenter: parent.verticalCenter
            visible: !!currentBar.listView && !!currentBar.listView.currentItem && currentBar.listView.currentItem.height > 0
        }
    }

    Component {
        id: emptyRow
        Item {
            property var row
            property int rowIndex
            property int footIndex
            height: 0
        }
    }

    Component {
        id: headerRow
        Rectangle {
            property var row: ({})
            property int rowIndex
            height: 25.5
            color: TesTheme.dark ? "#2A2E37" : "#212639"
            Text {
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                text: row.title || ""
                textFormat: Text.PlainText
                color: control.pictureTint
                font: TesTextStyle.ItemHeader
            }
        }
    }

    Component {
        id: paneRowComponent
        PaneRow {}
    }

    Component {
        id: expanderRow
        Item {
            id: expander
            property var row: ({})
            property int rowIndex
            readonly property var children_: row.children || []
            readonly property var currentRow: d.flatItems[nav_list.currentIndex]
            height: row.disabled ? control.cellHeight : control.cellHeight / 2
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 2
                anchors.bottomMargin: 2
                anchors.leftMargin: 6
                anchors.rightMargin: 6
                radius: 4
                color: row.disabled ? TesTheme.itemNormalColor
                     : nav_list.currentIndex === expander.rowIndex ? TesTheme.itemCheckColor
                     : expanderMouse.containsMouse ? TesTheme.itemHoverColor : TesTheme.itemNormalColor
            }
            // While folded, the bar says that one of its pages is the current one.
            Rectangle {
                x: 6
                width: 3
                height: 18
                radius: 1.5
                color: TesTheme.primaryColor
                anchors.verticalCenter: parent.verticalCenter
                visible: !expander.row.isExpand && !!expander.currentRow && expander.currentRow._parent === expander.row
                         && !!expander.currentRow.url
            }
            TesIcon {
                x: 3
                width: 40
                height: parent.height
                iconSource: row.icon || 0
                iconSize: 30
                iconColor: row.disabled ? control.disabledColor : control.glyphColor
                visible: row.iconVisible === true
            }
            Text {
                x: 58
                anchors.verticalCenter: parent.verticalCenter
                visible: !(d.narrow && row.iconVisible)
                text: d.narrow ? control.firstCharacter(row.title) : (row.title || "")
                textFormat: Text.PlainText
                font: row.disabled ? TesTextStyle.Body : TesTextStyle.Subtitle
                color: row.disabled ? control.disabledColor
                     : expanderMouse.pressed ? (TesTheme.dark ? TesColors.Grey80 : TesColors.Grey120)
                     : (TesTheme.dark ? TesColors.White : TesColors.Grey220)
            }
            TesIcon {
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                visible: !d.narrow
                iconSource: TessellaIcons.ChevronUp
                iconSize: 30
                rotation: row.isExpand ? 0 : 180
                Behavior on rotation {
                    enabled: TesTheme.enableAnimation && d.animationGate
                    NumberAnimation { duration: 167 }
                }
            }
            // While folded, a red dot tells of a child's unread count.
            Rectangle {
                width: 10
                height: 10
                radius: 5
                color: control.alertColor
                border.width: 1
                border.color: TesColors.White
                anchors.right: parent.right
                anchors.rightMargin: 3
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: -8
                visible: !expander.row.isExpand && control.childHasCount(expander.row)
            }
            MouseArea {
                id: expanderMouse
                anchors.fill: parent
                hoverEnabled: true
                enabled: !row.disabled
                onClicked: {
                    if (d.narrow && expander.children_.length > 0)
                        control.openChildList(expander.row, expander)
                    else
                        expander.row.isExpand = !expander.row.isExpand
                }
            }
        }
    }

    function childHasCount(expander) {
        var children = expander.children || []
        for (var i = 0; i < children.length; ++i) {
            if (children[i].infoBadge && children[i].count !== 0)
                return true
        }
        return false
    }

    // In the narrow pane an expander lists its children in a pop-up beside the pane.
    function openChildList(expander, rowItem) {
        var shown = []
        for (var i = 0; i < expander.children.length; ++i) {
            if (expander.children[i].visible === true)
                shown.push(expander.children[i])
        }
        childList.rows = shown
        var top = rowItem.mapToItem(control, 0, 0).y
        childList.y = Math.max(0, Math.min(top, control.height - childList.height))
        childList.open()
    }

    function chooseChild(child) {
        if (child.onTapListener) {
            child.onTapListener()
        } else {
            child.tap()
            nav_list.currentIndex = child._idx
            nav_footer.currentIndex = -1
            if (d.isMinimal || d.isCompact)
                d.enableNavigationPanel = false
        }
        childList.close()
    }

    Popup {
        id: childList
        property var rows: []
        x: control.navCompactWidth
        width: 180
        height: 38 * Math.max(1, Math.min(8, rows.length))
        padding: 0
        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: TesTheme.enableAnimation ? 83 : 0 }
        }
        background: Rectangle {
            color: control.normalColor
            border.width: 1
            border.color: TesTheme.dark ? "#2D2D2D" : "#E2E6EA"
        }
        contentItem: ListView {
            clip: true
            model: childList.rows
            delegate: Rectangle {
                width: 180
                height: 38
                color: childMouse.containsMouse ? control.hoverColor : control.normalColor
                Text {
                    x: 15
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.title || ""
                    textFormat: Text.PlainText
                    color: control.pictureTint
                    font: TesTextStyle.ItemTitle
                }
                MouseArea {
                    id: childMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: control.chooseChild(modelData)
                }
            }
        }
    }

    // One disk or page row, in the main list or the footer list.
    component PaneRow: Item {
        id: paneRow
        property var row: ({})
        property int rowIndex: -1
        property int footIndex: -1
        readonly property bool footer: footIndex >= 0
        readonly property bool current: footer ? nav_footer.currentIndex === footIndex : nav_list.currentIndex === rowIndex
        // Inside an expander every row is a full cell; elsewhere a disabled or footer row is half.
        readonly property real fullHeight: row._parent ? control.cellHeight
                                         : row.disabled || row.isfooter ? control.cellHeight / 2 : control.cellHeight
        readonly property string shownTitle: d.narrow && !row.iconVisible ? control.firstCharacter(row.title)
                                                                          : control.cutTitle(row.title, control.titleLimit)

        height: row._parent && !row._parent.isExpand ? 0 : fullHeight
        visible: height === fullHeight
        opacity: visible ? 1 : 0
        Behavior on height {
            enabled: TesTheme.enableAnimation && d.animationGate
            NumberAnimation { duration: 167; easing.type: Easing.OutCubic }
        }
        Behavior on opacity {
            enabled: TesTheme.enableAnimation && d.animationGate
            NumberAnimation { duration: 83 }
        }

        Rectangle {
            anchors.fill: parent
            color: paneRow.row.disabled ? TesTheme.itemNormalColor
                 : paneRow.current ? (paneRow.footer ? TesTheme.itemCheckColor : control.checkColor)
                 : rowMouse.containsMouse ? control.hoverColor : control.normalColor
        }

        MouseArea {
            id: rowMouse
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            enabled: !paneRow.row.disabled
            onClicked: {
                if (mouse.button === Qt.RightButton) {
                    if (paneRow.row.menuDelegate) {
                        var menu = paneRow.row.menuDelegate.createObject(paneRow)
                        menu.closed.connect(function() { menu.destroy() })
                        menu.popup()
                    }
                    return
                }
                control.activate(paneRow.row, paneRow.footIndex)
            }
        }

        TesTooltip {
            visible: d.narrow && rowMouse.containsMouse
            delay: 800
            text: paneRow.row.title
        }

        Item {
            id: iconArea
            // The dot and the glyph or picture reach past the area's 40: the narrow pane centres
            // what is drawn, so that nothing is cut at its edge.
            readonly property real drawnWidth: iconSquare.visible
                                               ? iconSquare.x + mountedDot.width + 10 + (paneRow.row.iconurl !== "" ? 32 : iconSquare.width)
                                               : width
            x: d.narrow ? (parent.width - drawnWidth) / 2 : 3
            width: paneRow.row.iconVisible ? 40 : 8
            height: 30
            anchors.verticalCenter: parent.verticalCenter

            Loader {
                anchors.fill: parent
                active: !!paneRow.row.iconDelegate
                sourceComponent: paneRow.row.iconDelegate
            }
            Item {
                id: iconSquare
                visible: !paneRow.row.iconDelegate && paneRow.row.iconVisible
                x: 5
                width: paneRow.row.isfooter ? 15 : 30
                height: width
                anchors.verticalCenter: parent.verticalCenter

                // 13 from the row's left edge in the wide pane, clear of the accent bar, and 4 above
                // the square's bottom; the glyph and the picture keep their place after it.
                Rectangle {
                    id: mountedDot
                    x: 5
                    width: 9
                    height: 9
                    radius: 4.5
                    color: paneRow.row.isMountedColor
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 4
                }
                TesIcon {
                    x: mountedDot.width + 10
                    width: iconSquare.width
                    height: iconSquare.height
                    visible: paneRow.row.iconurl === ""
                    iconSource: paneRow.row.icon
                    iconSize: iconSquare.width
                    iconColor: paneRow.row.disabled ? control.disabledColor : control.glyphColor
                }
                Image {
                    id: diskPicture
                    x: mountedDot.width + 10
                    y: -3
                    width: 32
                    height: 34
                    visible: false
                    asynchronous: true
                    sourceSize: Qt.size(64, 64)
                    source: paneRow.row.iconurl !== "" ? control.diskPicture(paneRow.row.icontype) : ""
                }
                ColorOverlay {
                    anchors.fill: diskPicture
                    source: diskPicture
                    visible: !TesTools.isSoftware() && paneRow.row.iconurl !== "" && diskPicture.status === Image.Ready
                    color: control.pictureTint
                    opacity: 0.95
                    cached: true
                }
                // The software scene graph runs no shader effects: there a canvas tints the picture.
                Loader {
                    anchors.fill: diskPicture
                    active: TesTools.isSoftware() && paneRow.row.iconurl !== "" && diskPicture.status === Image.Ready
                    sourceComponent: Canvas {
                        id: tinted
                        readonly property url picture: diskPicture.source
                        opacity: 0.95
                        Component.onCompleted: loadImage(picture)
                        onPictureChanged: loadImage(picture)
                        onImageLoaded: requestPaint()
                        onPaint: {
                            var context = getContext("2d")
                            context.reset()
                            if (!isImageLoaded(picture))
                                return
                            context.drawImage(picture, 0, 0, width, height)
                            context.globalCompositeOperation = "source-in"
                            context.fillStyle = control.pictureTint
                            context.fillRect(0, 0, width, height)
                        }
                    }
                }
            }
        }

        Text {
            id: titleText
            // 55 right of the icon area's left edge, and at least 8 clear of the glyph or disk
            // picture, which reach past the area.
            x: iconArea.x + (iconSquare.visible ? Math.max(55, iconArea.drawnWidth + 8) : 55)
            y: paneRow.height === control.cellHeight ? 8 : (paneRow.height - height) / 2
            // Wide letters fill the room before the character limit does: the title ends 4
            // before the first control on its right, or the row's edge, with an ellipsis.
            readonly property real roomEnd: readOnlyBadge.visible ? readOnlyBadge.x
                                          : ejectButton.visible ? ejectButton.x
                                          : infoBadgeLoader.item ? infoBadgeLoader.x
                                          : paneRow.width
            width: d.narrow ? implicitWidth : Math.max(0, Math.min(implicitWidth, roomEnd - 4 - x))
            visible: !(d.narrow && paneRow.row.iconVisible)
            text: paneRow.shownTitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: control.pictureTint
            font: TesTextStyle.ItemTitle
            MouseArea {
                id: titleMouse
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.NoButton
            }
            TesTooltip {
                visible: titleMouse.containsMouse && (paneRow.shownTitle !== paneRow.row.title || titleText.truncated) && !d.narrow
                text: paneRow.row.title
            }
        }
        Text {
            id: tipText
            x: titleText.x
            y: 22
            width: Math.max(0, readOnlyBadge.x - x - 4)
            visible: paneRow.height === control.cellHeight && !(d.narrow && paneRow.row.iconVisible)
            text: d.narrow ? control.firstCharacter(paneRow.row.mytip) : paneRow.row.mytip
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: control.pictureTint
            font: TesTextStyle.ItemTip
        }

        Loader {
            id: editLoader
            active: paneRow.row.showEdit && !d.isCompact && !!paneRow.row.editDelegate
            anchors.fill: titleText
            sourceComponent: paneRow.row.editDelegate
            onLoaded: item.forceActiveFocus()
            Connections {
                target: editLoader.item
                ignoreUnknownSignals: true
                function onCommit(text) {
                    paneRow.row.title = text
                    paneRow.row.showEdit = false
                }
                function onActiveFocusChanged() {
                    if (editLoader.item && !editLoader.item.activeFocus)
                        paneRow.row.showEdit = false
                }
            }
        }

        Rectangle {
            id: readOnlyBadge
            objectName: "readOnlyBadge"
            visible: paneRow.row.readOnly && paneRow.row.mounted
            width: control.badgeWidth(control.language)
            height: control.badgeHeight(control.language)
            radius: 2
            color: control.pictureTint
            x: parent.width - 38 - width
            y: parent.height / 2 + 6 - height / 2
            Text {
                anchors.centerIn: parent
                text: paneRow.row.readOnlyText
                textFormat: Text.PlainText
                font.pixelSize: 9
                color: control.badgeTextColor
            }
        }

        TesIconButton {
            id: ejectButton
            visible: paneRow.row.mounted
            width: 30
            height: 30
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconSource: TessellaIcons.Eject
            iconSize: 12
            iconColor: control.pictureTint
            text: control.unmountText
            onClicked: paneRow.row.unload()
        }

        Loader {
            id: infoBadgeLoader
            anchors.right: parent.right
            anchors.rightMargin: d.narrow ? 3 : 10
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: d.narrow ? -8 : 0
            sourceComponent: paneRow.row.infoBadge
            // The narrow pane has no room for a count: the badge shrinks to its dot there.
            onLoaded: {
                if (item.isDot === undefined)
                    return
                var ownDot = item.isDot
                item.isDot = Qt.binding(function() { return ownDot || d.narrow })
            }
        }
    }
}
