// Stand-in for the client's language singleton.
pragma Singleton
import QtQuick 2.15

QtObject {}
