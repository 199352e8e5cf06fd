// Page buttons between previous and next buttons, with "..." where pages are left out.
// Pages count from 1; pageCurrent 0 means no page is chosen yet.
import QtQuick 2.15
import Tessella 1.0

Item {
    id: control
    signal requestPage(int page, int count)
    property bool disabled: false
    property string contentDescription: ""
    property string previousText: qsTr("<Previous")
    property string nextText: qsTr("Next>")
    property int pageCurrent: 0
    property int itemCount: 0
    property int pageButtonCount: 5
    readonly property int itemsPerPage: 10
    property int pageCount: Math.ceil(itemCount / itemsPerPage)
    // The buttons in order: page numbers, and 0 for a "..." gap.
    readonly property var pageItems: layoutPages(pageCurrent, pageCount, pageButtonCount)

    enabled: !disabled
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    function layoutPages(current, count, buttons) {
        var pages = []
        if (count <= 0)
            return pages
        if (count <= buttons + 2) {
            for (var p = 1; p <= count; ++p)
                pages.push(p)
            return pages
        }
        var span = Math.max(1, buttons)
        var start = Math.max(2, Math.min(Math.max(current, 1) - Math.floor(span / 2), count - span))
        var end = Math.min(count - 1, start + span - 1)
        pages.push(1)
        if (start > 2)
            pages.push(0)
        for (var q = start; q <= end; ++q)
            pages.push(q)
        if (end < count - 1)
            pages.push(0)
        pages.push(count)
        return pages
    }

    function choosePage(page) {
        if (page < 1 || page > pageCount || page === pageCurrent)
            return
        pageCurrent = page
        requestPage(page, itemsPerPage)
    }

    Row {
        id: row
        spacing: 5
        TesToggleButton {
            text: control.previousText
            disabled: control.pageCurrent <= 1
            contentDescription: control.contentDescription
            clickListener: function () { control.choosePage(control.pageCurrent - 1) }
        }
        Repeater {
            model: control.pageItems
            delegate: TesToggleButton {
                text: modelData === 0 ? "..." : String(modelData)
                disabled: modelData === 0
                checked: modelData === control.pageCurrent
                clickListener: function () { control.choosePage(modelData) }
            }
        }
        TesToggleButton {
            text: control.nextText
            disabled: control.pageCurrent >= control.pageCount
            clickListener: function () { control.choosePage(control.pageCurrent + 1) }
        }
    }
}
