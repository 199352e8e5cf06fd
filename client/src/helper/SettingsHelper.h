#pragma once

#include "SingletonUI.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

// The client's own settings (theme, title bar, UI language) in an ini file named after the
// executable in the application's local data folder.
class SettingsHelper : public QObject
{
    Q_OBJECT
public:
    ~SettingsHelper() override;

    // Creates the settings object; start-up calls it before anything reads a setting.
    void init(char *argv[]);

    void save(const QString &key, const QVariant &value);
    // The stored value when it exists and is valid, else `defaultValue`.
    QVariant get(const QString &key, const QVariant &defaultValue = QVariant()) const;

    Q_INVOKABLE void saveDarkMode(int darkModel);
    Q_INVOKABLE int getDarkMode() const;
    Q_INVOKABLE void saveUseSystemAppBar(bool useSystemAppBar);
    Q_INVOKABLE bool getUseSystemAppBar() const;
    Q_INVOKABLE void saveLanguage(const QString &language);
    // The stored UI language, else the one matching the system's first language.
    Q_INVOKABLE QString getLanguage() const;

    // The first entry of the system's language list.
    static QString getMacOSLanguage();

private:
    friend class SingletonUI<SettingsHelper>;
    SettingsHelper();

    std::unique_ptr<QSettings> m_settings;
};
