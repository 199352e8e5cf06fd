// A looping picture carousel that advances by itself, with clickable indicator dots.
// The delegate gets model and index like any view delegate and is sized to the carousel.
import QtQuick 2.15
import Tessella 1.0

Item {
    id: control
    property bool autoPlay: true
    property int loopTime: 2000
    property var model
    property Component delegate
    property bool showIndicator: true
    property int indicatorGravity: Qt.AlignBottom | Qt.AlignHCenter
    property int indicatorMarginLeft: 0
    property int indicatorMarginRight: 0
    property int indicatorMarginTop: 0
    property int indicatorMarginBottom: 20
    property int indicatorSpacing: 10
    property Component indicatorDelegate: Rectangle {
        width: 8
        height: 8
        radius: 4
        color: checked ? TesTheme.primaryColor : TesTools.withOpacity(TesColors.White, 0.7)
        property bool checked: false
    }
    readonly property int currentIndex: view.currentIndex
    readonly property int count: view.count

    implicitWidth: 400
    implicitHeight: 300
    clip: true

    // Moves the carousel to the item at index; currentIndexChanged tells of every move.
    function changedIndex(index) {
        if (index >= 0 && index < view.count)
            view.currentIndex = index
    }

    PathView {
        id: view
        anchors.fill: parent
        model: control.model
        delegate: control.delegate
        snapMode: PathView.SnapOneItem
        highlightRangeMode: PathView.StrictlyEnforceRange
        preferredHighlightBegin: 0.5
        preferredHighlightEnd: 0.5
        highlightMoveDuration: TesTheme.enableAnimation ? 250 : 0
        interactive: count > 1
        pathItemCount: Math.max(1, count)
        path: Path {
            startX: view.width / 2 - view.width * view.count / 2
            startY: view.height / 2
            PathLine {
                x: view.width / 2 + view.width * view.count / 2
                y: view.height / 2
            }
        }
    }

    Timer {
        running: control.autoPlay && view.count > 1 && !view.moving
        interval: control.loopTime
        repeat: true
        onTriggered: view.incrementCurrentIndex()
    }

    Row {
        id: indicators
        visible: control.showIndicator && view.count > 0
        spacing: control.indicatorSpacing
        x: (control.indicatorGravity & Qt.AlignLeft) ? control.indicatorMarginLeft
           : (control.indicatorGravity & Qt.AlignRight) ? control.width - width - control.indicatorMarginRight
           : (control.width - width) / 2
        y: (control.indicatorGravity & Qt.AlignTop) ? control.indicatorMarginTop
           : (control.indicatorGravity & Qt.AlignVCenter) ? (control.height - height) / 2
           : control.height - height - control.indicatorMarginBottom
        Repeater {
            model: view.count
            delegate: Loader {
                sourceComponent: control.indicatorDelegate
                onLoaded: item.checked = Qt.binding(function () { return index === view.currentIndex })
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: view.currentIndex = index
                }
            }
        }
    }
}
