// The window router: opens windows by route name, reusing, replacing or adding a window by its
// launch mode, keeps the registered top-level windows, and ends the application.
pragma Singleton
import QtQuick 2.15

QtObject {
    id: control
    property var routes: ({})
    property var windows: []

    readonly property int singleTask: 1
    readonly property int singleInstance: 2

    function addWindow(window) {
        if (!window.transientParent)
            control.windows.push(window)
    }

    function removeWindow(window) {
        if (window.transientParent)
            return
        var index = control.windows.indexOf(window)
        if (index === -1)
            return
        control.windows.splice(index, 1)
        window.deleteLater()
    }

    function navigate(route, argument, windowRegister) {
        if (argument === undefined)
            argument = {}
        if (!control.routes.hasOwnProperty(route)) {
            console.error("Not Found Route", route)
            return
        }
        var component = Qt.createComponent(control.routes[route])
        if (component.status !== Component.Ready) {
            console.error(component.errorString())
            return
        }
        var properties = {_route: route, argument: argument}
        if (windowRegister)
            properties._windowRegister = windowRegister
        var existing = null
        for (var i = 0; i < control.windows.length; ++i) {
            if (control.windows[i]._route === route) {
                existing = control.windows[i]
                break
            }
        }
        if (existing && existing.launchMode === control.singleTask) {
            existing.argument = argument
            existing.show()
            existing.raise()
            existing.requestActivate()
            return
        }
        if (existing && existing.launchMode === control.singleInstance)
            existing.close()
        var window = component.createObject(null, properties)
        if (windowRegister)
            windowRegister._to = window
    }

    function exit(retCode) {
        for (var i = 0; i < control.windows.length; ++i)
            control.windows[i].deleteLater()
        control.windows = []
        Qt.exit(retCode)
    }
}
