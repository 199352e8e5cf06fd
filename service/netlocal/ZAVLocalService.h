#pragma once

#include "ZAVFrame.h"

#include "platform/CodeSignature.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>

class ZAVListener;
class ZAVPeerSocket;
class ZAVRefusalLog;

// The service's socket server: accepts the installed client (a few connections per user),
// reassembles frames per connection and sends a record to one client or to all. Who the client
// is, the kernel says: the process that connected and the writer of every chunk must carry the
// product's code signature, a comparison with nothing kept about any process. It listens for as
// long as it lives, whatever a peer does, and logs the connections it turns away at a bounded
// rate.
class ZAVLocalService : public QObject
{
    Q_OBJECT
public:
    // Replies a connection may hold unsent. A client that stops reading would otherwise make the
    // service keep every reply and broadcast for it; past this it is disconnected.
    static constexpr qint64 kMaxUnsentBytes = 1024 * 1024;
    // Connections one user other than root holds at once; more are closed when accepted. The
    // client holds one, and a second while it reconnects or a command-line client runs beside
    // it; the rest is margin. A user who holds the product group can thus take no more than this
    // of the service's descriptors. Root is not bound: it can stop the service anyway, and the
    // tests and the benchmark connect many clients as root.
    static constexpr int kMaxConnectionsPerUser = 4;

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

private slots:
    void readUiSocket();
    void discardUiSocket();
    void newUiConnection(int descriptor);

private:
    void addUiSocketList(ZAVPeerSocket *socket, qint64 uid);
    int writeFrame(ZAVPeerSocket *socket, const void *data, int size);

    ZAVListener *m_listener;
    ZAVRefusalLog *m_refusals;
    QSet<ZAVPeerSocket *> m_clients;
    QMap<ZAVPeerSocket *, SocketPacket> m_packets;
    // The user of each connection, and how many each user holds.
    QHash<ZAVPeerSocket *, qint64> m_owners;
    QHash<qint64, int> m_held;
    Platform::CodeSignature m_signature;
    QPointer<ZAVPeerSocket> m_sender;
};
