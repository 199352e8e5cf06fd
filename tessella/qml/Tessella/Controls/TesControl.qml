// An empty clickable: the base of custom clickable rows, with the focus frame.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.Button {
    id: control
    property bool disabled: false
    property string contentDescription: ""

    enabled: !disabled
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: control.text
    Accessible.description: control.contentDescription
    Accessible.onPressAction: control.clicked()

    padding: 0
    contentItem: Item {}
    background: Item {
        TesFocusRectangle {
            visible: control.activeFocus
            radius: 8
        }
    }
}
