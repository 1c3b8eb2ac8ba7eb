#pragma once
// The panel's network rig-control server: 127.0.0.1 only, a handful of clients, each a
// `RigSession`. Only programs of the user running the panel are served. A client that keyed
// the transmitter and goes away (or the server stopping) releases it.
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <memory>
#include <vector>

#include "rigctl/rig_session.h"

class QTcpSocket;

class RigServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxClients = 8;
    static constexpr int kMaxLine = 1024;  // a longer request without a line end drops the client

    explicit RigServer(RigPanel& panel, QObject* parent = nullptr);
    ~RigServer() override;

    bool start(quint16 port);  // 0: any free port
    void stop();
    bool listening() const { return server.isListening(); }
    quint16 port() const { return server.serverPort(); }
    QString errorText() const { return server.errorString(); }

private:
    struct Client {
        QTcpSocket* socket = nullptr;
        QByteArray pending;
        RigSession session;
    };
    void accept();
    void serve(Client& c);
    void drop(QTcpSocket* socket);
    void releaseTransmitter(Client& c);

    RigPanel& panel;
    QTcpServer server;
    std::vector<std::unique_ptr<Client>> clients;
    Client* serving = nullptr;  // the client whose request is being answered
    bool servingGone = false;   // and it left meanwhile
};
