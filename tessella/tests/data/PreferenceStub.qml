// Stands in for the client's preferences window: it registers with the router when opened.
import QtQuick 2.15
import Tessella 1.0

QtObject {
    property string _route
    property var argument
    Component.onCompleted: TesRouter.addWindow(this)
}
