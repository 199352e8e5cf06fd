// Header-only, so socket tests of any component can use it; the test links bmnetlocal.
#pragma once

#include "ZAVFrame.h"
#include "ZAVMessages.h"
#include "platform/Platform.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTest>

// A scriptable stand-in for the service on the local socket of the simulated Mac named by
// BRINDLEMOOR_SYSROOT: it accepts one client at a time, collects the records the client sends and
// sends whatever bytes a test gives it.
class FakeService : public QObject
{
public:
    static QString socketPath()
    {
        return Platform::path(QString::fromLatin1(ZAVFrame::kSocketName));
    }

    bool listen()
    {
        QLocalServer::removeServer(socketPath());
        if (!m_server.listen(socketPath()))
            return false;
        connect(&m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *socket = m_server.nextPendingConnection()) {
                m_client = socket;
                m_packet = SocketPacket();
                ++m_connections;
                connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                    if (socket != m_client)
                        return;
                    const QByteArray bytes = socket->readAll();
                    m_raw += bytes;
                    m_packet.append(bytes);
                    QByteArray payload;
                    while (m_packet.takePayload(&payload))
                        m_received << payload;
                });
            }
        });
        return true;
    }

    // Stops listening and drops the client, as a service that goes away.
    void stop()
    {
        disconnect(&m_server, nullptr, this, nullptr);
        m_server.close();
        if (m_client)
            m_client->abort();
        QFile::remove(socketPath());
    }

    int connections() const { return m_connections; }
    bool waitForConnections(int count, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([&] { return m_connections >= count; }, timeoutMs);
    }

    // The records received so far, in order.
    QList<QByteArray> received() const { return m_received; }
    // Every byte received on the current connection, frames included.
    QByteArray raw() const { return m_raw; }
    void clearReceived()
    {
        m_received.clear();
        m_raw.clear();
    }
    bool waitForRecords(int count, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([&] { return m_received.size() >= count; }, timeoutMs);
    }
    // Waits for a record of this type; true when it is there.
    bool waitForType(quint32 type, int timeoutMs = 5000)
    {
        return QTest::qWaitFor(
            [&] {
                for (const QByteArray &record : qAsConst(m_received))
                    if (zavMsgType(record) == type)
                        return true;
                return false;
            },
            timeoutMs);
    }

    void sendBytes(const QByteArray &bytes)
    {
        if (m_client) {
            m_client->write(bytes);
            m_client->flush();
        }
    }
    void sendRecord(const QByteArray &record) { sendBytes(ZAVFrame::encode(record.constData(), record.size())); }
    template <typename Record>
    void send(const Record &record)
    {
        sendRecord(zavRecordBytes(record));
    }

    QLocalSocket *client() const { return m_client; }

private:
    QLocalServer m_server;
    QPointer<QLocalSocket> m_client;
    SocketPacket m_packet;
    QList<QByteArray> m_received;
    QByteArray m_raw;
    int m_connections = 0;
};
