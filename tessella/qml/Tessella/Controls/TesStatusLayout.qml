// Shows its content, or in its place a loading, empty or error screen with a retry button.
import QtQuick 2.15
import QtQuick.Window 2.15
import Tessella 1.0

Item {
    id: control
    default property alias content: container.data
    property int statusMode: TesStatusLayoutType.Loading
    property string loadingText: qsTr("正在加载...")
    property string emptyText: qsTr("空空如也")
    property string errorText: qsTr("页面出错了..")
    property string errorButtonText: qsTr("重新加载")
    property color color: TesTheme.dark ? (Window.active ? "#262C36" : "#272727") : "#FBFBFD"
    property Component loadingItem: loadingScreen
    property Component emptyItem: emptyScreen
    property Component errorItem: errorScreen
    signal errorClicked()

    function showSuccessView() { statusMode = TesStatusLayoutType.Success }
    function showLoadingView() { statusMode = TesStatusLayoutType.Loading }
    function showEmptyView() { statusMode = TesStatusLayoutType.Empty }
    function showErrorView() { statusMode = TesStatusLayoutType.Error }

    Item {
        id: container
        anchors.fill: parent
        visible: control.statusMode === TesStatusLayoutType.Success
    }

    // The screen of the current status exists only while that status lasts.
    TesLoader {
        id: screen
        anchors.fill: parent
        sourceComponent: {
            switch (control.statusMode) {
            case TesStatusLayoutType.Loading: return control.loadingItem
            case TesStatusLayoutType.Empty: return control.emptyItem
            case TesStatusLayoutType.Error: return control.errorItem
            default: return undefined
            }
        }
    }

    Component {
        id: loadingScreen
        TesArea {
            border.width: 0
            radius: 0
            color: control.color
            Column {
                anchors.centerIn: parent
                spacing: 8
                TesProgressRing { anchors.horizontalCenter: parent.horizontalCenter }
                TesText { anchors.horizontalCenter: parent.horizontalCenter; text: control.loadingText }
            }
        }
    }
    Component {
        id: emptyScreen
        TesArea {
            border.width: 0
            radius: 0
            color: control.color
            Column {
                anchors.centerIn: parent
                TesText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: control.emptyText
                    font: TesTextStyle.BodyStrong
                }
            }
        }
    }
    Component {
        id: errorScreen
        TesArea {
            border.width: 0
            radius: 0
            color: control.color
            Column {
                anchors.centerIn: parent
                spacing: 10
                TesText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: control.errorText
                    font: TesTextStyle.BodyStrong
                }
                TesFilledButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: control.errorButtonText
                    onClicked: control.errorClicked()
                }
            }
        }
    }
}
