// A tree over TesTreeModel: indentation with guide lines, expand and collapse chevrons,
// optional check boxes and drag and drop of rows.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

Item {
    id: control
    property bool disabled: false
    property string contentDescription: ""
    property int currentIndex: -1
    property var dataSource: []
    property bool showLine: true
    property bool draggable: false
    property int cellHeight: 30
    property int depthPadding: 30
    property bool checkable: false
    property color lineColor: TesTheme.dark ? "#505050" : "#D2D2D2"
    // Nodes keep their state in C++; rows re-read it whenever the model reports a change.
    property int revision: 0
    readonly property alias model: treeModel
    readonly property alias view: list

    enabled: !disabled
    implicitWidth: 300
    implicitHeight: 400
    Accessible.role: Accessible.Tree
    Accessible.description: control.contentDescription

    // A new tree clears the selection; the old nodes live on until the rows let go of them.
    onDataSourceChanged: {
        currentIndex = -1
        treeModel.setDataSource(dataSource)
    }
    Component.onCompleted: treeModel.setDataSource(dataSource)

    function selectionModel() { return treeModel.selectionModel }
    function count() { return treeModel.dataSourceSize }
    function visibleCount() { return list.count }
    function collapse(row) { treeModel.collapse(row) }
    function expand(row) { treeModel.expand(row) }
    function allExpand() { treeModel.allExpand() }
    function allCollapse() { treeModel.allCollapse() }
    function toggle(row) {
        if (treeModel.hitHasChildrenExpanded(row))
            treeModel.collapse(row)
        else
            treeModel.expand(row)
    }
    // Drops the dragged row above or below the row under y (in the list's content): above it
    // when y is in the row's upper half.
    function dropAt(dragIndex, y) {
        var dropIndex = Math.max(0, Math.min(list.count - 1, Math.floor(y / cellHeight)))
        var top = y - dropIndex * cellHeight < cellHeight / 2
        treeModel.dragAnddrop(dragIndex, dropIndex, top)
    }

    TesTreeModel {
        id: treeModel
        onLayoutChanged: control.revision++
        onDataChanged: control.revision++
        onModelReset: control.revision++
    }

    ListView {
        id: list
        anchors.fill: parent
        clip: true
        model: treeModel
        boundsBehavior: Flickable.StopAtBounds
        T.ScrollBar.vertical: TesScrollBar {}
        delegate: Item {
            id: row
            readonly property var node: dataModel
            readonly property int depth: node ? node.depth : 0
            readonly property bool expanded: { control.revision; return node ? node.isExpanded : false }
            readonly property bool hasChildren: { control.revision; return node ? node.hasChildren() : false }
            readonly property bool checked: { control.revision; return node ? node.checked : false }
            width: ListView.view.width
            height: control.cellHeight

            Rectangle {
                anchors.fill: parent
                anchors.margins: 2
                radius: 4
                color: index === control.currentIndex ? TesTheme.itemCheckColor : mouse.containsMouse ? TesTheme.itemHoverColor : TesTheme.itemNormalColor
            }
            // Column i of the guide lines joins the siblings at depth i + 1.
            Repeater {
                model: control.showLine ? row.depth : 0
                delegate: Rectangle {
                    x: index * control.depthPadding + control.depthPadding / 2
                    width: 1
                    height: { control.revision; return row.node && (index < row.depth - 1 ? row.node.hasNextNodeByIndex(index) : !row.node.hideLineFooter()) ? row.height : row.height / 2 }
                    color: control.lineColor
                    visible: { control.revision; return index < row.depth - 1 ? row.node.hasNextNodeByIndex(index) : true }
                }
            }
            Rectangle {
                visible: control.showLine && row.depth > 0
                x: (row.depth - 1) * control.depthPadding + control.depthPadding / 2
                y: row.height / 2
                width: control.depthPadding / 2
                height: 1
                color: control.lineColor
            }
            MouseArea {
                id: mouse
                anchors.fill: parent
                hoverEnabled: true
                drag.target: control.draggable ? dragProxy : null
                drag.axis: Drag.YAxis
                onClicked: control.currentIndex = index
                onPressed: {
                    if (!control.draggable)
                        return
                    if (row.hasChildren && row.expanded)
                        treeModel.collapse(index)
                    dragProxy.row = index
                    dragProxy.y = row.y - list.contentY
                }
                onReleased: {
                    if (dragProxy.row < 0)
                        return
                    var from = dragProxy.row
                    var moved = drag.active
                    dragProxy.row = -1
                    if (moved)
                        control.dropAt(from, mapToItem(list.contentItem, mouse.x, mouse.y).y)
                }
            }
            Row {
                x: row.depth * control.depthPadding
                height: parent.height
                spacing: 4
                TesIconButton {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    height: 24
                    iconSize: 12
                    padding: 0
                    visible: row.hasChildren
                    iconSource: row.expanded ? TessellaIcons.ChevronDown : TessellaIcons.ChevronRight
                    onClicked: control.toggle(index)
                }
                Item {
                    width: 24
                    height: 24
                    visible: !row.hasChildren
                }
                TesCheckBox {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: control.checkable
                    checked: row.checked
                    clickListener: function () { treeModel.checkRow(index, !row.checked) }
                }
                TesText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.node ? row.node.title : ""
                }
            }
        }
    }

    // Follows the dragged row's top edge while a row is dragged.
    Rectangle {
        id: dragProxy
        property int row: -1
        visible: row >= 0
        width: list.width
        height: 2
        color: TesTheme.primaryColor
    }
}
