// Controls built on pages, dialogs and windows: the content page's header and status, the
// remote loader's schemes and reload, the shortcut picker's recording, and the window dialog.
import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "Hosted"
    width: 600
    height: 500
    visible: true
    when: windowShown

    Component {
        id: contentPage
        TesContentPage {
            width: 400
            height: 300
            title: "Volumes"
            iconSource: TessellaIcons.Eject
            TesText { objectName: "pageContent"; text: "inside" }
        }
    }
    Component { id: remoteLoader; TesRemoteLoader { width: 300; height: 200 } }
    Component { id: shortcutPicker; TesShortcutPicker {} }
    Component {
        id: windowDialog
        TesWindowDialog {
            width: 300
            height: 200
            contentDelegate: Component { Rectangle { objectName: "dialogContent"; color: TesTheme.primaryColor } }
        }
    }
    Component { id: spy; SignalSpy {} }

    function init() {
        TesTheme.enableAnimation = false
    }
    function cleanup() {
        TesTheme.enableAnimation = true
    }
    function make(component, properties) {
        var item = createTemporaryObject(component, testCase, properties || {})
        verify(item)
        return item
    }
    function spyOn(target, signalName) {
        return createTemporaryObject(spy, testCase, {target: target, signalName: signalName})
    }
    function findItem(root, test) {
        if (!root)
            return null
        for (var i = 0; i < root.children.length; ++i) {
            var child = root.children[i]
            if (test(child))
                return child
            var found = findItem(child, test)
            if (found)
                return found
        }
        return null
    }

    function test_contentPageHeaderAndStatus() {
        var page = make(contentPage)
        waitForRendering(page)
        var title = findItem(page, function (item) { return item.text === "Volumes" })
        verify(title)
        compare(title.x, page.iconPadding)
        compare(title.font.pixelSize, TesTextStyle.Title.pixelSize)
        var inside = findChild(page, "pageContent")
        verify(inside && inside.visible)
        var errors = spyOn(page, "errorClicked")
        page.statusMode = TesStatusLayoutType.Error
        var retry = null
        tryVerify(function () { retry = findItem(page, function (item) { return item.text === page.errorButtonText && item.clicked !== undefined }); return retry !== null })
        mouseClick(retry)
        compare(errors.count, 1)
    }

    function test_remoteLoaderSchemes_data() {
        return [
            {tag: "file", source: Qt.resolvedUrl("data/RemotePage.qml"), status: TesStatusLayoutType.Success},
            {tag: "qrc", source: "qrc:/qt/qml/Tessella/Controls/TesDivider.qml", status: TesStatusLayoutType.Success},
            {tag: "http refused", source: "http://127.0.0.1:9/Page.qml", status: TesStatusLayoutType.Error, refused: true},
            {tag: "data refused", source: "data:text/plain,Item{}", status: TesStatusLayoutType.Error, refused: true},
            {tag: "missing file", source: Qt.resolvedUrl("data/NoSuchPage.qml"), status: TesStatusLayoutType.Error},
        ]
    }
    function test_remoteLoaderSchemes(data) {
        var loader = make(remoteLoader, {source: data.source})
        tryCompare(loader, "statusMode", data.status, 20000)
        if (data.status === TesStatusLayoutType.Success)
            verify(loader.itemLodaer().item)
        else
            verify(!loader.itemLodaer().item)
        // A refused URL is never handed to the engine.
        compare(String(loader.itemLodaer().source) === "", data.refused === true)
    }

    function test_remoteLoaderLazyAndReload() {
        var loader = make(remoteLoader, {lazy: true, source: Qt.resolvedUrl("data/RemotePage.qml")})
        wait(50)
        compare(loader.statusMode, TesStatusLayoutType.Loading)
        compare(String(loader.itemLodaer().source), "")
        loader.reload()
        tryCompare(loader, "statusMode", TesStatusLayoutType.Success, 20000)
        verify(String(loader.itemLodaer().source).indexOf("?_t=") > 0)
        compare(loader.itemLodaer().item.objectName, "remotePage")
    }

    function test_shortcutPickerRecordsResetsAndSaves() {
        var picker = make(shortcutPicker)
        waitForRendering(picker)
        var accepted = spyOn(picker, "accepted")
        compare(picker.text, "Ctrl+Shift+A")
        mouseClick(picker)
        tryCompare(picker.dialog, "opened", true)
        keyClick(Qt.Key_K, Qt.ControlModifier | Qt.AltModifier)
        compare(picker.recorded, ["Alt", "Ctrl", "K"])
        keyPress(Qt.Key_Control)
        keyRelease(Qt.Key_Control)
        compare(picker.recorded, ["Alt", "Ctrl", "K"])
        var reset = findItem(picker.dialog.contentItem, function (item) { return item.text === "Reset" })
        mouseClick(reset)
        compare(picker.recorded, ["Ctrl", "Shift", "A"])
        compare(picker.dialog.opened, true)
        keyClick(Qt.Key_F5, Qt.ShiftModifier)
        var save = findItem(picker.dialog.contentItem, function (item) { return item.text === "Save" })
        mouseClick(save)
        compare(accepted.count, 1)
        compare(picker.current, ["Shift", "F5"])
        tryCompare(picker.dialog, "visible", false)
        compare(picker.text, "Shift+F5")
    }

    function test_shortcutPickerCancelKeepsCurrent() {
        var picker = make(shortcutPicker)
        waitForRendering(picker)
        mouseClick(picker)
        tryCompare(picker.dialog, "opened", true)
        keyClick(Qt.Key_Q, Qt.ControlModifier)
        var cancel = null
        tryVerify(function () { cancel = findItem(picker.dialog.contentItem, function (item) { return item.text === "Cancel" }); return cancel !== null })
        mouseClick(cancel)
        tryCompare(picker.dialog, "visible", false)
        compare(picker.current, ["Ctrl", "Shift", "A"])
    }

    function test_windowDialogHoldsContentOnlyWhileShown() {
        var dialog = make(windowDialog)
        compare(dialog.visible, false)
        verify(!findChild(dialog.contentItem, "dialogContent"))
        dialog.showDialog()
        tryCompare(dialog, "visible", true)
        var owner = testCase.Window.window
        compare(dialog.transientParent, owner)
        compare(dialog.x, Math.round(owner.x + (owner.width - dialog.width) / 2))
        compare(dialog.y, Math.round(owner.y + (owner.height - dialog.height) / 2))
        tryVerify(function () { return findChild(dialog.contentItem, "dialogContent") !== null })
        dialog.close()
        tryCompare(dialog, "visible", false)
        verify(!findChild(dialog.contentItem, "dialogContent"))
        // Closing hid it: it can be shown again.
        dialog.showDialog()
        tryVerify(function () { return findChild(dialog.contentItem, "dialogContent") !== null })
        dialog.close()
    }
}
