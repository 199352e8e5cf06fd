// The main window's display mode, one for the whole application (the navigation pane open).
import QtQuick 2.15
import Tessella 1.0

TesViewModel {
    objectName: "SettingsViewModel"
    scope: TesViewModelType.Application
    property int displayMode
    onInitData: displayMode = TesNavigationViewType.Open
}
