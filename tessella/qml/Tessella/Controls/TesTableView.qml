// A table over TesTableModel and TesTableSortProxyModel: column headers that resize by
// dragging, row numbers, cell selection, cell editors, and script sorting and filtering.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

Rectangle {
    id: control
    property bool disabled: false
    property string contentDescription: ""
    property var columnSource: []
    property var dataSource: []
    property int flexColumn: 1
    property color borderColor: TesTheme.dark ? "#505050" : "#E4E4E4"
    property bool horizonalHeaderVisible: true
    property bool verticalHeaderVisible: true
    property color selectedBorderColor: TesTheme.primaryColor
    property color selectedColor: TesTools.withOpacity(TesTheme.primaryColor, 0.3)
    property int customRowHeight: -1
    property var columnWidthProvider: function (column) { return control.columnWidth(column) }
    property var rowHeightProvider: function (row) { return control.customRowHeight > 0 ? control.customRowHeight : 38 }
    property Component customItem
    // Widths the user dragged, by column.
    property var columnWidths: ({})
    property int currentRow: -1
    property int currentColumn: -1
    // Rows shown after filtering.
    property int rowCount: 0
    readonly property alias tableView: table
    readonly property int headerHeight: horizonalHeaderVisible ? 38 : 0
    readonly property int rowHeaderWidth: verticalHeaderVisible ? 40 : 0
    // Width of the pane that keeps the frozen columns at the left while the rest scrolls.
    readonly property real frozenWidth: {
        table.contentWidth; columnWidths
        var sum = 0
        for (var i = 0; i < columnSource.length; ++i) {
            if (isFrozen(i))
                sum += columnWidthProvider(i)
        }
        return Math.min(sum, table.width)
    }

    enabled: !disabled
    implicitWidth: 600
    implicitHeight: 400
    color: TesTheme.dark ? "#272727" : TesColors.White
    border.width: 1
    border.color: borderColor
    clip: true
    Accessible.role: Accessible.Table
    Accessible.description: control.contentDescription

    onColumnSourceChanged: {
        columnWidths = ({})
        reload()
    }
    onDataSourceChanged: reload()
    onWidthChanged: if (table.rows > 0) { table.forceLayout(); frozenTable.forceLayout() }

    // Writing the table's rows tells no model user, so the proxy lets go of the table while its
    // rows are replaced and takes it up again afresh, which resets the view.
    function reload() {
        closeEditor()
        currentRow = -1
        currentColumn = -1
        proxy.model = null
        tableModel.clear()
        tableModel.columnSource = columnSource
        tableModel.rows = dataSource
        proxy.model = tableModel
        rowCount = proxy.rowCount()
    }
    function clamp(column, width) {
        var c = columnSource[column] || {}
        if (c.minimumWidth !== undefined)
            width = Math.max(width, c.minimumWidth)
        if (c.maximumWidth !== undefined)
            width = Math.min(width, c.maximumWidth)
        return width
    }
    function baseWidth(column) {
        if (columnWidths[column] !== undefined)
            return columnWidths[column]
        var c = columnSource[column] || {}
        return clamp(column, c.width !== undefined ? c.width : 100)
    }
    // The flex column takes the width left over by the others.
    function columnWidth(column) {
        var own = baseWidth(column)
        if (column !== flexColumn || columnWidths[column] !== undefined)
            return own
        var others = 0
        for (var i = 0; i < columnSource.length; ++i) {
            if (i !== column)
                others += baseWidth(i)
        }
        return clamp(column, Math.max(own, table.width - others))
    }
    function isFrozen(column) {
        var c = columnSource[column]
        return !!(c && c.frozen)
    }
    function resizeColumn(column, width) {
        var widths = Object.assign({}, columnWidths)
        widths[column] = clamp(column, Math.max(20, width))
        columnWidths = widths
        table.forceLayout()
        frozenTable.forceLayout()
    }
    // comparator(left, right) gets two row objects and returns true when left goes after right.
    function sort(comparator) {
        closeEditor()
        proxy.setComparator(comparator ? function (left, right) { return comparator(tableModel.getRow(left), tableModel.getRow(right)) } : undefined)
    }
    function filter(callback) {
        closeEditor()
        proxy.setFilter(callback ? function (row) { return callback(tableModel.getRow(row)) } : undefined)
    }
    function setRow(rowIndex, row) { proxy.setRow(rowIndex, row) }
    function getRow(rowIndex) { return proxy.getRow(rowIndex) }
    function removeRow(rowIndex, rows) { proxy.removeRow(rowIndex, rows === undefined ? 1 : rows) }
    function insertRow(rowIndex, row) { proxy.insertRow(rowIndex, row) }
    function appendRow(row) { proxy.insertRow(proxy.rowCount(), row) }
    function currentIndex() { return currentRow }
    // The row under y in the table's own coordinates, or -1.
    function rowAt(y) {
        var top = control.headerHeight - table.contentY
        for (var row = 0; row < rowCount; ++row) {
            var bottom = top + rowHeightProvider(row)
            if (y >= top && y < bottom)
                return row
            top = bottom
        }
        return -1
    }
    function closeEditor() {
        editor.active = false
    }
    function resetPosition() {
        table.contentX = 0
        table.contentY = 0
    }
    function openEditor(row, column, cellItem) {
        var c = columnSource[column] || {}
        editor.row = row
        editor.column = column
        editor.dataIndex = c.dataIndex
        editor.value = getRow(row)[c.dataIndex]
        // The cell may sit in the scrolling table or in the frozen pane.
        var at = cellItem.mapToItem(control, 0, 0)
        editor.x = at.x
        editor.y = at.y
        editor.width = cellItem.width
        editor.height = cellItem.height
        editor.sourceComponent = c.editDelegate || defaultEditor
        editor.active = true
    }
    function commitEdit(value) {
        var row = getRow(editor.row)
        row[editor.dataIndex] = value
        setRow(editor.row, row)
        closeEditor()
    }

    TesTableModel { id: tableModel }
    TesTableSortProxyModel {
        id: proxy
        onRowsInserted: control.rowCount = rowCount()
        onRowsRemoved: control.rowCount = rowCount()
        onModelReset: control.rowCount = rowCount()
        onLayoutChanged: control.rowCount = rowCount()
    }

    Component {
        id: cellDelegate
        Rectangle {
            readonly property var columnInfo: control.columnSource[column] || {}
            readonly property bool selected: row === control.currentRow && column === control.currentColumn
            implicitHeight: 38
            color: selected ? control.selectedColor : row === control.currentRow ? TesTheme.itemHoverColor : TesColors.Transparent
            border.width: selected ? 1 : 0
            border.color: control.selectedBorderColor
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: control.borderColor
            }
            Rectangle {
                anchors.right: parent.right
                width: 1
                height: parent.height
                color: control.borderColor
            }
            TesText {
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: rowModel && parent.columnInfo.dataIndex !== undefined && rowModel[parent.columnInfo.dataIndex] !== undefined ? String(rowModel[parent.columnInfo.dataIndex]) : ""
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    control.closeEditor()
                    control.currentRow = row
                    control.currentColumn = column
                }
                onDoubleClicked: control.openEditor(row, column, parent)
            }
        }
    }

    TableView {
        id: table
        x: control.rowHeaderWidth
        y: control.headerHeight
        width: control.width - x
        height: control.height - y
        clip: true
        model: proxy
        boundsBehavior: Flickable.StopAtBounds
        columnWidthProvider: control.columnWidthProvider
        rowHeightProvider: control.rowHeightProvider
        T.ScrollBar.vertical: TesScrollBar {}
        T.ScrollBar.horizontal: TesScrollBar {}
        delegate: cellDelegate
    }

    // The frozen columns again, over the scrolled cells: the other columns are zero wide here,
    // and rows follow the table up and down.
    Rectangle {
        visible: control.frozenWidth > 0
        x: table.x
        y: table.y
        width: control.frozenWidth
        height: table.height
        color: control.color
        clip: true
        TableView {
            id: frozenTable
            anchors.fill: parent
            interactive: false
            model: control.frozenWidth > 0 ? proxy : null
            syncView: table
            syncDirection: Qt.Vertical
            columnWidthProvider: function (column) { return control.isFrozen(column) ? control.columnWidthProvider(column) : 0 }
            delegate: cellDelegate
        }
    }

    // Column titles, moving with the table sideways; their right edges resize the columns. The
    // frozen strip shows only the frozen columns' titles and stays put, over the moving ones.
    Repeater {
        model: 2
        delegate: Item {
            id: strip
            readonly property bool frozenOnly: index === 1
            visible: control.horizonalHeaderVisible && (!frozenOnly || control.frozenWidth > 0)
            x: control.rowHeaderWidth
            width: frozenOnly ? control.frozenWidth : table.width
            height: control.headerHeight
            clip: true
            Row {
                x: strip.frozenOnly ? 0 : -table.contentX
                Repeater {
                    model: control.columnSource
                    delegate: Rectangle {
                        readonly property bool shown: !strip.frozenOnly || control.isFrozen(index)
                        visible: shown
                        width: { table.contentWidth; control.columnWidths; return shown ? control.columnWidthProvider(index) : 0 }
                        height: control.headerHeight
                        color: TesTheme.dark ? "#323232" : "#F7F7F7"
                        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: control.borderColor }
                        Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: control.borderColor }
                        TesText {
                            anchors.fill: parent
                            anchors.leftMargin: 10
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            text: modelData.title || ""
                            font: TesTextStyle.BodyStrong
                        }
                        MouseArea {
                            anchors.right: parent.right
                            width: 6
                            height: parent.height
                            cursorShape: Qt.SplitHCursor
                            property real startX: 0
                            property real startWidth: 0
                            onPressed: {
                                startX = mapToItem(control, mouse.x, 0).x
                                startWidth = parent.width
                            }
                            onPositionChanged: control.resizeColumn(index, startWidth + mapToItem(control, mouse.x, 0).x - startX)
                        }
                    }
                }
            }
        }
    }

    // Row numbers, moving with the table up and down.
    Item {
        visible: control.verticalHeaderVisible
        y: control.headerHeight
        width: control.rowHeaderWidth
        height: table.height
        clip: true
        Column {
            y: -table.contentY
            Repeater {
                model: control.rowCount
                delegate: Rectangle {
                    width: control.rowHeaderWidth
                    height: control.rowHeightProvider(index)
                    color: TesTheme.dark ? "#323232" : "#F7F7F7"
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: control.borderColor }
                    Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: control.borderColor }
                    TesText {
                        anchors.centerIn: parent
                        text: String(index + 1)
                        textColor: TesTheme.fontSecondaryColor
                    }
                }
            }
        }
    }

    Loader {
        id: editor
        property int row: -1
        property int column: -1
        property string dataIndex
        property var value
        active: false
        z: 10
        onLoaded: item.forceActiveFocus()
    }
    Component {
        id: defaultEditor
        TesTextBox {
            text: editor.value === undefined ? "" : String(editor.value)
            cleanEnabled: false
            onCommit: control.commitEdit(text)
            Keys.onEscapePressed: control.closeEditor()
        }
    }
    Loader {
        anchors.fill: parent
        sourceComponent: control.customItem
    }
}
