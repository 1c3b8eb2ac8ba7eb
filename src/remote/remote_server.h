#pragma once
// A network server for station programs: on 127.0.0.1 unless told another address, a handful
// of clients, each with a session of the server's protocol. Who is served is rig_access.h's
// rule: programs of the user running the panel on this machine, and programs inside the
// allowed networks. What a client held (the transmitter, its queued Morse) goes when it goes,
// or when the server stops.
//
// No client can hold the panel or everyone else up: one that lets kMaxUnsent bytes of replies
// pile up unread, leaves a request unfinished for kLineTimeoutMs, or sends nothing at all for
// that long after connecting, is dropped. Connections are taken at most kAcceptPerTurn per turn
// of the event loop, and a refused one is closed before anything is made for it, so a flood of
// connections leaves the panel its time.
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

#include "platform/tcp_listener.h"
#include "remote/remote_protocol.h"
#include "rigctl/rig_access.h"

class QTcpSocket;

class RemoteServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxClients = 8;
    static constexpr int kMaxLine =
        1024;  // rig control: a longer request without a line end drops the client
    static constexpr qint64 kMaxUnsent = 64 * 1024;
    static constexpr int kLineTimeoutMs = 10000;
    static constexpr int kAcceptPerTurn = 8;

    RemoteServer(RemotePanel& panel, RemoteProtocol protocol, QObject* parent = nullptr);
    ~RemoteServer() override;

    // port 0: any free port.
    bool start(quint16 port, const QHostAddress& address = QHostAddress::LocalHost,
               std::vector<AllowedNetwork> allowed = {});
    void stop();
    bool listening() const { return listener.listening(); }
    quint16 port() const { return listener.port(); }
    QString errorText() const { return listener.errorText(); }
    const char* protocolName() const { return protocol.name; }
    int clientCount() const { return static_cast<int>(clients.size()); }

private:
    struct Client {
        RemoteClient id = 0;
        QTcpSocket* socket = nullptr;
        QByteArray pending;
        bool heard = false;         // sent anything yet
        QElapsedTimer lineStarted;  // since connecting, or the first byte of the unfinished request
        std::unique_ptr<RemoteSession> session;
    };
    void accept();
    bool admitted(const TcpListener::Connection& c) const;
    void dropSlowClients();
    void serve(Client& c);
    void drop(QTcpSocket* socket);

    RemotePanel& panel;
    RemoteProtocol protocol;
    TcpListener listener;
    std::unique_ptr<QSocketNotifier> incoming;
    QTimer slowCheck;
    std::vector<AllowedNetwork> allowed;
    std::vector<std::unique_ptr<Client>> clients;
    Client* serving = nullptr;  // the client whose request is being answered
    bool servingGone = false;   // and it left meanwhile
};
