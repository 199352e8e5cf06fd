// The client's configuration resource.
#include "AppConfig.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

// Opens the JSON file, parses it and takes one string from its root object, with an early return
// of an empty string at each stage that fails.
QString AppConfig::readAppName(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << "Unable to open the configuration file:" << file.errorString();
        return QString();
    }
    const QByteArray text = file.readAll();
    file.close();
    const QJsonDocument document = QJsonDocument::fromJson(text);
    // Malformed text gives a null document, so this check catches it along with a root array.
    if (!document.isObject()) {
        qWarning() << "Failed to parse the configuration file";
        return QString();
    }
    const QJsonValue name = document.object().value(QStringLiteral("appName"));
    // A missing key yields an undefined value, which is no string either.
    if (!name.isString()) {
        qWarning() << "No valid appName field was found in the configuration file";
        return QString();
    }
    return name.toString();
}
