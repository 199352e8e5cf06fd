// A dialog of title, message, optional content and two buttons, which also carries the disk
// format panel: the format steps and an estimated progress until the service reports the result.
import QtQuick 2.15
import QtQuick.Controls 2.15
import Tessella 1.0

TesPopup {
    id: control
    property string title: ""
    property string message: ""
    property string negativeText: qsTr("取消")
    property string positiveText: qsTr("确认")
    property string neutralText: qsTr("关闭")
    property string imageSource: ""
    property string detailText: ""
    property string formatText: ""
    property string formatUnmount: ""
    property string formatingText: ""
    property string formatMount: ""
    property string formatEnd: ""
    property int buttonFlags: TesContentDialogType.NegativeButton | TesContentDialogType.PositiveButton
    property bool positiveVisible: true
    property bool negativeVisible: true
    property bool formatVisible: false
    property bool formatEnabled: false
    property bool loading: false
    property bool expanded: false
    property bool bUnmountDisk: false
    property bool bStartFormat: false
    property bool bMountDisk: false
    property bool bEndFormat: false
    property int currentProgress: 0
    property bool addedFirstOfPair: false
    // The service's format result: -1 while none has arrived, 0 success, anything else failure.
    property int formatResult: -1
    property string estimateText: qsTr("Estimated progress")
    property string formatSuccessText: qsTr("100% NTFS format Successful!")
    property string formatFailureText: qsTr("NTFS format failed!")
    property var contentDelegate: Component { Item {} }
    property var onNegativeClickListener
    property var onPositiveClickListener
    property bool noclose: false
    readonly property alias progressLines: progressModel
    signal negativeClicked()
    signal positiveClicked()
    signal showDetailClicked()
    signal formatDownClicked()

    implicitWidth: 100
    implicitHeight: layout.implicitHeight
    focus: true

    function clickNegative() {
        if (onNegativeClickListener) {
            onNegativeClickListener()
            return
        }
        negativeClicked()
        close()
    }
    function clickPositive() {
        if (onPositiveClickListener) {
            onPositiveClickListener()
            return
        }
        positiveClicked()
        closeUnlessKept()
    }
    function clickFormat() {
        formatDownClicked()
        progressModel.clear()
        formatResult = -1
        closeUnlessKept()
    }
    function closeUnlessKept() {
        if (noclose)
            noclose = false
        else
            close()
    }

    // One tick of the simulated count: 1%, then pairs of percentages per line, up to 99%. The
    // count never claims the end: only the reported result does.
    function progressTick() {
        if (formatResult >= 0 || currentProgress >= 99) {
            progressTimer.stop()
            return
        }
        currentProgress = currentProgress + 1
        if (currentProgress === 1) {
            progressModel.append({line: "1%"})
            addedFirstOfPair = false
        } else if (!addedFirstOfPair) {
            progressModel.append({line: currentProgress + "%"})
            addedFirstOfPair = true
        } else {
            var last = progressModel.count - 1
            progressModel.setProperty(last, "line", progressModel.get(last).line + "  " + currentProgress + "%")
            addedFirstOfPair = false
        }
    }

    function showResult() {
        if (formatResult < 0)
            return
        progressTimer.stop()
        if (formatResult === 0) {
            currentProgress = 100
            progressModel.append({line: formatSuccessText})
        } else {
            progressModel.append({line: formatFailureText})
        }
    }

    onFormatResultChanged: showResult()
    onBStartFormatChanged: {
        if (bStartFormat)
            progressTimer.start()
        else
            progressTimer.stop()
    }

    ListModel { id: progressModel }

    Timer {
        id: progressTimer
        interval: 100
        repeat: true
        onTriggered: control.progressTick()
    }

    contentItem: Item {
        implicitHeight: layout.implicitHeight

        Row {
            id: titleRow
            visible: control.title !== ""
            x: 20
            y: 10
            width: parent.width - 40
            spacing: 10
            Image {
                id: titleImage
                visible: control.imageSource !== ""
                source: control.imageSource
                width: 32
                height: 32
                fillMode: Image.PreserveAspectFit
                anchors.verticalCenter: parent.verticalCenter
            }
            TesText {
                id: titleText
                text: control.title
                textFormat: Text.PlainText
                font: TesTextStyle.Subtitle
                wrapMode: Text.Wrap
                width: titleRow.width - (titleImage.visible ? titleImage.width + titleRow.spacing : 0)
                anchors.verticalCenter: parent.verticalCenter
            }
        }

        Column {
            id: layout
            width: parent.width
            spacing: 5

            // The title row floats over the top; this keeps the message 15 lower when it shows.
            Item {
                width: 1
                height: 10
                visible: control.title !== ""
            }

            Item {
                width: parent.width
                height: 25 + messageArea.height
                Flickable {
                    id: messageArea
                    y: 25
                    width: parent.width
                    height: control.message === "" ? 0 : Math.min(messageText.height, 300)
                    contentWidth: width
                    contentHeight: messageText.height
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    ScrollBar.vertical: TesScrollBar {}
                    TesText {
                        id: messageText
                        width: messageArea.width
                        text: control.message
                        textFormat: Text.PlainText
                        font: TesTextStyle.Body
                        // Lines break between words; only a word wider than the area breaks inside.
                        wrapMode: Text.Wrap
                        topPadding: 4
                        bottomPadding: 4
                        leftPadding: 20
                        rightPadding: 20
                    }
                }
            }

            Item {
                width: parent.width
                height: contentLoader.loadedHeight
                TesLoader {
                    id: contentLoader
                    property real loadedHeight: 0
                    width: parent.width
                    active: control.visible
                    sourceComponent: control.contentDelegate
                    // Follows the content, whose wrapped lines settle after it is loaded.
                    onLoaded: loadedHeight = Qt.binding(function() { return item ? item.implicitHeight : 0 })
                    onActiveChanged: if (!active) loadedHeight = 0
                }
            }

            Rectangle {
                id: actionArea
                visible: control.negativeVisible || control.positiveVisible || control.formatVisible
                width: parent.width
                height: control.expanded ? 360 : 60
                radius: 5
                color: TesTheme.dark ? "#202020" : "#F3F3F3"
                Behavior on height {
                    enabled: TesTheme.enableAnimation
                    NumberAnimation { duration: 300; easing.type: Easing.InOutQuad }
                }

                Column {
                    x: 15
                    y: 15
                    spacing: 10

                    // The percentages are simulated: they say so until the service reports the result.
                    Row {
                        spacing: 20
                        Item {
                            id: detailRow
                            visible: control.detailText !== ""
                            width: detailContent.width
                            height: detailContent.height
                            opacity: detailMouse.containsMouse ? 0.5 : 1.0
                            Row {
                                id: detailContent
                                spacing: 6
                                TesIcon {
                                    iconSource: TessellaIcons.ChevronRight
                                    iconSize: 10
                                    iconColor: TesTheme.dark ? TesColors.White : TesColors.Black
                                    rotation: control.expanded ? 90 : 0
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                                TesText {
                                    text: control.detailText
                                    font.pixelSize: 12
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                            }
                            MouseArea {
                                id: detailMouse
                                anchors.fill: parent
                                hoverEnabled: true
                                onClicked: control.showDetailClicked()
                            }
                        }
                        TesText {
                            id: estimateLabel
                            visible: control.formatResult < 0 && progressModel.count > 0
                            text: control.estimateText
                            font.pixelSize: 12
                            textColor: TesTheme.fontSecondaryColor
                        }
                    }

                    Rectangle {
                        id: detailPanel
                        visible: control.expanded
                        width: 575
                        height: 260
                        color: TesTheme.dark ? "#2B2B2B" : TesColors.White
                        clip: true

                        readonly property color lineColor: TesTheme.dark ? TesColors.White : TesColors.Black

                        function showEnd() {
                            detailFlick.contentY = Math.max(0, detailFlick.contentHeight - detailFlick.height)
                        }
                        // The newest line at the bottom edge; fewer lines than fit sit at the bottom too.
                        function showLinesEnd() {
                            detailFlick.contentY = detailFlick.contentHeight - detailFlick.height
                        }

                        Flickable {
                            id: detailFlick
                            anchors.fill: parent
                            // Every new line scrolls the panel to its end.
                            onContentHeightChanged: detailPanel.showLinesEnd()
                            contentWidth: width
                            contentHeight: detailColumn.height
                            boundsBehavior: Flickable.StopAtBounds
                            ScrollBar.vertical: TesScrollBar {
                                policy: ScrollBar.AlwaysOn
                                anchors.right: detailFlick.right
                                anchors.rightMargin: 2
                                color: TesTheme.dark ? "#B1AFAF" : "#C7C7C4"
                            }
                            Column {
                                id: detailColumn
                                x: 5
                                width: parent.width - 5
                                spacing: 10
                                TesText {
                                    visible: control.bUnmountDisk
                                    text: control.formatUnmount
                                    textColor: detailPanel.lineColor
                                }
                                TesText {
                                    visible: control.bStartFormat
                                    text: control.formatingText
                                    textColor: detailPanel.lineColor
                                }
                                Repeater {
                                    model: progressModel
                                    TesText {
                                        text: model.line
                                        textColor: detailPanel.lineColor
                                    }
                                }
                                TesText {
                                    visible: control.bMountDisk
                                    text: control.formatMount
                                    textColor: detailPanel.lineColor
                                    onVisibleChanged: if (visible) Qt.callLater(detailPanel.showEnd)
                                }
                                TesText {
                                    visible: control.bEndFormat
                                    text: control.formatEnd
                                    textColor: detailPanel.lineColor
                                    onVisibleChanged: if (visible) Qt.callLater(detailPanel.showEnd)
                                }
                            }
                        }
                    }
                }

                TesButton {
                    id: formatButton
                    visible: control.formatVisible
                    disabled: !control.formatEnabled
                    text: control.formatText
                    x: actionArea.width - 50 - width / 2
                    y: actionArea.height - 30 - height / 2
                    onClicked: control.clickFormat()
                }

                // Spacer, negative and positive button share the width 2 : 1 : 1.
                Item {
                    id: buttonRow
                    readonly property real cell: (width - 2 * 10) / 4
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 10
                    height: 40

                    TesButton {
                        id: negativeButton
                        visible: (control.buttonFlags & TesContentDialogType.NegativeButton) && control.negativeVisible
                        text: control.negativeText
                        x: 2 * buttonRow.cell + 10
                        width: buttonRow.cell
                        anchors.verticalCenter: parent.verticalCenter
                        onClicked: control.clickNegative()
                    }
                    TesLoadingButton {
                        id: positiveButton
                        visible: (control.buttonFlags & TesContentDialogType.PositiveButton) && control.positiveVisible
                        text: control.positiveText
                        loading: control.loading
                        x: 3 * buttonRow.cell + 20
                        width: buttonRow.cell
                        anchors.verticalCenter: parent.verticalCenter
                        onClicked: control.clickPositive()
                    }
                }
            }
        }
    }
}
