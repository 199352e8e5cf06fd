// A view model created into an existing window, to meet that window's shared values.
import QtQuick 2.15
import Tessella 1.0

TesViewModel {
    objectName: "perWindow"
    scope: TesViewModelType.Window
    property int count: 0
    property string label: ""
    property var info: ({})
}
