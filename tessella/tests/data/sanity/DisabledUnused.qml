// Declares disabled but never lets it drive enabled.
import QtQuick 2.15

Item {
    id: control
    property bool disabled: false
}
