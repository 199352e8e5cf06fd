// A page without updateData.
import QtQuick 2.15
import Tessella 1.0

TesPage {
    objectName: "plainPage"
}
