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
        var message = window.showWarning("磁盘已弹出", 1000)
        wait(700)
        compare(window.showWarning("磁盘已弹出", 1000), message)
        // Past the first deadline the message is still there; its own timer then ends it.
        wait(500)
        compare(messages(window).length, 1)
        tryVerify(function() { return findStack(window) === null }, 3000)
    }

    function test_messageWithoutDurationStaysUntilClosed() {
        var window = openWindow()
        window.showError("无法挂载", 0, "请重试")
        var box = messages(window)[0]
        verify(box.closable)
        wait(2200)
        compare(messages(window).length, 1)
        box.close()
        tryVerify(function() { return findStack(window) === null })
        // A timed message has no close button and goes by itself.
        var timed = window.showInfo("提示", 100)
        verify(!timed.closable)
        tryVerify(function() { return findStack(window) === null })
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

    function test_loadingShowsDefaultTextAndClosesOnClick() {
        var window = openWindow()
        window.showLoading()
        var popup = loadingPopup(window)
        verify(popup)
        tryCompare(popup, "opened", true)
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
}
