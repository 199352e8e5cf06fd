// What the client's Qt Quick Test runners give the application and the engine, as start-up does:
// a data folder of their own (so settings start empty), English, the client's module and
// resources, the kit's import path and the translation helper.
#pragma once

#include "CClient.h"
#include "common/SceneGraphChoice.h"
#include "helper/SettingsHelper.h"
#include "helper/TranslateHelper.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>

inline void prepareClientApplication(const QTemporaryDir &home)
{
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("BrindlemoorTest"));
    QCoreApplication::setApplicationName(QStringLiteral("ZAVNTFS"));
    static char program[] = "BrindlemoorNTFS";
    static char *argv[] = {program, nullptr};
    SingletonUI<SettingsHelper>::getInstance()->init(argv);
    // English first, whatever the machine's languages say.
    SingletonUI<SettingsHelper>::getInstance()->saveLanguage(QStringLiteral("en_US"));
    // The windows render with the scene graph the client would choose on this machine.
    SceneGraphChoice::apply();
}

inline void prepareClientEngine(QQmlEngine *engine)
{
    Q_INIT_RESOURCE(zavclient);
    CClient::registerQmlTypes();
    engine->addImportPath(QStringLiteral(TESSELLA_QML_IMPORT_PATH));
    TranslateHelper *translate = SingletonUI<TranslateHelper>::getInstance();
    translate->init(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("TranslateHelper"), translate);
}
