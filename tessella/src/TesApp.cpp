/*
 * Keeps the launcher object, switches the kit's translation and lists the icon glyphs. init stores
 * launcher and locale, looks up the QML engine behind the launcher, then loads the first catalogue
 * that fits and has that engine refresh its translated texts.
 */
#include "TesApp.h"

#include "TessellaIcons.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QMetaEnum>
#include <QQmlEngine>
#include <QTranslator>

TesApp::TesApp(QObject *parent) : QObject(parent) {}

void TesApp::setLauncher(QObject *launcher)
{
    if (m_launcher == launcher)
        return;
    m_launcher = launcher;
    emit launcherChanged();
}

void TesApp::init(QObject *launcher, const QLocale &locale)
{
    m_launcher = launcher;
    emit launcherChanged();
    m_locale = locale;
    m_engine = launcher ? qmlEngine(launcher) : nullptr;

    // One kit translator at a time: a new init replaces the catalogue of the previous one.
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator);
        delete m_translator;
    }
    m_translator = new QTranslator(this);
    QCoreApplication::installTranslator(m_translator);

    // uiLanguages comes in order of preference, so the first catalogue that loads wins. QLocale
    // turns a tag such as "de-DE" into "de_DE", the form appended to the file name.
    for (const QString &language : locale.uiLanguages()) {
        const QString name = QLocale(language).name();
        if (m_translator->load(QStringLiteral(":/qt/qml/Tessella/i18n/tessella_") + name)) {
            if (m_engine)
                m_engine->retranslate();
            break;
        }
    }
}

QJsonArray TesApp::iconData(const QString &keyword) const
{
    QJsonArray result;
    const QMetaEnum glyphs = QMetaEnum::fromType<TessellaIcons::Type>();
    // Goes by enum key, so two names sharing one value give two entries.
    for (int i = 0; i < glyphs.keyCount(); ++i) {
        const QString name = QString::fromLatin1(glyphs.key(i));
        if (!keyword.isEmpty() && !name.contains(keyword, Qt::CaseSensitive))
            continue;
        result.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("icon"), glyphs.value(i)}});
    }
    return result;
}
