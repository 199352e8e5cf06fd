#pragma once

#include "ZAVFrame.h"

#include "platform/CodeSignature.h"

#include <QLocalServer>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <deque>

class ZAVPeerSocket;

// The service's socket server: accepts the installed client (any number of connections),
// reassembles frames per connection and sends a record to one client or to all. Who the client
// is, the kernel says: the process that connected and the writer of every chunk must carry the
// product's code signature, a comparison with nothing kept about any process.
class ZAVLocalService : public QLocalServer
{
    Q_OBJECT
public:
    // Replies a connection may hold unsent. A client that stops reading would otherwise make the
    // service keep every reply and broadcast for it; past this it is disconnected.
    static constexpr qint64 kMaxUnsentBytes = 1024 * 1024;

    explicit ZAVLocalService(QObject *parent = nullptr);
    ~ZAVLocalService() override;

    // Listens on the socket, world-accessible, replacing a stale socket file. The product's
    // signing identity is looked up here.
    bool init();

    // Frames the record and writes it to the client with this socket descriptor, or to every
    // client for -1. Returns size when a client was written to, 0 when size < 1 and a matching
    // open client exists, -1 when no open client matched.
    int SendUiMsg(const void *data, int size, qint64 descriptor);

    // The same for one client held by a guarded pointer: a client that has gone away gets
    // nothing and the result is -1.
    int SendUiMsgTo(const void *data, int size, const QPointer<ZAVPeerSocket> &client);

    // While newUiMessage is being emitted: the connection the record came from. Replies go to
    // this guarded pointer rather than to a descriptor, which a new connection may reuse.
    QPointer<ZAVPeerSocket> messageSender() const { return m_sender; }

signals:
    // One complete record. The payload belongs to the server and lives only during the call.
    void newUiMessage(QByteArray *payload, qintptr descriptor);

protected:
    // Takes the connection as a descriptor whose senders the kernel names.
    void incomingConnection(quintptr socketDescriptor) override;

private slots:
    void addUiSocketList(ZAVPeerSocket *socket);
    void readUiSocket();
    void discardUiSocket();
    void newUiConnection();

private:
    int writeFrame(ZAVPeerSocket *socket, const void *data, int size);

    QSet<ZAVPeerSocket *> m_clients;
    QMap<ZAVPeerSocket *, SocketPacket> m_packets;
    std::deque<int> m_accepted;
    Platform::CodeSignature m_signature;
    QPointer<ZAVPeerSocket> m_sender;
};
