// Stand-in for the client's reveal item, so that the module has a type of version 1.0.
import QtQuick 2.15

Item {}
