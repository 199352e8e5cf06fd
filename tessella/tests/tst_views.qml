// The table view, the tree view and the auto-suggest box: sorting with ties and mixed values,
// filtering, editing a cell, expanding a row, check marks through the tree, dragging a row,
// replacing the data while shown, frozen columns while scrolling sideways, and choosing a
// suggestion.
import QtQuick 2.15
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "Views"
    width: 700
    height: 600
    visible: true
    when: windowShown

    readonly property var volumes: [
        {name: "Backup", size: 500},
        {name: "Photos", size: "n/a"},
        {name: "Stick", size: 16},
        {name: "Archive", size: 500},
        {name: "Movies", size: 2000},
    ]
    readonly property var tree: [
        {title: "A", key: "a", children: [{title: "B", key: "b"}, {title: "C", key: "c", children: [{title: "D", key: "d"}]}]},
        {title: "E", key: "e"},
    ]

    Component {
        id: tableView
        TesTableView {
            width: 500
            height: 300
            columnSource: [{title: "Name", dataIndex: "name", width: 120}, {title: "Size", dataIndex: "size", width: 80, minimumWidth: 60}]
        }
    }
    Component { id: treeView; TesTreeView { width: 300; height: 300 } }
    Component { id: suggest; TesAutoSuggestBox { items: [{title: "NTFS"}, {title: "exFAT"}, {title: "FAT32"}] } }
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
        waitForRendering(item)
        return item
    }
    function spyOn(target, signalName) {
        return createTemporaryObject(spy, testCase, {target: target, signalName: signalName})
    }
    function findItem(root, test) {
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
    function names(table) {
        var list = []
        for (var i = 0; i < table.rowCount; ++i)
            list.push(table.getRow(i).name)
        return list
    }

    function test_tableShowsRowsAndFlexColumn() {
        var t = make(tableView, {dataSource: volumes})
        compare(t.rowCount, 5)
        compare(names(t), ["Backup", "Photos", "Stick", "Archive", "Movies"])
        // Column 1 takes what column 0 leaves of the table's width.
        compare(t.columnWidthProvider(0), 120)
        compare(t.columnWidthProvider(1), t.tableView.width - 120)
        t.width = 700
        compare(t.columnWidthProvider(1), t.tableView.width - 120)
    }

    // Numbers before texts, numbers by value; the two 500s keep their order in either sort
    // order, and sorting again gives the same rows.
    function test_tableSortsWithTiesAndMixedValues() {
        var t = make(tableView, {dataSource: volumes})
        var bySize = function (left, right) {
            if (typeof left.size !== typeof right.size)
                return typeof left.size === "string"
            return left.size > right.size
        }
        var expected = ["Stick", "Backup", "Archive", "Movies", "Photos"]
        t.sort(bySize)
        compare(names(t), expected)
        t.sort(bySize)
        compare(names(t), expected)
        t.sort()
        compare(names(t), ["Backup", "Photos", "Stick", "Archive", "Movies"])
    }

    function test_tableFiltersAndEditsThroughTheFilter() {
        var t = make(tableView, {dataSource: volumes})
        t.filter(function (row) { return row.size === 500 })
        compare(t.rowCount, 2)
        compare(names(t), ["Backup", "Archive"])
        t.setRow(1, {name: "Old", size: 500})
        t.filter()
        compare(t.rowCount, 5)
        compare(t.getRow(3).name, "Old")
        t.appendRow({name: "New", size: 1})
        t.removeRow(0)
        compare(t.rowCount, 5)
        compare(t.getRow(4).name, "New")
    }

    function test_tableSelectsAndEditsACell() {
        var t = make(tableView, {dataSource: volumes})
        mouseClick(t, t.rowHeaderWidth + 30, t.headerHeight + 38 + 19)
        compare(t.currentIndex(), 1)
        compare(t.currentColumn, 0)
        compare(t.rowAt(t.headerHeight + 38 * 2 + 5), 2)
        mouseDoubleClickSequence(t, t.rowHeaderWidth + 30, t.headerHeight + 38 + 19)
        keySequence("ctrl+a")
        keyClick(Qt.Key_X)
        keyClick(Qt.Key_Return)
        compare(t.getRow(1).name, "x")
        compare(t.getRow(1).size, "n/a")
        // Replacing the data while a cell is selected clears the selection.
        t.dataSource = [{name: "Only", size: 1}]
        compare(t.currentIndex(), -1)
        compare(t.rowCount, 1)
        waitForRendering(t)
        compare(names(t), ["Only"])
    }

    function test_tableColumnResizesWithinLimits() {
        var t = make(tableView, {dataSource: volumes, flexColumn: -1})
        compare(t.columnWidthProvider(1), 80)
        var edge = t.rowHeaderWidth + 120 + 80 - 3
        mouseDrag(t, edge, 19, -50, 0)
        compare(t.columnWidthProvider(1), 60)
        mouseDrag(t, t.rowHeaderWidth + 120 + 60 - 3, 19, 40, 0)
        verify(t.columnWidthProvider(1) > 90, t.columnWidthProvider(1))
    }

    Component {
        id: wideTable
        TesTableView {
            width: 400
            height: 300
            flexColumn: -1
            columnSource: [{title: "Name", dataIndex: "name", width: 120, frozen: true},
                {title: "Size", dataIndex: "size", width: 150}, {title: "Kind", dataIndex: "kind", width: 150},
                {title: "Note", dataIndex: "note", width: 150}]
            dataSource: [{name: "Backup", size: 500, kind: "disk", note: "n1"}, {name: "Stick", size: 16, kind: "usb", note: "n2"}]
        }
    }
    function itemsWithText(root, text) {
        var found = []
        for (var i = 0; i < root.children.length; ++i) {
            var child = root.children[i]
            if (child.text === text)
                found.push(child)
            found = found.concat(itemsWithText(child, text))
        }
        return found
    }
    // Where each shown item with this text sits in the table, sorted.
    function xsOf(table, text) {
        return itemsWithText(table, text).filter(function (item) { return item.visible && item.width > 0 })
            .map(function (item) { return item.mapToItem(table, 0, 0).x }).sort(function (a, b) { return a - b })
    }

    // Scrolled sideways, the frozen column's cells and title stay at the left, over the scrolled
    // cells, while the other columns move by the scrolled distance.
    function test_tableKeepsFrozenColumnsInPlace() {
        var t = make(wideTable)
        var left = t.rowHeaderWidth + 10
        compare(xsOf(t, "Backup")[0], left)
        compare(xsOf(t, "Name")[0], left)
        var kindBefore = xsOf(t, "disk")[0]
        t.tableView.contentX = 200
        waitForRendering(t)
        compare(xsOf(t, "disk")[0], kindBefore - 200)
        // The scrolled copies went off to the left; the frozen ones did not move.
        verify(xsOf(t, "Backup").indexOf(left) >= 0, xsOf(t, "Backup"))
        verify(xsOf(t, "Stick").indexOf(left) >= 0, xsOf(t, "Stick"))
        verify(xsOf(t, "Name").indexOf(left) >= 0, xsOf(t, "Name"))
        // A click there reaches the frozen cell, not the scrolled one beneath it.
        mouseClick(t, left + 20, t.headerHeight + 38 + 19)
        compare(t.currentRow, 1)
        compare(t.currentColumn, 0)
        // Without a frozen column the same spot belongs to the scrolled column under it.
        var cols = t.columnSource.slice()
        cols[0] = {title: "Name", dataIndex: "name", width: 120}
        t.columnSource = cols
        waitForRendering(t)
        t.tableView.contentX = 200
        waitForRendering(t)
        compare(xsOf(t, "Backup").filter(function (x) { return x === left }).length, 0)
        mouseClick(t, left + 20, t.headerHeight + 38 + 19)
        compare(t.currentColumn, 1)
    }

    function treeTitles(view) {
        var list = []
        for (var i = 0; i < view.visibleCount(); ++i)
            list.push(view.model.getRow(i).title)
        return list.join("")
    }

    function test_treeExpandsAndCollapses() {
        var v = make(treeView, {dataSource: tree})
        compare(v.count(), 5)
        compare(v.visibleCount(), 5)
        var row = v.view.itemAtIndex(0)
        var chevron = row.children[row.children.length - 1].children[0]
        verify(chevron.visible)
        mouseClick(chevron)
        compare(treeTitles(v), "AE")
        compare(chevron.iconSource, TessellaIcons.ChevronRight)
        mouseClick(chevron)
        compare(treeTitles(v), "ABCDE")
        v.allCollapse()
        compare(v.visibleCount(), 2)
        v.allExpand()
        compare(v.visibleCount(), 5)
    }

    function test_treeChecksThroughTheTree() {
        var v = make(treeView, {dataSource: tree, checkable: true})
        var rowA = v.view.itemAtIndex(0)
        var box = rowA.children[rowA.children.length - 1].children[2]
        mouseClick(box)
        compare(v.selectionModel().map(function (n) { return n.title }), ["B", "D"])
        tryCompare(v.view.itemAtIndex(2), "checked", true)
        compare(box.checked, true)
        mouseClick(box)
        compare(v.selectionModel().length, 0)
        compare(box.checked, false)
    }

    function test_treeDragsARow() {
        var v = make(treeView, {dataSource: tree, draggable: true})
        // E (row 4) dropped on B's upper half: E goes above B, into A.
        mousePress(v.view, 150, 4 * 30 + 15)
        for (var y = 4 * 30 + 5; y > 37; y -= 10)
            mouseMove(v.view, 150, y)
        mouseMove(v.view, 150, 37)
        mouseRelease(v.view, 150, 37)
        tryVerify(function () { return treeTitles(v) === "AEBCD" }, 1000, treeTitles(v))
        compare(v.model.getRow(1).depth, 1)
    }

    function test_treeReplacedWhileShown() {
        var v = make(treeView, {dataSource: tree, checkable: true})
        v.model.checkRow(0, true)
        mouseClick(v.view.itemAtIndex(3), 200, 15)
        compare(v.currentIndex, 3)
        v.dataSource = [{title: "X", key: "x", children: [{title: "Y", key: "y"}]}]
        compare(v.currentIndex, -1)
        compare(v.selectionModel().length, 0)
        compare(treeTitles(v), "XY")
        waitForRendering(v)
        // The old nodes go once the event loop runs; the rows shown are the new ones.
        wait(0)
        compare(v.view.itemAtIndex(1).node.title, "Y")
        compare(v.view.itemAtIndex(1).checked, false)
    }

    function test_autoSuggestChooses() {
        var box = make(suggest)
        var chosen = spyOn(box, "itemClicked")
        compare(box.iconSource, TessellaIcons.Search)
        box.forceActiveFocus()
        keyClick("F")
        keyClick("A")
        keyClick("T")
        tryCompare(box.popup, "opened", true)
        compare(box.matches.map(function (i) { return i.title }), ["exFAT", "FAT32"])
        var list = box.popup.contentItem
        waitForRendering(list)
        mouseClick(list.itemAtIndex(1))
        compare(chosen.count, 1)
        compare(chosen.signalArguments[0][0].title, "FAT32")
        compare(box.text, "FAT32")
        tryCompare(box.popup, "visible", false)
    }

    function test_autoSuggestSaysWhenNothingMatches() {
        var box = make(suggest)
        box.forceActiveFocus()
        keyClick(Qt.Key_Z)
        tryCompare(box.popup, "opened", true)
        compare(box.matches.length, 0)
        compare(box.emptyText, "No results found")
        var empty = findItem(box.popup.contentItem, function (item) { return item.text === "No results found" })
        compare(empty.text, "No results found")
        compare(empty.visible, true)
    }
}
