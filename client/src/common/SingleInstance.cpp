// The per-user single-instance name of the client.
#include "SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

QString SingleInstance::keyName()
{
    // Per user: one user's client never answers for, or blocks, another user's.
    return QStringLiteral("UniqueApplicationKey") + QString::number(getuid());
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
