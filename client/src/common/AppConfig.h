#pragma once

#include <QString>

// The client's configuration resource ":/zavclient/res/config/config.json": its display name.
class AppConfig
{
public:
    static constexpr const char *kResource = ":/zavclient/res/config/config.json";

    // The string under "appName"; empty, with one warning saying why, when the file cannot be
    // read, is not a JSON object or has no string there.
    static QString readAppName(const QString &path = QString::fromLatin1(kResource));
};
