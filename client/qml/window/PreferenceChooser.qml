// A chooser of the preferences window: a label and a menu of texts whose index follows the text
// shown (a text that matches none gives 0).
import QtQuick 2.15

Item {
    property string label: ""
    property var texts: []
    property string currentText: ""
    readonly property int currentIndex: Math.max(0, texts.indexOf(currentText))

    // Shows the text of an index; the first text for an index out of range.
    function show(index) {
        currentText = texts[index >= 0 && index < texts.length ? index : 0]
    }
}
