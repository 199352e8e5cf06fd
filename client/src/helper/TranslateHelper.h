#pragma once

#include "SingletonUI.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QQmlEngine;
class QTranslator;

// The UI languages and the current one; loads the translation catalogue of a language into the
// QML engine.
class TranslateHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString current READ current WRITE setCurrent NOTIFY currentChanged)
    Q_PROPERTY(QStringList languages READ languages NOTIFY languagesChanged FINAL)
public:
    QString current() const { return m_current; }
    void setCurrent(const QString &current);
    QStringList languages() const { return m_languages; }

    // Remembers the engine, installs the translator and loads the current language's catalogue.
    void init(QQmlEngine *engine);

    // Switches to another UI language: stores and saves it, then loads its catalogue.
    Q_INVOKABLE void setLanguge(const QString &language);

    // Loads "<application folder>/i18n/zavntfs_<language>.qm"; the engine retranslates when it loads.
    void loadTranslator(const QString &language);

signals:
    void currentChanged();
    void languagesChanged();

private:
    friend class SingletonUI<TranslateHelper>;
    TranslateHelper();

    QString m_current;
    QStringList m_languages;
    QQmlEngine *m_engine = nullptr;
    QTranslator *m_translator = nullptr;
};
