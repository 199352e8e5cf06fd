import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "Window"
    when: windowShown

    Component {
        id: windowComponent
        TesWindow {
            width: 500
            height: 400
            title: "Messages"
        }
    }

    function openWindow(properties) {
        var window = createTemporaryObject(windowComponent, null, properties || {})
        verify(window)
        waitForRendering(window.contentItem)
        return window
    }

    // The window's message stack object.
    function infoBar(window) {
        var container = window.containerItem()
        for (var i = 0; i < container.data.length; ++i) {
            if (container.data[i].showCustom !== undefined)
                return container.data[i]
        }
        return null
    }

    function findStack(window) {
        return infoBar(window).stack
    }

    // The messages shown, in stack order.
    function messages(window) {
        var stack = findStack(window)
        return stack ? stack.children : []
    }

    // The loading overlay while it exists.
    function loadingPopup(window) {
        return window.containerItem().children[3].item
    }

    function test_identicalMessagesMerge() {
        var window = openWindow()
        var first = window.showSuccess("已保存", 0)
        compare(window.showSuccess("已保存", 0), first)
        compare(messages(window).length, 1)
        // Another kind, text or second line is another message.
        window.showInfo("已保存", 0)
        window.showInfo("已保存", 0, "第二行")
        window.showInfo("已保存", 0, "第二行")
        window.showError("失败", 0)
        compare(messages(window).length, 4)
        // Only the last message merges: the first success again is a new one.
        window.showSuccess("已保存", 0)
        compare(messages(window).length, 5)
    }

    function test_mergedMessageRestartsItsTimer() {
        var window = openWindow()
        var message = window.showWarning("磁盘已弹出", 2000)
        wait(1400)
        compare(window.showWarning("磁盘已弹出", 2000), message)
        // Past the first deadline the message is still there; its own timer then ends it.
        wait(1000)
        compare(messages(window).length, 1)
        tryVerify(function() { return findStack(window) === null }, 3000)
    }

    function test_mergedMessageWithoutDurationStays() {
        var window = openWindow()
        var sticky = window.showError("sticky", 0)
        compare(window.showError("sticky", 0), sticky)
        // A short message shown after the merge: by the time it has gone by itself, any timer
        // the merge started for the sticky one has had its turn.
        var brief = window.showInfo("brief", 50)
        tryVerify(function() {
            var shown = messages(window)
            for (var i = 0; i < shown.length; ++i) {
                if (shown[i] === brief)
                    return false
            }
            return true
        })
        compare(messages(window).length, 1)
        verify(messages(window)[0] === sticky)
    }

    function test_messageWithoutDurationStaysUntilClosed() {
        var window = openWindow()
        window.showError("无法挂载", 0, "请重试")
        var box = messages(window)[0]
        verify(box.closable)
        wait(2200)
        compare(messages(window).length, 1)
        mouseClick(findChild(box, "closeButton"))
        tryVerify(function() { return findStack(window) === null })
        // A timed message has no close button and goes by itself.
        var timed = window.showInfo("提示", 100)
        verify(!timed.closable)
        tryVerify(function() { return findStack(window) === null })
    }

    // A message wider than its box breaks between words ("disk" never ends a line as "disk" +
    // "s!"); only a word wider than the box breaks inside. Text cannot say where its lines
    // start, so an editor laid out as the message's text is asked.
    Component {
        id: layoutProbe
        TextEdit { readOnly: true; textFormat: TextEdit.PlainText }
    }
    function test_longMessageBreaksBetweenWords_data() {
        return [
            {tag: "words", text: "Restart your Mac to read and write NTFS disks!", breakAfter: " "},
            {tag: "word wider than the box", text: "x".repeat(120), breakAfter: "x"}
        ]
    }
    function test_longMessageBreaksBetweenWords(data) {
        var window = openWindow()
        window.showError(data.text, 0)
        var text = findChild(messages(window)[0], "messageText")
        var probe = createTemporaryObject(layoutProbe, testCase, {text: text.text, font: text.font,
                                                                   width: text.width, wrapMode: text.wrapMode})
        verify(probe.lineCount > 1)
        var lineHeight = probe.contentHeight / probe.lineCount
        for (var line = 1; line < probe.lineCount; ++line) {
            var first = probe.positionAt(0, (line + 0.5) * lineHeight)
            verify(first > 0 && first < data.text.length, "line " + line + " starts at " + first)
            compare(data.text.charAt(first - 1), data.breakAfter)
        }
    }

    Component {
        id: dialogComponent
        TesContentDialog {
            width: 300
            title: "Format"
            message: "Formatting the disk, please wait ..."
        }
    }

    // The messages that show.
    function shownMessages(window) {
        var all = messages(window)
        var shown = []
        for (var i = 0; i < all.length; ++i) {
            if (all[i].visible)
                shown.push(all[i])
        }
        return shown
    }

    // The timer of a message box.
    function timerOf(message) {
        for (var i = 0; i < message.data.length; ++i) {
            if (message.data[i].interval !== undefined && message.data[i].triggered !== undefined)
                return message.data[i]
        }
        return null
    }

    // Messages never cover a modal dialog: those shown before it opens and those that come
    // while it is open wait, their time standing still, and show once it has closed.
    function test_messagesWaitForModalDialog() {
        // Boxes at their full size at once, not scaling in.
        TesTheme.enableAnimation = false
        var window = openWindow()
        window.showSuccess("Disk unmounted", 2000)
        var dialog = createTemporaryObject(dialogComponent, window.contentItem)
        dialog.open()
        tryCompare(dialog, "opened", true)
        window.showSuccess("Disk formatted", 2000)
        window.showInfo("Disk mounted", 0)
        window.showError("Spotlight could not be enabled", 0)
        compare(messages(window).length, 4)
        findStack(window).forceLayout()
        var box = dialog.background.mapToItem(null, 0, 0, dialog.background.width, dialog.background.height)
        var shown = shownMessages(window)
        for (var i = 0; i < shown.length; ++i) {
            var at = shown[i].mapToItem(null, 0, 0, shown[i].width, shown[i].height)
            verify(at.y + at.height <= box.y || at.y >= box.y + box.height
                   || at.x + at.width <= box.x || at.x >= box.x + box.width,
                   "message " + i + " at " + JSON.stringify(at) + " over the dialog at " + JSON.stringify(box))
        }
        verify(!timerOf(messages(window)[0]).running)
        dialog.close()
        tryCompare(dialog, "visible", false)
        compare(shownMessages(window).length, 4)
        verify(timerOf(messages(window)[0]).running)
        // Gone in their own time, only the ones that stay until closed are left.
        tryVerify(function() { return messages(window).length === 2 })
        // A dialog destroyed while it shows holds nothing back any more.
        var gone = createTemporaryObject(dialogComponent, window.contentItem)
        gone.open()
        tryCompare(gone, "opened", true)
        compare(shownMessages(window).length, 0)
        gone.destroy()
        tryVerify(function() { return shownMessages(window).length === 2 })
        TesTheme.enableAnimation = true
    }

    Component {
        id: customComponent
        Rectangle { width: 120; height: 30; color: TesColors.Blue.normal }
    }

    function test_customMessage() {
        var window = openWindow()
        compare(findStack(window), null)
        infoBar(window).showCustom(customComponent, 0)
        compare(messages(window).length, 1)
        compare(messages(window)[0].width, 120)
    }

    // The first text item under an item whose text is the given one.
    function findText(item, text) {
        if (item.text === text)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findText(item.children[i], text)
            if (found)
                return found
        }
        return null
    }

    function test_loadingShowsDefaultTextAndClosesOnClick() {
        var window = openWindow()
        window.showLoading()
        var popup = loadingPopup(window)
        verify(popup)
        tryCompare(popup, "opened", true)
        verify(findText(popup.contentItem, "Loading..."))
        compare(popup.width, window.width)
        compare(popup.height, window.height)
        mouseClick(window.contentItem, 250, 200)
        tryVerify(function() { return loadingPopup(window) === null })
    }

    function test_loadingWithoutCancelStaysUntilHidden() {
        var window = openWindow()
        window.showLoading("正在格式化", false)
        var popup = loadingPopup(window)
        tryCompare(popup, "opened", true)
        mouseClick(window.contentItem, 250, 200)
        keyClick(Qt.Key_Escape)
        verify(loadingPopup(window) !== null)
        compare(popup.visible, true)
        window.hideLoading()
        tryVerify(function() { return loadingPopup(window) === null })
    }

    function test_loadingFadesInAfterAPause() {
        var window = openWindow()
        TesTheme.enableAnimation = true
        window.showLoading("")
        var popup = loadingPopup(window)
        // At first fully transparent: a quick operation shows no flash.
        compare(popup.opacity, 0)
        tryCompare(popup, "opacity", 1, 2000)
        window.hideLoading()
        TesTheme.enableAnimation = false
        window.showLoading("")
        tryCompare(loadingPopup(window), "opacity", 1)
        window.hideLoading()
        TesTheme.enableAnimation = true
    }

    Component {
        id: countingWindow
        TesWindow {
            width: 300
            height: 200
            property int inits: 0
            property int lazies: 0
            property alias probe: probe
            onInitArgument: inits++
            onLazyLoad: lazies++
            Item { id: probe; anchors.fill: parent }
        }
    }

    function appBarLoader(window) { return window.containerItem().children[1] }
    function frameLoader(window) { return window.containerItem().children[4] }

    function test_macTitleBar() {
        var window = openWindow({showStayTop: true, showDark: true})
        var bar = window.appBar
        verify(bar.isMac)
        compare(bar.height, 30)
        verify(!bar.buttonMinimize.visible)
        verify(!bar.buttonMaximize.visible)
        verify(!bar.buttonClose.visible)
        var pictures = bar.layoutMacosButtons.item.children
        compare(pictures.length, 3)
        for (var i = 0; i < 3; ++i)
            verify(pictures[i].visible)

        // Maximise means full screen on a Mac; a second press returns to normal.
        mouseClick(pictures[2])
        tryCompare(window, "visibility", Window.FullScreen)
        mouseClick(pictures[2])
        tryCompare(window, "visibility", Window.Windowed)

        mouseClick(bar.buttonStayTop)
        verify(window.stayTop)
        verify((window.flags & Qt.WindowStaysOnTopHint) !== 0)
        mouseClick(bar.buttonStayTop)
        verify(!window.stayTop)

        var mode = TesTheme.darkMode
        TesTheme.darkMode = TesThemeType.Light
        mouseClick(bar.buttonDark)
        compare(TesTheme.darkMode, TesThemeType.Dark)
        mouseClick(bar.buttonDark)
        compare(TesTheme.darkMode, TesThemeType.Light)
        TesTheme.darkMode = mode
    }

    function test_fixedSizeWindowHasNoMaximisePicture() {
        var window = openWindow({fixSize: true})
        var pictures = window.appBar.layoutMacosButtons.item.children
        verify(pictures[0].visible)
        verify(pictures[1].visible)
        verify(!pictures[2].visible)
        compare(window.minimumHeight, window.maximumHeight)
    }

    function test_closePictureClosesAndDestroys() {
        var window = openWindow()
        compare(TesRouter.windows.indexOf(window) >= 0, true)
        mouseClick(window.appBar.layoutMacosButtons.item.children[0])
        compare(TesRouter.windows.indexOf(window), -1)
    }

    function test_closeWithoutAutoDestroyOnlyHides() {
        var window = openWindow({autoDestroy: false})
        window.close()
        compare(window.visible, false)
        verify(TesRouter.windows.indexOf(window) >= 0)
        TesRouter.removeWindow(window)
    }

    function test_contentUnderOrBehindTheBar() {
        var under = createTemporaryObject(countingWindow, null)
        waitForRendering(under.contentItem)
        compare(under.probe.mapToItem(under.contentItem, 0, 0).y, 30)
        var behind = createTemporaryObject(countingWindow, null, {fitsAppBarWindows: true})
        waitForRendering(behind.contentItem)
        compare(behind.probe.mapToItem(behind.contentItem, 0, 0).y, 0)
        verify(behind.appBar.visible)
    }

    function test_argumentAndLazyLoadOnce() {
        var window = createTemporaryObject(countingWindow, null)
        waitForRendering(window.contentItem)
        compare(window.inits, 1)
        compare(window.lazies, 1)
        window.hide()
        window.show()
        compare(window.lazies, 1)
        verify(frameLoader(window).item !== null)
    }

    function test_systemAppBar() {
        TesApp.useSystemAppBar = true
        var window = createTemporaryObject(countingWindow, null, {x: 7, y: 9})
        TesApp.useSystemAppBar = false
        waitForRendering(window.contentItem)
        verify(window.useSystemAppBar)
        compare(appBarLoader(window).item, null)
        compare(appBarLoader(window).height, 0)
        compare(frameLoader(window).item, null)
        compare(window.x, 7)
        compare(window.probe.mapToItem(window.contentItem, 0, 0).y, 0)
    }
}
