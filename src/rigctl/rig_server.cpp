#include "rigctl/rig_server.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <unistd.h>

#include "platform/peer_owner.h"

RigServer::RigServer(RigPanel& panel, QObject* parent) : QObject(parent), panel(panel) {
    connect(&server, &QTcpServer::newConnection, this, &RigServer::accept);
}

RigServer::~RigServer() { stop(); }

bool RigServer::start(quint16 port) {
    if (server.isListening()) return true;
    return server.listen(QHostAddress::LocalHost, port);
}

void RigServer::stop() {
    server.close();
    for (auto it = clients.begin(); it != clients.end();) {
        Client& c = **it;
        releaseTransmitter(c);
        c.socket->disconnect(this);
        c.socket->abort();
        if (&c == serving) {  // gone once its request is answered
            servingGone = true;
            ++it;
            continue;
        }
        c.socket->deleteLater();
        it = clients.erase(it);
    }
}

void RigServer::accept() {
    while (QTcpSocket* s = server.nextPendingConnection()) {
        // Anyone on this machine can reach the loopback port; only the operator's own programs
        // may tune and key the radio.
        const auto owner = loopbackPeerUser(server.serverPort(), s->peerPort());
        if (!owner || *owner != ::geteuid() || static_cast<int>(clients.size()) >= kMaxClients) {
            s->abort();
            s->deleteLater();
            continue;
        }
        auto c = std::make_unique<Client>();
        c->socket = s;
        connect(s, &QTcpSocket::readyRead, this, [this, s] {
            for (auto& c : clients)
                if (c->socket == s) return serve(*c);
        });
        connect(s, &QTcpSocket::disconnected, this, [this, s] { drop(s); }, Qt::QueuedConnection);
        clients.push_back(std::move(c));
    }
}

void RigServer::serve(Client& c) {
    // A panel message box runs its own event loop: a client leaving meanwhile is dropped only
    // once its request is answered.
    serving = &c;
    c.pending += c.socket->readAll();
    for (;;) {
        const qsizetype end = c.pending.indexOf('\n');
        if (end < 0) break;
        const QByteArray line = c.pending.left(end);
        c.pending.remove(0, end + 1);
        const std::string reply = c.session.handleLine(std::string_view(line.constData(), line.size()), panel);
        if (servingGone) break;
        c.socket->write(reply.data(), static_cast<qint64>(reply.size()));
        if (c.session.quit()) {
            c.pending.clear();
            c.socket->disconnectFromHost();
            break;
        }
    }
    if (c.pending.size() > kMaxLine) {
        c.pending.clear();
        c.socket->abort();
    }
    serving = nullptr;
    if (servingGone) {
        servingGone = false;
        drop(c.socket);
    }
}

void RigServer::drop(QTcpSocket* socket) {
    for (auto it = clients.begin(); it != clients.end(); ++it) {
        if ((*it)->socket != socket) continue;
        if (it->get() == serving) {
            servingGone = true;
            return;
        }
        releaseTransmitter(**it);
        socket->deleteLater();
        clients.erase(it);
        return;
    }
}

void RigServer::releaseTransmitter(Client& c) {
    if (!c.session.holdsTransmitter()) return;
    c.session.releasedTransmitter();
    panel.setPtt(false);
}
