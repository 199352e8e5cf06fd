// The client's ini settings and the choice of the initial UI language.
#include "SettingsHelper.h"

#include "platform/ToolRunner.h"

#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>

// Stores settings in an ini file that init() opens; the typed getters and setters all pass through
// get() and save(). Before init(), save() drops the value and get() returns the caller's default.
// getLanguage() prefers the stored choice, then maps the system language, then falls back to
// English.
SettingsHelper::SettingsHelper() = default;
SettingsHelper::~SettingsHelper() = default;

void SettingsHelper::init(char *argv[])
{
    const QString program = argv && argv[0] ? QString::fromLocal8Bit(argv[0]) : QString();
    // Only the last suffix is dropped: a program named "tool.v2.exe" gets "tool.v2.ini". Without
    // argv[0] the file name is just ".ini".
    const QString file = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                         + QStringLiteral("/") + QFileInfo(program).completeBaseName()
                         + QStringLiteral(".ini");
    m_settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
}

void SettingsHelper::save(const QString &key, const QVariant &value)
{
    if (!m_settings)
        return;
    m_settings->setValue(key, value);
    // Written at once: the helper is never destroyed, and a language change restarts the program.
    m_settings->sync();
}

QVariant SettingsHelper::get(const QString &key, const QVariant &defaultValue) const
{
    if (!m_settings)
        return defaultValue;
    const QVariant value = m_settings->value(key);
    // A key that is present but empty is still valid, so it comes back as stored and not as the
    // default.
    return value.isValid() ? value : defaultValue;
}

void SettingsHelper::saveDarkMode(int darkModel)
{
    save(QStringLiteral("darkMode"), darkModel);
}

int SettingsHelper::getDarkMode() const
{
    return get(QStringLiteral("darkMode"), 0).toInt();
}

void SettingsHelper::saveUseSystemAppBar(bool useSystemAppBar)
{
    save(QStringLiteral("useSystemAppBar"), useSystemAppBar);
}

bool SettingsHelper::getUseSystemAppBar() const
{
    return get(QStringLiteral("useSystemAppBar"), false).toBool();
}

void SettingsHelper::saveLanguage(const QString &language)
{
    save(QStringLiteral("language"), language);
}

QString SettingsHelper::getLanguage() const
{
    const QString stored = get(QStringLiteral("language"), QString()).toString();
    if (!stored.isEmpty())
        return stored;
    const QString system = getMacOSLanguage();
    if (system.startsWith(QLatin1String("zh"))) {
        // "zh-Hans-CN" gives zh_CN, while "zh-Hant-TW" matches no branch and goes on to the
        // fallback below.
        if (system.contains(QLatin1String("Hans")))
            return QStringLiteral("zh_CN");
    } else if (system.startsWith(QLatin1String("en"))) {
        return QStringLiteral("en_US");
    }
    // An emptied "language" counts as absent: an empty code names no catalogue.
    const QString fallback = get(QStringLiteral("language"), QStringLiteral("en_US")).toString();
    return fallback.isEmpty() ? QStringLiteral("en_US") : fallback;
}

QString SettingsHelper::getMacOSLanguage()
{
    const Platform::ToolResult result = Platform::ToolRunner::run(
        QStringLiteral("defaults"),
        {QStringLiteral("read"), QStringLiteral("NSGlobalDomain"), QStringLiteral("AppleLanguages")});
    QByteArray output = result.standardOutput;
    const int zero = output.indexOf('\0');
    if (zero >= 0)
        output.truncate(zero);
    QString text = QString::fromLatin1(output).trimmed();
    // The tool prints a parenthesised, quoted list over several lines. With line breaks, quotes
    // and spaces gone it reads like (zh-Hans-CN,en-US), from which the first entry, zh-Hans-CN, is
    // taken. An empty list gives an empty string.
    text.remove(QLatin1Char('\n')).remove(QLatin1Char('"')).remove(QLatin1Char(' '));
    if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')')))
        return text.mid(1, text.size() - 2).section(QLatin1Char(','), 0, 0);
    // Output without the enclosing parentheses, empty output included, leaves the choice to Qt's
    // locale name, such as "en_US".
    return QLocale::system().name();
}
