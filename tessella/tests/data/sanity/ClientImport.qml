// Imports the client's module and global directory.
import QtQuick 2.15
import zavclient 1.0
import "qrc:///zavclient/qml/global"

Item {
    id: control
}
