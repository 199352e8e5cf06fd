// A text box with a suggestion pop-up of the items whose title matches the text; choosing a
// row puts its title into the box and emits itemClicked.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import QtQuick.Window 2.15
import Tessella 1.0
import "qrc:///zavclient/qml/global"

TesTextBox {
    id: control
    signal itemClicked(var data)
    property var items: []
    property string emptyText: Lang.no_results_found || qsTr("No results found")
    property int autoSuggestBoxReplacement: TessellaIcons.Search
    property var filter: function (item) { return item.title.indexOf(control.text) !== -1 }
    readonly property var matches: items.filter(function (item) { return control.filter(item) })
    readonly property int rowHeight: 38
    readonly property alias popup: popup

    iconSource: autoSuggestBoxReplacement

    onTextEdited: {
        if (text === "")
            popup.close()
        else
            popup.open()
    }
    onActiveFocusChanged: if (!activeFocus) popup.close()

    function choose(item) {
        popup.close()
        control.text = item.title
        control.itemClicked(item)
    }

    T.Popup {
        id: popup
        // Below the box, above it when the window has no room below, else fitted in the window.
        readonly property int listHeight: Math.max(1, Math.min(8, control.matches.length)) * control.rowHeight + 2
        readonly property real topInWindow: control.mapToItem(null, 0, 0).y
        readonly property int windowHeight: control.Window.window ? control.Window.window.height : 0
        y: windowHeight > topInWindow + control.height + listHeight ? control.height
           : topInWindow > listHeight ? -listHeight
           : windowHeight - (topInWindow + listHeight)
        width: control.width
        height: listHeight
        padding: 1
        focus: false
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent
        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: TesTheme.enableAnimation ? 83 : 0 }
        }
        background: Rectangle {
            radius: 5
            color: TesTheme.dark ? "#2B2B2B" : TesColors.White
            border.width: 1
            border.color: TesTheme.dark ? "#373737" : "#E2E5EA"
            TesShadow { radius: 5 }
        }
        contentItem: ListView {
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: control.matches
            T.ScrollIndicator.vertical: TesScrollIndicator {}
            delegate: TesItemDelegate {
                width: ListView.view.width
                height: control.rowHeight
                text: modelData.title
                onClicked: control.choose(modelData)
            }
            TesText {
                anchors.fill: parent
                anchors.leftMargin: 10
                verticalAlignment: Text.AlignVCenter
                visible: control.matches.length === 0
                text: control.emptyText
            }
        }
    }
}
