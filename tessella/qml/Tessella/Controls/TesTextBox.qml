// A single-line text box with a clear button, an optional end glyph, Enter to commit and a
// context menu of the usual edit actions.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.TextField {
    id: control
    signal commit(string text)
    property bool disabled: false
    property string contentDescription: ""
    property int iconSource: 0
    property color normalColor: TesTheme.dark ? TesColors.White : "#1B1B1B"
    property color disableColor: TesTheme.dark ? "#838383" : "#A0A0A0"
    property color placeholderNormalColor: TesTheme.dark ? "#D2D2D2" : "#606060"
    property color placeholderFocusColor: TesTheme.dark ? "#989898" : "#8D8D8D"
    property color placeholderDisableColor: TesTheme.dark ? "#838383" : "#A0A0A0"
    property bool cleanEnabled: true
    // The menu's own catalogue entries, so both translate alike.
    property string cutText: qsTranslate("TesTextBoxMenu", "Cut")
    property string copyText: qsTranslate("TesTextBoxMenu", "Copy")
    property string pasteText: qsTranslate("TesTextBoxMenu", "Paste")
    property string selectAllText: qsTranslate("TesTextBoxMenu", "Select All")
    readonly property int cleanRoom: cleanEnabled && !readOnly ? 30 : 0
    readonly property color endGlyphColor: TesTheme.dark ? "#DEDEDE" : "#616161"
    // A read-only box shows the start of its text, elided at its end, until something in it is
    // selected: the field itself would scroll to its cursor and show the end, its first glyph cut.
    readonly property bool elidedView: readOnly && echoMode === TextInput.Normal && selectionStart === selectionEnd
    readonly property color textColour: !enabled ? disableColor : normalColor

    enabled: !disabled
    Accessible.description: control.contentDescription

    implicitWidth: 240
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding, placeholder.implicitHeight + topPadding + bottomPadding)
    padding: 7
    leftPadding: 11
    rightPadding: cleanRoom + (iconSource !== 0 ? 36 : 10)

    // The elided view above draws the text while nothing is selected.
    color: elidedView ? TesTools.withOpacity(textColour, 0) : textColour
    placeholderTextColor: !enabled ? placeholderDisableColor : activeFocus ? placeholderFocusColor : placeholderNormalColor
    font: TesTextStyle.Body
    renderType: TesTheme.nativeText ? Text.NativeRendering : Text.QtRendering
    selectionColor: TesTools.withOpacity(TesTheme.primaryColor, 0.5)
    selectedTextColor: color
    selectByMouse: true
    verticalAlignment: TextInput.AlignVCenter

    // Scrolled to the start, so a selection begins where the elided view showed the text.
    function showStart() { if (readOnly) cursorPosition = 0 }
    onTextChanged: showStart()
    onReadOnlyChanged: showStart()

    Keys.onEnterPressed: function (event) { control.commit(control.text); event.accepted = false }
    Keys.onReturnPressed: function (event) { control.commit(control.text); event.accepted = false }

    TesText {
        id: placeholder
        x: control.leftPadding
        y: control.topPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.height - control.topPadding - control.bottomPadding
        text: control.placeholderText
        font: control.font
        textColor: control.placeholderTextColor
        verticalAlignment: control.verticalAlignment
        elide: Text.ElideRight
        visible: !control.length && !control.preeditText
    }

    TesText {
        objectName: "elidedText"
        x: control.leftPadding
        y: control.topPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.height - control.topPadding - control.bottomPadding
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        textColor: control.textColour
        verticalAlignment: control.verticalAlignment
        elide: Text.ElideRight
        visible: control.elidedView
    }

    background: TesTextBoxBackground {
        implicitWidth: 240
        implicitHeight: 32
        inputItem: control
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        TesIconButton {
            width: 30
            height: 20
            padding: 0
            anchors.verticalCenter: parent.verticalCenter
            iconSource: TessellaIcons.Cancel
            iconSize: 12
            iconColor: control.endGlyphColor
            contentDescription: qsTr("Clean")
            visible: control.cleanEnabled && !control.readOnly && control.text !== ""
            onClicked: control.clear()
        }
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: endGlyph.width + 7
            height: endGlyph.height
            visible: control.iconSource !== 0
            TesIcon {
                id: endGlyph
                iconSource: control.iconSource
                iconSize: 12
                iconColor: control.endGlyphColor
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        cursorShape: Qt.IBeamCursor
        onClicked: {
            if (control.echoMode === TextInput.Password)
                return
            if (control.readOnly && control.text === "")
                return
            contextMenu.popup()
        }
    }

    TesTextBoxMenu {
        id: contextMenu
        inputItem: control
        cutText: control.cutText
        copyText: control.copyText
        pasteText: control.pasteText
        selectAllText: control.selectAllText
    }
}
