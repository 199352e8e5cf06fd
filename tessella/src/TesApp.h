#pragma once

#include "TesProperty.h"

#include <QJsonArray>
#include <QLocale>
#include <QObject>
#include <QPointer>

class QQmlEngine;
class QTranslator;

// Application-level settings of the kit and its translation.
class TesApp : public QObject
{
    Q_OBJECT
    TES_PROPERTY(bool, useSystemAppBar, setUseSystemAppBar)
    TES_PROPERTY(QString, windowIcon, setWindowIcon)
    TES_PROPERTY(QLocale, locale, setLocale)
    Q_PROPERTY(QObject *launcher READ launcher WRITE setLauncher NOTIFY launcherChanged)
public:
    explicit TesApp(QObject *parent = nullptr);

    QObject *launcher() const { return m_launcher; }
    void setLauncher(QObject *launcher);

    // Remembers the launcher and loads the kit's catalogue for the locale's UI languages.
    Q_INVOKABLE void init(QObject *launcher, const QLocale &locale = QLocale::system());
    // Glyphs of the icon font whose name contains the keyword (all of them for an empty one).
    Q_INVOKABLE QJsonArray iconData(const QString &keyword = QString()) const;

signals:
    void launcherChanged();

private:
    QPointer<QObject> m_launcher;
    QQmlEngine *m_engine = nullptr;
    QTranslator *m_translator = nullptr;
};
