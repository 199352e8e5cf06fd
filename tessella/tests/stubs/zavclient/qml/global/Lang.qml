// Stand-in for the client's language singleton.
pragma Singleton
import QtQuick 2.15

QtObject {
    property string no_results_found: "No results found"
}
