// Imports a style of Qt Quick Controls.
import QtQuick 2.15
import QtQuick.Controls.Material 2.15

Text {
    id: control
}
