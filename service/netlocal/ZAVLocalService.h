#pragma once

#include "ZAVFrame.h"

#include "platform/JudgedProcess.h"

#include <QHash>
#include <QLocalServer>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <deque>
#include <map>

class ZAVPeerSocket;

// The service's socket server: accepts the installed client (any number of connections),
// reassembles frames per connection and sends a record to one client or to all.
class ZAVLocalService : public QLocalServer
{
    Q_OBJECT
public:
    // The executable a peer must run to be served, as a macOS path.
    static constexpr const char *kClientExecutable =
        "/Applications/BrindlemoorNTFS.app/Contents/MacOS/BrindlemoorNTFS";

    // Replies a connection may hold unsent. A client that stops reading would otherwise make the
    // service keep every reply and broadcast for it; past this it is disconnected.
    static constexpr qint64 kMaxUnsentBytes = 1024 * 1024;

    explicit ZAVLocalService(QObject *parent = nullptr);
    ~ZAVLocalService() override;

    // Listens on the socket, world-accessible, replacing a stale socket file.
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
    // Judges the peer the moment its connection is accepted, while the process that connected
    // can still be looked at.
    void incomingConnection(quintptr socketDescriptor) override;

private slots:
    void addUiSocketList(ZAVPeerSocket *socket);
    void readUiSocket();
    void discardUiSocket();
    void newUiConnection();

private:
    struct Accepted
    {
        int descriptor;
        Platform::JudgedProcess peer;
    };

    int writeFrame(ZAVPeerSocket *socket, const void *data, int size);
    bool writerTrusted(ZAVPeerSocket *socket, qint64 writerPid);
    // Makes the process the connection's last writer (or none for -1), dropping the verdict of
    // the one before when no connection has it as its last writer any more.
    void setLastWriter(ZAVPeerSocket *socket, qint64 pid);

    QSet<ZAVPeerSocket *> m_clients;
    QMap<ZAVPeerSocket *, SocketPacket> m_packets;
    std::deque<Accepted> m_accepted;
    // The processes judged, by process id, with their kept verdicts: one per process, however
    // many connections it has. An entry lives while it is some connection's last writer.
    std::map<qint64, Platform::JudgedProcess> m_judged;
    QHash<ZAVPeerSocket *, qint64> m_lastWriter;
    QPointer<ZAVPeerSocket> m_sender;
};
