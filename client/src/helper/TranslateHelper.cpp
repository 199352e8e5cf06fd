// The UI languages and their translation catalogues.
#include "TranslateHelper.h"

#include "SettingsHelper.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QTranslator>

// The language is read from the settings once, when the first getInstance() builds this object, so
// SettingsHelper::init must have run by then. A language saved later through the settings alone
// does not reach m_current.
TranslateHelper::TranslateHelper()
    : m_current(SingletonUI<SettingsHelper>::getInstance()->getLanguage()),
      m_languages{QStringLiteral("en_US"), QStringLiteral("zh_CN"), QStringLiteral("ja_JP"),
                  QStringLiteral("ko_KR"), QStringLiteral("ru_RU"), QStringLiteral("de_DE")}
{
}

void TranslateHelper::setCurrent(const QString &current)
{
    if (current == m_current)
        return;
    // Only the value and its signal change here; saving the choice and loading its catalogue is
    // the work of setLanguge().
    m_current = current;
    emit currentChanged();
}

void TranslateHelper::init(QQmlEngine *engine)
{
    m_engine = engine;
    // The translator must exist before loadTranslator() runs, since that returns at once without
    // one.
    m_translator = new QTranslator(this);
    QCoreApplication::installTranslator(m_translator);
    loadTranslator(m_current);
}

void TranslateHelper::setLanguge(const QString &language)
{
    if (language == m_current)
        return;
    // No currentChanged here: the bindings follow through the engine's retranslate.
    m_current = language;
    SingletonUI<SettingsHelper>::getInstance()->saveLanguage(language);
    loadTranslator(language);
}

void TranslateHelper::loadTranslator(const QString &language)
{
    if (!m_translator)
        return;
    const QString file = QStringLiteral("%1/zavntfs_%2.qm")
                             .arg(QCoreApplication::applicationDirPath() + QStringLiteral("/i18n"),
                                  language);
    // When the catalogue fails to load, only the retranslation is skipped: setLanguge() has
    // already stored and saved the new language.
    if (m_translator->load(file) && m_engine)
        m_engine->retranslate();
}
