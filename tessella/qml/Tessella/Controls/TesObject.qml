// A plain object that holds other objects: the containers the client fills with its items.
import QtQml 2.15

QtObject {
    id: control
    default property list<QtObject> children
}
