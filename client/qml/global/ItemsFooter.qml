// The navigation view's footer list: a separator only.
pragma Singleton
import QtQuick 2.15
import Tessella 1.0

TesObject {
    property var navigationView
    TesPaneItemSeparator {}
}
