// One tab of a pivot: its title, the component shown while it is current, and an argument.
import QtQml 2.15

QtObject {
    id: control
    property string title
    property Component contentItem
    property var argument
}
