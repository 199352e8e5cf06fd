#pragma once

#include "ZAVFrame.h"

#include <QByteArray>
#include <QLocalSocket>
#include <QObject>

class QTimer;
class ZAVSignedWriter;

// The client's connection to the service. It connects without blocking the caller, reassembles
// the service's frames into records and, with the reconnect flag, retries every 2000 ms for as
// long as it lives, so the user interface survives restarts of the service. Only a service that
// runs as root is talked to: the socket's folder is writable by every user, so anyone else
// listening there counts as no service. What it writes carries the client's code signature.
class ZAVLocalSocket : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRetryIntervalMs = 2000;
    // How long a connect that does not finish at once may stay pending before it counts as failed.
    static constexpr int kConnectTimeoutMs = 30000;

    // With `reconnect` a failed attempt or a lost connection is retried every 2000 ms; without
    // it the socket reports the failure or the loss once and stays unconnected.
    ZAVLocalSocket(QObject *parent, bool reconnect);
    ~ZAVLocalSocket() override;

    // One connection attempt. Its outcome arrives as onConnetService or onDisConnectService.
    int tryReconnect();

    // The wait for a pending connect, kConnectTimeoutMs unless a test shortens it.
    void setConnectTimeout(int ms);

public slots:
    // Frames the record and writes it to the connection. Returns size_ when written, 0 when not
    // connected or size_ is not positive; nothing is queued.
    int SendServiceMsg(void *Msg_, int size_);

signals:
    // One complete record; it belongs to the socket and lives only while the slot runs.
    void serviceMsgReady(QByteArray *msg);
    void onConnetService();
    // A connection attempt failed (not the loss of a connection: the next attempt reports that).
    void onDisConnectService();

private slots:
    void ReadServiceSocket();

private:
    void connectedSocket();
    void discardSocket();
    void attemptFailed(const QString &reason);
    void dropSocket();
    bool parseServicePacket(SocketPacket *packet);

    enum class State { Waiting, Connecting, Connected };

    QTimer *m_retryTimer = nullptr;
    QTimer *m_connectTimer = nullptr;
    QLocalSocket *m_socket = nullptr;
    ZAVSignedWriter *m_writer = nullptr;
    SocketPacket m_packet;
    State m_state = State::Waiting;
};
