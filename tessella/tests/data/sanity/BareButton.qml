// A button that ignores the conventions.
import QtQuick 2.15
import QtQuick.Controls 2.15

Button {
    id: control
}
