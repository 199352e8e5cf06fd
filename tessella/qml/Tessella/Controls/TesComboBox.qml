// A combo box with TesItemDelegate rows; when editable, its field commits on Enter or Return.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.ComboBox {
    id: control
    signal commit(string text)
    property bool disabled: false
    property string contentDescription: ""
    property color normalColor: TesTheme.dark ? "#3E3E3E" : "#FEFEFE"
    property color hoverColor: TesTheme.dark ? "#444444" : "#F6F6F6"
    property color disableColor: TesTheme.dark ? "#3B3B3B" : "#F4F4F4"
    readonly property color textColor: TesTheme.dark ? (!enabled ? "#838383" : TesColors.White) : (!enabled ? "#A0A0A0" : TesColors.Black)

    enabled: !disabled
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.ComboBox
    Accessible.name: control.displayText
    Accessible.description: control.contentDescription

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding, implicitIndicatorHeight + topPadding + bottomPadding)
    leftPadding: 10
    rightPadding: 35
    font: TesTextStyle.Body

    delegate: TesItemDelegate {
        width: ListView.view ? ListView.view.width : implicitWidth
        text: control.textRole ? (Array.isArray(control.model) ? modelData[control.textRole] : model[control.textRole]) : modelData
        highlighted: control.highlightedIndex === index
        hoverEnabled: control.hoverEnabled
    }

    indicator: TesIcon {
        x: control.width - width - 10
        y: (control.height - height) / 2
        iconSource: TessellaIcons.ChevronDown
        iconSize: 15
        iconColor: control.textColor
    }

    contentItem: T.TextField {
        text: control.editable ? control.editText : control.displayText
        readOnly: !control.editable
        autoScroll: control.editable
        enabled: control.editable
        font: control.font
        color: control.textColor
        selectionColor: TesTools.withOpacity(TesTheme.primaryColor, 0.5)
        selectedTextColor: color
        selectByMouse: true
        verticalAlignment: Text.AlignVCenter
        validator: control.validator
        inputMethodHints: control.inputMethodHints
        Keys.onEnterPressed: function (event) { control.commit(text); event.accepted = false }
        Keys.onReturnPressed: function (event) { control.commit(text); event.accepted = false }
    }

    background: Item {
        implicitWidth: 140
        implicitHeight: 32
        Rectangle {
            anchors.fill: parent
            visible: !control.editable
            radius: 4
            border.width: 1
            border.color: TesTheme.dark ? "#505050" : "#DFDFDF"
            color: !control.enabled ? control.disableColor : control.hovered ? control.hoverColor : control.normalColor
        }
        TesTextBoxBackground {
            anchors.fill: parent
            visible: control.editable
            inputItem: control.contentItem
        }
        TesFocusRectangle {
            visible: control.visualFocus
            radius: 4
        }
    }

    popup: T.Popup {
        y: control.height
        width: control.width
        height: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, 8 * 36 + 2)
        padding: 1
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
            T.ScrollIndicator.vertical: TesScrollIndicator {}
        }
        background: Rectangle {
            radius: 5
            color: TesTheme.dark ? "#2D2D2D" : "#F0F0F0"
            border.width: 1
            border.color: TesTheme.dark ? "#373737" : "#E2E5EA"
            TesShadow { radius: 5 }
        }
    }
}
