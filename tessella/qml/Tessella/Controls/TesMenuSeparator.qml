// A one-pixel line between groups of menu entries.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.MenuSeparator {
    id: control
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 0

    contentItem: Rectangle {
        implicitWidth: 188
        implicitHeight: 1
        color: TesTheme.dark ? "#3C3C3C" : "#D2D2D2"
    }
}
