// A masonry layout: columns of itemWidth, each new item placed under the shortest column.
import QtQuick 2.15
import Tessella 1.0

Item {
    id: control
    property int itemWidth: 200
    property var model
    property Component delegate
    property int rowSpacing: 8
    property int colSpacing: 8
    readonly property int columns: Math.max(1, Math.floor((width + colSpacing) / (itemWidth + colSpacing)))

    implicitHeight: contentHeight
    property real contentHeight: 0

    function clear() {
        if (control.model && typeof control.model.clear === "function")
            control.model.clear()
        else
            control.model = []
    }

    function relayout() {
        var heights = []
        for (var c = 0; c < columns; ++c)
            heights.push(0)
        for (var i = 0; i < repeater.count; ++i) {
            var item = repeater.itemAt(i)
            if (!item)
                continue
            var shortest = 0
            for (var k = 1; k < columns; ++k) {
                if (heights[k] < heights[shortest])
                    shortest = k
            }
            item.x = shortest * (itemWidth + colSpacing)
            item.y = heights[shortest]
            item.width = itemWidth
            heights[shortest] += item.height + rowSpacing
        }
        var tallest = 0
        for (var h = 0; h < heights.length; ++h)
            tallest = Math.max(tallest, heights[h])
        contentHeight = Math.max(0, tallest - rowSpacing)
    }

    onColumnsChanged: relayout()
    onItemWidthChanged: relayout()
    onRowSpacingChanged: relayout()

    Repeater {
        id: repeater
        model: control.model
        delegate: control.delegate
        onItemAdded: function (index, item) {
            item.heightChanged.connect(control.relayout)
            Qt.callLater(control.relayout)
        }
        onItemRemoved: Qt.callLater(control.relayout)
    }
}
