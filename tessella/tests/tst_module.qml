import QtQuick 2.15
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "Module"

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, {target: target, signalName: signalName})
    }

    function test_rootContextObjects() {
        var objects = [TesApp, TesColors, TesTheme, TesTools, TesTextStyle, TesEventBus, TesNetwork]
        for (var i = 0; i < objects.length; ++i)
            verify(objects[i] !== undefined && objects[i] !== null, "object " + i)
        // The runner set its own TesNetwork before the import; the kit's object replaced it.
        verify(TesNetwork.objectName !== "hostTesNetwork")
        compare(TesNetwork.timeout, 5000)
        compare(TesNetwork.retry, 3)
        verify(Qt.colorEqual(TesColors.Blue.normal, "#0078d4"))
        verify(TesTools.isMacos())
    }

    property int destroyedItems: 0

    Component {
        id: itemComponent
        Item { Component.onDestruction: testCase.destroyedItems++ }
    }

    // The tools as QML calls them: colour strings, no-argument and null arguments.
    function test_toolsFromQml() {
        var colour = TesTools.withOpacity("#ff0000", 0.5)
        compare(Math.round(colour.a * 255), 128)
        compare(colour.r, 1)
        compare(TesTools.uuid().length, 32)
        compare(TesTools.toBase64("Tessella"), "VGVzc2VsbGE=")
        var item = itemComponent.createObject(testCase)
        TesTools.deleteLater(null)
        TesTools.deleteLater(item)
        tryCompare(testCase, "destroyedItems", 1)
    }

    function test_enumHolders_data() {
        return [
            {tag: "TessellaIcons", value: TessellaIcons.GlobalNavButton, expected: 0xE700},
            {tag: "TessellaIcons added glyph", value: TessellaIcons.SettingIcon, expected: 0xF486},
            {tag: "TesThemeType", value: TesThemeType.Dark, expected: 2},
            {tag: "TesPageType", value: TesPageType.SingleInstance, expected: 4},
            {tag: "TesWindowType", value: TesWindowType.SingleInstance, expected: 2},
            {tag: "TesTreeViewType", value: TesTreeViewType.Multiple, expected: 2},
            {tag: "TesStatusLayoutType", value: TesStatusLayoutType.Success, expected: 4},
            {tag: "TesContentDialogType", value: TesContentDialogType.PositiveButton, expected: 4},
            {tag: "TesTimePickerType", value: TesTimePickerType.HH, expected: 1},
            {tag: "TesCalendarViewType", value: TesCalendarViewType.Decade, expected: 2},
            {tag: "TesTabViewType", value: TesTabViewType.OnHover, expected: 2},
            {tag: "TesNavigationViewType", value: TesNavigationViewType.Auto, expected: 4},
            {tag: "TesTimelineType", value: TesTimelineType.Alternate, expected: 2},
            {tag: "TesViewModelType", value: TesViewModelType.Application, expected: 1},
            {tag: "TesNetworkType", value: TesNetworkType.FirstCacheThenRequest, expected: 4},
        ]
    }

    function test_enumHolders(data) {
        compare(data.value, data.expected)
        var created = null
        var message = ""
        var type = data.tag.split(" ")[0]
        try {
            created = Qt.createQmlObject("import Tessella 1.0; " + type + " {}", testCase)
        } catch (e) {
            message = e.qmlErrors[0].message
        }
        compare(created, null)
        verify(message.indexOf("Access to enums & flags only") >= 0, message)
    }

    Component {
        id: treeModelComponent
        TesTreeModel {}
    }

    // The tree model hands its nodes to QML; QML cannot make one itself.
    function test_treeNodesReachQml() {
        var model = createTemporaryObject(treeModelComponent, testCase)
        model.setDataSource([{title: "A", key: "a", children: [{title: "B", key: "b"}]}])
        var node = model.getNode(1)
        verify(node !== null)
        compare(node.title, "B")
        compare(node.depth, 1)
        verify(model.getNode(0).hasChildren())
        var message = ""
        try {
            Qt.createQmlObject("import Tessella 1.0; TesNode {}", testCase)
        } catch (e) {
            message = e.qmlErrors[0].message
        }
        verify(message.indexOf("TesNode is created by TesTreeModel") >= 0, message)
    }

    function test_glyphNamesUsedByTheControls() {
        var names = ["AcceptMedium", "Add", "Brightness", "Calendar", "Cancel", "CaretDownSolid8",
                     "CaretLeftSolid8", "CaretRightSolid8", "CaretUpSolid8", "CheckboxIndeterminate",
                     "CheckMark", "ChevronDown", "ChevronDownSmall", "ChevronRight", "ChevronRightMed",
                     "ChevronUp", "ChromeBack", "ChromeClose", "ChromeMaximize", "ChromeMinimize",
                     "ChromeRestore", "Click", "CompletedSolid", "Contact", "Copy", "EditMirrored", "Eject",
                     "FavoriteStar", "FavoriteStarFill", "FlickDown", "FlickUp", "FullCircleMask",
                     "GlobalNavButton", "Headphone", "InfoSolid", "MusicAlbum", "Pinned", "QuietHours",
                     "RevealPasswordMedium", "Search", "SettingIcon", "Settings", "StatusErrorFull", "Sync"]
        for (var i = 0; i < names.length; ++i)
            verify(TessellaIcons[names[i]] >= 0xE700, names[i])
        compare(TessellaIcons.Eject, 0xF847)
        compare(TessellaIcons.MusicAlbum, 0xE93C)
    }

    function test_iconData() {
        var all = TesApp.iconData()
        compare(all.length, 1403)
        compare(all[0].name, "GlobalNavButton")
        compare(all[0].icon, 59136)
        compare(all[1402].name, "ClickedOutLoudSolidBold")
        compare(TesApp.iconData("Chevron").length, 16)
        compare(TesApp.iconData("chevron").length, 0)
        var settings = TesApp.iconData("Setting")
        verify(settings.length > 0)
        for (var i = 0; i < settings.length; ++i)
            verify(settings[i].name !== "SettingIcon")
    }

    function test_appProperties() {
        compare(TesApp.launcher, null)
        var appBar = spy(TesApp, "useSystemAppBarChanged")
        var icon = spy(TesApp, "windowIconChanged")
        var launcher = spy(TesApp, "launcherChanged")
        var locale = spy(TesApp, "localeChanged")

        TesApp.useSystemAppBar = false
        TesApp.windowIcon = ""
        compare(appBar.count, 0)
        compare(icon.count, 0)
        TesApp.useSystemAppBar = true
        TesApp.useSystemAppBar = true
        TesApp.windowIcon = "qrc:/icon.png"
        TesApp.windowIcon = "qrc:/icon.png"
        compare(appBar.count, 1)
        compare(icon.count, 1)

        TesApp.init(testCase)
        TesApp.init(testCase)
        compare(launcher.count, 2)
        compare(locale.count, 0)
        compare(TesApp.launcher, testCase)

        TesApp.useSystemAppBar = false
        TesApp.windowIcon = ""
    }
}
