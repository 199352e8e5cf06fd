// A SingleInstance window for the router tests.
import QtQuick 2.15
import Tessella 1.0

TesWindow {
    width: 300
    height: 200
    launchMode: TesWindowType.SingleInstance
}
