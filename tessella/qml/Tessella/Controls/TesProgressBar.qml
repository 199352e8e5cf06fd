// A thin rounded progress bar: a sliding segment while indeterminate, else filled to the value.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.ProgressBar {
    id: control
    property int strokeWidth: 6
    property bool progressVisible: false
    property color color: TesTheme.primaryColor
    property color backgroundColor: TesTheme.dark ? "#636363" : "#D6D6D6"

    indeterminate: true
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)

    background: Rectangle {
        implicitWidth: 150
        implicitHeight: control.strokeWidth
        radius: control.strokeWidth / 2
        color: control.backgroundColor
    }

    contentItem: TesClip {
        radius: [control.strokeWidth / 2, control.strokeWidth / 2, control.strokeWidth / 2, control.strokeWidth / 2]
        Rectangle {
            id: bar
            height: parent.height
            width: control.indeterminate ? parent.width / 2 : control.visualPosition * parent.width
            color: control.color
        }
        NumberAnimation {
            target: bar
            property: "x"
            from: -bar.width
            to: control.width + bar.width
            duration: 888
            loops: Animation.Infinite
            running: control.indeterminate && control.visible
            onRunningChanged: if (!running) bar.x = 0
        }
    }

    TesText {
        x: control.width + 5
        anchors.verticalCenter: parent.verticalCenter
        visible: !control.indeterminate && control.progressVisible
        text: (control.visualPosition * 100).toFixed(0) + "%"
    }
}
