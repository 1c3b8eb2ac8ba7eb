#pragma once
// The panel's network rig-control server: on 127.0.0.1 unless told another address, a handful
// of clients, each a `RigSession`. Who is served is rig_access.h's rule: programs of the user
// running the panel on this machine, and programs inside the allowed networks. A client that
// keyed the transmitter and goes away (or the server stopping) releases it.
//
// No client can hold the panel or everyone else up: one that lets kMaxUnsent bytes of replies
// pile up unread, or leaves a line unfinished for kLineTimeoutMs, is dropped.
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTimer>
#include <memory>
#include <vector>

#include "rigctl/rig_access.h"
#include "rigctl/rig_session.h"

class QTcpSocket;

class RigServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxClients = 8;
    static constexpr int kMaxLine = 1024;  // a longer request without a line end drops the client
    static constexpr qint64 kMaxUnsent = 64 * 1024;
    static constexpr int kLineTimeoutMs = 10000;

    explicit RigServer(RigPanel& panel, QObject* parent = nullptr);
    ~RigServer() override;

    // port 0: any free port.
    bool start(quint16 port, const QHostAddress& address = QHostAddress::LocalHost,
               std::vector<AllowedNetwork> allowed = {});
    void stop();
    bool listening() const { return server.isListening(); }
    quint16 port() const { return server.serverPort(); }
    QString errorText() const { return server.errorString(); }

private:
    struct Client {
        QTcpSocket* socket = nullptr;
        QByteArray pending;
        QElapsedTimer lineStarted;  // since the first byte of the unfinished line in `pending`
        RigSession session;
    };
    void accept();
    bool admitted(QTcpSocket& s) const;
    void dropSlowClients();
    void serve(Client& c);
    void drop(QTcpSocket* socket);
    void releaseTransmitter(Client& c);

    RigPanel& panel;
    QTcpServer server;
    QTimer slowCheck;
    std::vector<AllowedNetwork> allowed;
    std::vector<std::unique_ptr<Client>> clients;
    Client* serving = nullptr;  // the client whose request is being answered
    bool servingGone = false;   // and it left meanwhile
};
