import QtQuick 2.15

Text {
    id: label
}
