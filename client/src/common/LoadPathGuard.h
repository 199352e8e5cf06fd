#pragma once

#include <QByteArray>
#include <QList>

// The installed client runs set-group-ID to the product's group, so whatever code it runs acts
// with that group. The loader keeps the user's libraries out then, but Qt would still load QML,
// plug-ins and compiled QML from folders and files the user's environment or command line names.
// Called first thing in main, before the application exists, this takes those names away: Qt then
// loads plug-ins from its own plug-in folder and the application's folder, QML from its own import
// folder, the resources and the application's folders, and compiles QML in memory, never reading
// or writing a disk cache the user could have written. What only picks one of the system's own
// plug-ins by name (QT_QPA_PLATFORM, QT_QPA_PLATFORMTHEME, QT_IM_MODULE, -platform, a widget
// style) and the scaling variables stay as the user set them.
class LoadPathGuard
{
public:
    // Unsets the variables, removes the options from argv (argc shrinks) and turns the QML disk
    // cache off.
    static void apply(int &argc, char **argv);

    // The variables taken away: each names a folder or file of QML, plug-ins or libraries.
    static QList<QByteArray> ignoredVariables();
};
