import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "NavigationView"
    visible: true
    when: windowShown
    width: 1000
    height: 600

    readonly property url volumePage: Qt.resolvedUrl("data/VolumePage.qml")

    Component {
        id: viewComponent
        Item {
            id: holder
            anchors.fill: parent
            property alias view: nav
            property alias usb: usb
            property alias stick: stick
            property alias internal: internal
            property alias extra: extra
            property var taps: []

            function record(device) {
                return {volumeName: device, name: device.toLowerCase()}
            }

            TesObject {
                id: disks
                TesPaneItem {
                    id: usb
                    title: "USB NTFS"
                    mytip: "64GB"
                    icontype: "External"
                    iconurl: "disk"
                    icon: TessellaIcons.UsbIcon
                    url: testCase.volumePage
                    mounted: true
                    readOnly: true
                    readOnlyText: "Read-only"
                    isMountedColor: "#76F6BD"
                    deviceInfo: holder.record("USB NTFS")
                    onTap: { holder.taps.push("usb"); nav.updatePageDataByItem(url, {deviceInfo: deviceInfo}) }
                }
                TesPaneItemSeparator {}
                TesPaneItem {
                    id: stick
                    title: "Stick"
                    mytip: "16 GB"
                    icontype: "External"
                    icon: TessellaIcons.UsbIcon
                    url: testCase.volumePage
                    mounted: false
                    readOnly: true
                    isMountedColor: "#DCDCDC"
                    deviceInfo: holder.record("Stick")
                    onTap: { holder.taps.push("stick"); nav.updatePageDataByItem(url, {deviceInfo: deviceInfo}) }
                }
                TesPaneItem {
                    id: internal
                    title: "Macintosh HD"
                    mytip: "500GB"
                    icontype: "Internal"
                    icon: TessellaIcons.UsbIcon
                    url: testCase.volumePage
                    isMountedColor: "#76F6BD"
                    deviceInfo: holder.record("Macintosh HD")
                    onTap: { holder.taps.push("internal"); nav.updatePageDataByItem(url, {deviceInfo: deviceInfo}) }
                }
                TesPaneItem {
                    id: extra
                    visible: false
                    title: "Later"
                    url: testCase.volumePage
                    deviceInfo: holder.record("Later")
                    onTap: { holder.taps.push("extra"); nav.updatePageDataByItem(url, {deviceInfo: deviceInfo}) }
                }
            }
            TesObject {
                id: footer
                TesPaneItemSeparator {}
            }

            TesNavigationView {
                id: nav
                anchors.fill: parent
                pageMode: TesNavigationViewType.NoStack
                displayMode: TesNavigationViewType.Open
                items: disks
                footerItems: footer
                unmountText: "Eject"
            }
        }
    }

    function makeView(properties) {
        var holder = createTemporaryObject(viewComponent, testCase, properties || {})
        waitForRendering(holder)
        return holder
    }

    // Descendants, popups included.
    function findAll(item, test, found) {
        found = found || []
        var data = item.data || item.children || []
        for (var i = 0; i < data.length; ++i) {
            var child = data[i]
            if (!child || found.indexOf(child) >= 0)
                continue
            if (test(child))
                found.push(child)
            if (child.data || child.children)
                findAll(child, test, found)
            if (child.contentItem && child.contentItem.parent !== child)
                findAll(child.contentItem, test, found)
        }
        return found
    }
    function rowOf(view, row) {
        return findAll(view, function(c) { return c.row === row && c.fullHeight !== undefined })[0]
    }
    function shown(item) {
        return item.visible && item.width > 0 && item.height > 0
    }
    function page(view) {
        return findAll(view, function(c) { return c.objectName === "volumePage" })
    }
    function badgeOf(rowItem) {
        return findAll(rowItem, function(c) { return c.objectName === "readOnlyBadge" })[0]
    }
    function ejectOf(rowItem) {
        return findAll(rowItem, function(c) { return c instanceof T.AbstractButton && c.iconSource === TessellaIcons.Eject })[0]
    }
    function dotOf(rowItem) {
        return findAll(rowItem, function(c) { return c.width === 9 && c.height === 9 })[0]
    }

    function test_flatList() {
        var holder = makeView()
        var rows = holder.view.getItems()
        // Hidden rows are skipped; the footer separator has its placeholder at the end.
        compare(rows.length, 5)
        compare(rows[0], holder.usb)
        compare(holder.internal._idx, 3)
        verify(rows[4] instanceof TesPaneItemEmpty)
        compare(holder.view.getFootItems().length, 1)
        compare(holder.view.getFootItems()[0]._idx, 4)
        compare(holder.view.getCurrentIndex(), 0)
        compare(holder.taps, [])
        var separator = findAll(holder.view, function(c) { return c.row === rows[1] })[0]
        compare(separator.height, 0)
    }

    function test_rowRendering_data() {
        return [
            {tag: "mounted read-only external", row: "usb", dot: "#76F6BD", badge: true, eject: true},
            {tag: "unmounted", row: "stick", dot: "#DCDCDC", badge: false, eject: false},
            {tag: "internal", row: "internal", dot: "#76F6BD", badge: false, eject: false},
        ]
    }
    function test_rowRendering(data) {
        var holder = makeView()
        var rowItem = rowOf(holder.view, holder[data.row])
        compare(rowItem.height, 46)
        var dot = dotOf(rowItem)
        verify(Qt.colorEqual(dot.color, data.dot))
        // 13 from the row's left edge, clear of the accent bar; 4 above its square's bottom.
        compare(dot.mapToItem(rowItem, 0, 0).x, 13)
        compare(dot.parent.height - (dot.y + dot.height), 4)
        compare(shown(badgeOf(rowItem)), data.badge)
        compare(shown(ejectOf(rowItem)), data.eject)
        var texts = findAll(rowItem, function(c) { return c instanceof Text && shown(c) }).map(function(c) { return c.text })
        verify(texts.indexOf(holder[data.row].title) >= 0)
        verify(texts.indexOf(holder[data.row].mytip) >= 0)
        for (var i = 0; i < texts.length; ++i)
            verify(texts[i] !== "Read-only" || data.badge)
    }

    function test_ejectEmitsUnload() {
        var holder = makeView()
        var unloads = 0
        holder.usb.unload.connect(function() { unloads++ })
        mouseClick(ejectOf(rowOf(holder.view, holder.usb)))
        compare(unloads, 1)
        compare(ejectOf(rowOf(holder.view, holder.usb)).text, "Eject")
    }

    function test_settingsButtonOpensPreferences() {
        var holder = makeView()
        TesRouter.routes = {"/PreferenceSetting": Qt.resolvedUrl("data/PreferenceStub.qml")}
        var settings = findAll(holder.view, function(c) { return c instanceof Image && c.source.toString() === "qrc:/zavclient/res/image/setting.png" })[0]
        compare(settings.status, Image.Ready)
        mouseMove(settings, 20, 20)
        compare(settings.opacity, 0.5)
        mouseClick(settings)
        var opened = TesRouter.windows.filter(function(w) { return w._route === "/PreferenceSetting" })
        compare(opened.length, 1)
        TesRouter.windows.splice(TesRouter.windows.indexOf(opened[0]), 1)
        opened[0].destroy()
        mouseMove(testCase, 900, 500)
        compare(settings.opacity, 1.0)
    }

    function test_badgeSizeFollowsLanguage_data() {
        return [
            {tag: "en_US", language: "en_US", width: 48, height: 11},
            {tag: "zh_CN", language: "zh_CN", width: 22, height: 13},
            {tag: "ja_JP", language: "ja_JP", width: 58, height: 13},
            {tag: "ko_KR", language: "ko_KR", width: 38, height: 13},
            {tag: "ru_RU", language: "ru_RU", width: 88, height: 11},
            {tag: "de_DE", language: "de_DE", width: 48, height: 11},
        ]
    }
    function test_badgeSizeFollowsLanguage(data) {
        var holder = makeView()
        TranslateHelper.current = data.language
        var badge = badgeOf(rowOf(holder.view, holder.usb))
        compare(badge.width, data.width)
        // Taller for Chinese, Japanese and Korean glyphs, around the same centre.
        compare(badge.height, data.height)
        compare(badge.y + badge.height / 2, badge.parent.height / 2 + 6)
        TranslateHelper.current = "en_US"
    }

    // Characters, not UTF-16 units: a 19-character title with emoji keeps whole pairs.
    function test_titleCut_data() {
        return [
            {tag: "18 characters", title: "ABCDEFGHIJKLMNOPQR", shown: "ABCDEFGHIJKLMNOPQR"},
            {tag: "19 characters", title: "ABCDEFGHIJKLMNOPQRS", shown: "ABCDEFGHIJKLMNOPQR...."},
            {tag: "pair at the limit", title: "AAAAAAAAAAAAAAAAA\uD83D\uDCBE", shown: "AAAAAAAAAAAAAAAAA\uD83D\uDCBE"},
            {tag: "pair before the cut", title: "AAAAAAAAAAAAAAAAA\uD83D\uDCBEB", shown: "AAAAAAAAAAAAAAAAA\uD83D\uDCBE...."},
            {tag: "markup stays text", title: "<b>USB</b>", shown: "<b>USB</b>"},
        ]
    }
    function test_titleCut(data) {
        var holder = makeView()
        // The character rule alone: neither badge nor eject button narrows the room.
        holder.usb.mounted = false
        holder.usb.title = data.title
        var rowItem = rowOf(holder.view, holder.usb)
        var title = findAll(rowItem, function(c) { return c instanceof Text && c.font.pixelSize > 0 && c.y === 8 })[0]
        compare(title.text, data.shown)
        compare(title.textFormat, Text.PlainText)
        var tips = findAll(title, function(c) { return c instanceof T.ToolTip })
        compare(tips.length, 1)
        compare(tips[0].text, data.title)
        mouseMove(title, 2, 2)
        compare(tips[0].visible, data.shown !== data.title)
        mouseMove(testCase, 900, 500)
    }

    // Wide letters cut to 18 characters still overrun the row: the title is elided by width 4
    // before the first control on its right, or the row's edge, and hovering shows it whole.
    function test_titleElidedByWidth_data() {
        return [
            {tag: "read-only badge", mounted: true, readOnly: true, bound: "badge"},
            {tag: "eject button", mounted: true, readOnly: false, bound: "eject"},
            {tag: "row edge", mounted: false, readOnly: true, bound: "edge"},
        ]
    }
    function test_titleElidedByWidth(data) {
        var holder = makeView()
        holder.usb.mounted = data.mounted
        holder.usb.readOnly = data.readOnly
        holder.usb.title = "WWWWWWWWWWWWWWWWWWWWWWWW"
        var rowItem = rowOf(holder.view, holder.usb)
        var title = findAll(rowItem, function(c) { return c instanceof Text && c.font.pixelSize > 0 && c.y === 8 })[0]
        var bound = data.bound === "badge" ? badgeOf(rowItem).x : data.bound === "eject" ? ejectOf(rowItem).x : rowItem.width
        verify(title.truncated)
        verify(title.width > 50 && title.x + title.width <= bound - 4, "title " + title.x + "+" + title.width + ", bound " + bound)
        var tip = findAll(title, function(c) { return c instanceof T.ToolTip })[0]
        mouseMove(title, 2, 2)
        compare(tip.visible, true)
        compare(tip.text, "WWWWWWWWWWWWWWWWWWWWWWWW")
        mouseMove(testCase, 900, 500)
    }

    function test_pageLoadedOnceThenUpdated() {
        var holder = makeView()
        holder.view.setCurrentIndex(0)
        compare(holder.taps, ["usb"])
        var pages = page(holder.view)
        compare(pages.length, 1)
        var volume = pages[0]
        compare(volume.initialName, "USB NTFS")
        compare(volume.updates, [])

        mouseClick(rowOf(holder.view, holder.stick), 150, 20)
        compare(holder.view.getCurrentIndex(), 2)
        compare(page(holder.view)[0], volume)
        compare(volume.updates, ["Stick"])
        compare(volume.deviceInfo.volumeName, "Stick")

        // A remount of the shown volume hands the new record to the same page.
        holder.view.updatePageDataByItem(holder.stick.url, {deviceInfo: {volumeName: "Stick", mounted: true}})
        compare(volume.updates, ["Stick", "Stick"])
        compare(page(holder.view)[0], volume)
        compare(holder.stick._ext.url, holder.stick.url)
    }

    function test_selectionKeptByKey() {
        var holder = makeView()
        holder.view.setCurrentIndex(2)
        compare(holder.taps, ["stick"])
        // A row appears before the current one: the current row stays current, nothing is tapped.
        holder.extra.visible = true
        tryVerify(function() { return holder.view.getItems().length === 6 })
        compare(holder.view.getItems()[holder.view.getCurrentIndex()], holder.stick)
        compare(holder.taps, ["stick"])
    }

    function test_removedCurrentRowSelectsAndTapsTheNext() {
        var holder = makeView()
        holder.view.setCurrentIndex(0)
        holder.view.setCurrentIndex(2)
        var volume = page(holder.view)[0]
        compare(volume.updates, ["Stick"])
        holder.stick.visible = false
        tryVerify(function() { return holder.view.getItems().length === 4 })
        compare(holder.view.getCurrentIndex(), 0)
        compare(holder.taps, ["usb", "stick", "usb"])
        // The page shows the new current volume, never the removed one.
        compare(volume.updates, ["Stick", "USB NTFS"])
        compare(volume.deviceInfo.volumeName, "USB NTFS")
    }

    function test_pageWithoutUpdateData() {
        var holder = makeView()
        var plain = Qt.resolvedUrl("data/PlainPage.qml")
        holder.view.setCurrentIndex(1)
        holder.view.updatePageDataByItem(plain, {deviceInfo: {}})
        ignoreWarning("Current page no function provided")
        holder.view.updatePageDataByItem(plain, {deviceInfo: {}})
        compare(holder.view.getCurrentUrl(), plain.toString())
    }

    function test_stackModePush() {
        var holder = makeView()
        var view = holder.view
        view.pageMode = TesNavigationViewType.Stack
        var plain = Qt.resolvedUrl("data/PlainPage.qml")
        view.setCurrentIndex(2)
        view.push(testCase.volumePage, {deviceInfo: {volumeName: "A"}, launchMode: TesPageType.SingleTask})
        compare(view.getCurrentUrl(), testCase.volumePage.toString())
        var volume = page(view).filter(function(p) { return p.initialName === "A" })[0]
        verify(volume)
        view.push(plain)
        compare(view.getCurrentUrl(), plain.toString())
        verify(!view.buttonBack.disabled)
        // A SingleTask page pushed again comes back to the top and takes the new argument.
        view.push(testCase.volumePage, {deviceInfo: {volumeName: "B"}})
        compare(view.getCurrentUrl(), testCase.volumePage.toString())
        compare(volume.updates, ["B"])
        compare(holder.stick._ext.url, plain)
    }

    Component {
        id: expanderComponent
        Item {
            anchors.fill: parent
            property alias view: nav
            property alias group: group
            property alias second: second
            property var taps: []
            TesObject {
                id: rows
                TesPaneItemExpander {
                    id: group
                    title: "Disks"
                    icon: TessellaIcons.UsbIcon
                    TesPaneItem { title: "First"; url: "first"; onTap: taps.push("first") }
                    TesPaneItem { id: second; title: "Second"; url: "second"; onTap: taps.push("second") }
                }
            }
            TesNavigationView {
                id: nav
                anchors.fill: parent
                displayMode: TesNavigationViewType.Compact
                items: rows
            }
        }
    }

    // The narrow pane lists an expander's children in a pop-up beside it.
    function test_compactExpanderPopup() {
        TesTheme.enableAnimation = false
        var holder = createTemporaryObject(expanderComponent, testCase)
        waitForRendering(holder)
        var view = holder.view
        compare(view.getItems().length, 3)
        var expanderRow = findAll(view, function(c) { return c.row === holder.group && c.children_ !== undefined })[0]
        mouseClick(expanderRow)
        compare(holder.group.isExpand, false)
        var popup = findAll(view, function(c) { return c instanceof T.Popup && c.width === 180 })[0]
        tryCompare(popup, "opened", true)
        compare(popup.x, 60)
        compare(popup.height, 76)
        var entry = findAll(popup.contentItem, function(c) { return c instanceof Text && c.text === "Second" })[0]
        mouseClick(entry)
        compare(holder.taps, ["second"])
        compare(view.getCurrentIndex(), holder.second._idx)
        tryCompare(popup, "visible", false)

        // Leaving the narrow pane, a click folds the expander open instead.
        view.displayMode = TesNavigationViewType.Open
        waitForRendering(view)
        mouseClick(expanderRow)
        compare(holder.group.isExpand, true)
        TesTheme.enableAnimation = true
    }

    function test_displayModes_data() {
        return [
            {tag: "auto 800 wide is minimal", mode: TesNavigationViewType.Auto, width: 800, paneShown: false, pageX: 0, menu: true},
            {tag: "auto 801 wide is open", mode: TesNavigationViewType.Auto, width: 801, paneShown: true, pageX: 275, menu: false},
            {tag: "open", mode: TesNavigationViewType.Open, width: 600, paneShown: true, pageX: 275, menu: false},
            {tag: "compact", mode: TesNavigationViewType.Compact, width: 1000, paneShown: true, pageX: 60, menu: false},
            {tag: "minimal", mode: TesNavigationViewType.Minimal, width: 1000, paneShown: false, pageX: 0, menu: true},
        ]
    }
    function test_displayModes(data) {
        var holder = makeView()
        var view = holder.view
        TesTheme.enableAnimation = false
        view.anchors.fill = undefined
        view.width = data.width
        view.height = 600
        view.displayMode = data.mode
        var menu = view.buttonMenu
        compare(menu.width > 0, data.menu)
        var rowItem = rowOf(view, holder.usb)
        var pane = rowItem.parent.parent.parent.parent
        compare(pane.x === 0 && pane.visible, data.paneShown)
        if (data.mode === TesNavigationViewType.Compact)
            compare(pane.width, 60)
        var pageArea = findAll(view, function(c) { return c.objectName === "pageArea" && c.x === data.pageX && c.width === data.width - data.pageX })
        verify(pageArea.length > 0)
        if (data.menu) {
            waitForRendering(view)
            mouseClick(menu)
            compare(pane.x, 0)
            mouseClick(rowOf(view, holder.stick), 150, 20)
            compare(pane.x === 0, false)
        }
        TesTheme.enableAnimation = true
    }

    // The accent bar beside the current row is drawn over the row's opaque fill.
    function test_accentBarShowsOnTheCurrentRow() {
        var holder = makeView()
        holder.view.setCurrentIndex(2)
        var rowItem = rowOf(holder.view, holder.stick)
        var at = rowItem.mapToItem(holder.view, 7, rowItem.height / 2)
        // The bar slides to the row once the view's animations are on.
        var image
        tryVerify(function() {
            image = grabImage(holder.view)
            return Qt.colorEqual(image.pixel(at.x, at.y), TesTheme.primaryColor)
        }, 5000, "pixel " + grabImage(holder.view).pixel(at.x, at.y))
        // Not beside a row that is not current.
        var other = rowOf(holder.view, holder.usb).mapToItem(holder.view, 7, 23)
        verify(!Qt.colorEqual(image.pixel(other.x, other.y), TesTheme.primaryColor))
    }

    // The view as the client has it: rows that show only once a volume comes, a footer of one
    // separator, and a page row in the footer when `footerRow` is set.
    Component {
        id: sparseComponent
        Item {
            anchors.fill: parent
            property alias view: nav
            property alias disk: disk
            property alias about: about
            property bool footerRow: false
            TesObject {
                id: sparseRows
                TesPaneItemHeader { title: "NTFS Disk"; visible: disk.visible }
                TesPaneItem {
                    id: disk
                    visible: false
                    title: "Stick"
                    mytip: "16 GB"
                    icon: TessellaIcons.UsbIcon
                }
            }
            TesObject {
                id: sparseFooter
                TesPaneItemSeparator {}
                TesPaneItem {
                    id: about
                    visible: footerRow
                    isfooter: true
                    title: "About"
                    icon: TessellaIcons.Info
                }
            }
            TesNavigationView {
                id: nav
                anchors.fill: parent
                pageMode: TesNavigationViewType.NoStack
                displayMode: TesNavigationViewType.Open
                items: sparseRows
                footerItems: sparseFooter
                Component.onCompleted: setCurrentIndex(0)
            }
        }
    }

    // The rows of the pane (below the 43-high header bar, above the 66-high footer bar) that
    // hold the accent bar's colour in its column.
    function accentRows(view) {
        var image = grabImage(view)
        var rows = []
        for (var y = 43; y < view.height - 66; ++y) {
            if (Qt.colorEqual(image.pixel(7, y), TesTheme.primaryColor))
                rows.push(y)
        }
        return rows
    }

    // One bar of about 18 pixels (its edges may fall between pixels), inside the row.
    function barOnRow(view, rows, rowItem) {
        var top = rowItem.mapToItem(view, 0, 0).y
        return rows.length >= 17 && rows.length <= 19 && rows[rows.length - 1] - rows[0] === rows.length - 1
                && rows[0] >= top && rows[rows.length - 1] < top + rowItem.height
    }

    // A fresh start without volumes: the only rows are the footer's placeholders, none of them a
    // row to mark.
    function test_noAccentBarWithoutRows() {
        TesTheme.enableAnimation = false
        var holder = createTemporaryObject(sparseComponent, testCase)
        compare(holder.view.getCurrentIndex(), 0)
        compare(accentRows(holder.view), [])
        // A volume coming in gets its row marked once it is current.
        holder.disk.visible = true
        tryVerify(function() { return holder.view.getItems().indexOf(holder.disk) >= 0 })
        holder.view.startPageByItem(holder.disk)
        var row = rowOf(holder.view, holder.disk)
        tryVerify(function() { return barOnRow(holder.view, accentRows(holder.view), row) },
                  5000, JSON.stringify(accentRows(holder.view)))
        TesTheme.enableAnimation = true
    }

    // A click on a footer row marks that row alone, not also the main list's end.
    function test_footerRowHasTheOnlyAccentBar() {
        TesTheme.enableAnimation = false
        var holder = createTemporaryObject(sparseComponent, testCase, {footerRow: true})
        holder.disk.visible = true
        tryVerify(function() { return holder.view.getItems().indexOf(holder.disk) >= 0 })
        holder.view.startPageByItem(holder.disk)
        var about = rowOf(holder.view, holder.about)
        waitForRendering(holder.view)
        mouseClick(about, 150, about.height / 2)
        compare(holder.view.getCurrentFootIndex(), 1)
        var rows = accentRows(holder.view)
        verify(barOnRow(holder.view, rows, about), JSON.stringify(rows))
        TesTheme.enableAnimation = true
    }

    // A row's title keeps clear of its disk picture or glyph, which reach past the icon area.
    function test_titleClearOfPicture_data() {
        return [
            {tag: "disk picture", row: "usb", picture: true},
            {tag: "glyph", row: "stick", picture: false},
        ]
    }
    function test_titleClearOfPicture(data) {
        var holder = makeView()
        var rowItem = rowOf(holder.view, holder[data.row])
        var title = findAll(rowItem, function(c) { return c instanceof Text && c.text === holder[data.row].title })[0]
        // The picture's own item stays hidden: a tinted copy of it is drawn in its place.
        var pictures = findAll(rowItem, function(c) {
            return data.picture ? c instanceof Image && c.sourceSize.width === 64
                                : shown(c) && c.iconSource === TessellaIcons.UsbIcon
        })
        compare(pictures.length, 1)
        var pictureRight = pictures[0].mapToItem(rowItem, pictures[0].width, 0).x
        verify(title.mapToItem(rowItem, 0, 0).x - pictureRight >= 8, "title at " + title.mapToItem(rowItem, 0, 0).x + ", picture ends at " + pictureRight)
    }

    // Back in NoStack mode reloads the page as that entry opened it, with the record noted then.
    function test_backReloadsTheStoredArgument() {
        var holder = makeView()
        var view = holder.view
        view.setCurrentIndex(0)
        view.setCurrentIndex(2)
        verify(!view.buttonBack.disabled)
        holder.usb.deviceInfo = holder.record("Renamed")
        view.buttonBack.clicked()
        compare(view.getCurrentIndex(), 0)
        var pages = page(view)
        compare(pages.length, 1)
        compare(pages[0].initialName, "USB NTFS")
        verify(view.buttonBack.disabled)
    }

    Component {
        id: narrowComponent
        Item {
            anchors.fill: parent
            property alias view: nav
            property alias badged: badged
            TesObject {
                id: narrowRows
                TesPaneItem {
                    id: badged
                    title: "Badged"
                    icon: TessellaIcons.UsbIcon
                    infoBadge: Component { TesBadge { count: 5 } }
                }
            }
            TesNavigationView {
                id: nav
                anchors.fill: parent
                displayMode: TesNavigationViewType.Compact
                items: narrowRows
                autoSuggestBox: Component { TesAutoSuggestBox { autoSuggestBoxReplacement: TessellaIcons.Settings } }
            }
        }
    }

    // The narrow pane: the info badge is a dot, the search box's stand-in shows the box's glyph.
    function test_narrowPaneBadgeAndSearch() {
        var holder = createTemporaryObject(narrowComponent, testCase)
        waitForRendering(holder)
        var view = holder.view
        var badge = findAll(view, function(c) { return c instanceof TesBadge })[0]
        verify(badge)
        verify(badge.isDot)
        var search = findAll(view, function(c) { return c instanceof T.AbstractButton && c.iconSize === 15 && c.visible })[0]
        verify(search)
        compare(search.iconSource, TessellaIcons.Settings)
        // The row's dot and glyph fit into the narrow pane.
        var rowItem = rowOf(view, holder.badged)
        var glyph = findAll(rowItem, function(c) { return c instanceof TesIcon && c.iconSource === TessellaIcons.UsbIcon })[0]
        var dot = dotOf(rowItem)
        verify(dot.mapToItem(rowItem, 0, 0).x >= 0)
        verify(glyph.mapToItem(rowItem, glyph.width, 0).x <= rowItem.width, glyph.mapToItem(rowItem, glyph.width, 0).x)
        // Out of the narrow pane the badge counts again.
        view.displayMode = TesNavigationViewType.Open
        waitForRendering(view)
        verify(!badge.isDot)
    }

    // Inside an expander: every row a full cell (disabled ones too), rows fade in as they unfold,
    // and the expander itself is filled as current while its row is.
    function test_expanderRows() {
        var holder = createTemporaryObject(expanderComponent, testCase)
        var view = holder.view
        view.displayMode = TesNavigationViewType.Open
        holder.second.disabled = true
        var gate = findAll(view, function(c) { return c instanceof Timer && c.interval === 200 })[0]
        tryVerify(function() { return !gate.running })
        var first = rowOf(view, view.getItems()[1])
        var second = rowOf(view, holder.second)
        // It fades in: still transparent the moment it shows (a late frame may end the fade in one
        // step, so the steps between are not waited for).
        var opacityWhenShown = -1
        first.visibleChanged.connect(function() {
            if (first.visible && opacityWhenShown < 0)
                opacityWhenShown = first.opacity
        })
        holder.group.isExpand = true
        tryCompare(first, "opacity", 1)
        compare(opacityWhenShown, 0)
        tryCompare(second, "height", view.cellHeight)

        var expanderRow = findAll(view, function(c) { return c.row === holder.group && c.children_ !== undefined })[0]
        var fill = findAll(expanderRow, function(c) { return c.radius === 4 })[0]
        view.setCurrentIndex(1)
        verify(!Qt.colorEqual(fill.color, TesTheme.itemCheckColor))
        view.setCurrentIndex(0)
        verify(Qt.colorEqual(fill.color, TesTheme.itemCheckColor))
    }
}
