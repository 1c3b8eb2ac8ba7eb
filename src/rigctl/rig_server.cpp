#include "rigctl/rig_server.h"

#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QHostAddress>
#include <QTcpSocket>

#include "platform/peer_owner.h"

RigServer::RigServer(RigPanel& panel, QObject* parent) : QObject(parent), panel(panel) {
    connect(&server, &QTcpServer::newConnection, this, &RigServer::accept);
    connect(&slowCheck, &QTimer::timeout, this, &RigServer::dropSlowClients);
}

RigServer::~RigServer() {
    stop();
}

bool RigServer::start(quint16 port, const QHostAddress& address, std::vector<AllowedNetwork> allow) {
    allowed = std::move(allow);
    if (server.isListening()) return true;
    if (!server.listen(address, port)) return false;
    slowCheck.start(1000);
    return true;
}

void RigServer::stop() {
    server.close();
    slowCheck.stop();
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
        if (!admitted(*s) || static_cast<int>(clients.size()) >= kMaxClients) {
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
        connect(
            s, &QTcpSocket::disconnected, this, [this, s] { drop(s); }, Qt::QueuedConnection);
        clients.push_back(std::move(c));
    }
}

namespace {
// Replies the client has not taken yet: those still in our buffer and those the kernel holds.
qint64 unsent(QTcpSocket& s) {
    int queued = 0;
    if (::ioctl(static_cast<int>(s.socketDescriptor()), SIOCOUTQ, &queued) != 0) queued = 0;
    return s.bytesToWrite() + queued;
}
}  // namespace

bool RigServer::admitted(QTcpSocket& s) const {
    const PeerAccess access = peerAccess(s.peerAddress(), allowed);
    if (access == PeerAccess::Refused) return false;
    // Anyone on this machine can reach the port; only the operator's own programs may tune and
    // key the radio, also when they come by an allowed address of this machine.
    const auto owner = localPeerUser(static_cast<int>(s.socketDescriptor()));
    if (access == PeerAccess::ServedIfSameUser) return owner && *owner == ::geteuid();
    return !owner || *owner == ::geteuid();
}

void RigServer::serve(Client& c) {
    // A panel message box runs its own event loop: a client leaving meanwhile is dropped only
    // once its request is answered.
    serving = &c;
    if (c.pending.isEmpty()) c.lineStarted.start();
    c.pending += c.socket->readAll();
    for (;;) {
        const qsizetype end = c.pending.indexOf('\n');
        if (end < 0) break;
        const QByteArray line = c.pending.left(end);
        c.pending.remove(0, end + 1);
        const std::string reply =
            c.session.handleLine(std::string_view(line.constData(), line.size()), panel);
        if (servingGone) break;
        c.socket->write(reply.data(), static_cast<qint64>(reply.size()));
        if (unsent(*c.socket) > kMaxUnsent) {  // it does not read its replies
            c.pending.clear();
            c.socket->abort();
            break;
        }
        c.lineStarted.start();  // what is left of the read began after the line just answered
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

void RigServer::dropSlowClients() {
    for (auto& c : clients) {
        if (c.get() == serving || c->pending.isEmpty() || c->lineStarted.elapsed() < kLineTimeoutMs) continue;
        c->pending.clear();
        c->socket->abort();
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
