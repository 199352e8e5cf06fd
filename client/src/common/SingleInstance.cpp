// The per-user single-instance name of the client.
#include "SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <unistd.h>

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

QString SingleInstance::keyName()
{
    // Per user: one user's client never answers for, or blocks, another user's. The name lives in
    // the user's own runtime folder: the installed client is set-group-ID, and the system then
    // drops TMPDIR from its environment, which would leave the name in the shared /tmp.
    const QString key = QStringLiteral("UniqueApplicationKey") + QString::number(getuid());
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? key : folder + QLatin1Char('/') + key;
}

bool SingleInstance::claim()
{
    {
        QLocalSocket probe;
        probe.connectToServer(keyName(), QIODevice::ReadWrite);
        if (probe.waitForConnected(100))
            return false;
    }
    QLocalServer::removeServer(keyName());
    m_server = std::make_unique<QLocalServer>();
    // Connections are never accepted or read: answering the probe is all the name is for.
    m_server->listen(keyName());
    return true;
}

void SingleInstance::release()
{
    m_server.reset();
}
