#pragma once

#include <QObject>
#include <QStringList>

class QQmlEngine;

// Registers the module "Tessella": resources, C++ types, QML controls, enumeration holders,
// and publishes the kit's root-context objects in each engine.
class Tessella : public QObject
{
    Q_OBJECT
public:
    explicit Tessella(QObject *parent = nullptr);

    void registerTypes(const char *uri);
    void initializeEngine(QQmlEngine *engine, const char *uri);
    // For a host that links the kit without loading it as a plug-in.
    void registerTypes(QQmlEngine *engine);

    // Every control of the kit in registration order.
    static const QStringList &controlNames();
    // The controls whose QML file is in the kit's resources: the ones that get registered.
    static QStringList availableControls();
    // The import path of the module whose library this is, for a host that links the kit: its
    // engine loads this same file as the module's plug-in, not a second copy of the kit.
    static QString importPath();

    static constexpr int kMajor = 1;
    static constexpr int kMinor = 0;

private:
    const QString m_uri = QStringLiteral("Tessella");
};
