#include "remote/remote_server.h"

#include <QHostAddress>
#include <QTcpSocket>

#include "platform/peer_owner.h"

namespace {
RemoteClient nextClient() {
    static RemoteClient last = 0;
    return ++last;
}
}  // namespace

RemoteServer::RemoteServer(RemotePanel& panel, RemoteProtocol protocol, QObject* parent)
    : QObject(parent), panel(panel), protocol(std::move(protocol)) {
    connect(&slowCheck, &QTimer::timeout, this, &RemoteServer::dropSlowClients);
}

RemoteServer::~RemoteServer() {
    stop();
}

bool RemoteServer::start(quint16 port, const QHostAddress& address, std::vector<AllowedNetwork> allow) {
    allowed = std::move(allow);
    if (listener.listening()) return true;
    if (!listener.listen(address, port)) return false;
    incoming = std::make_unique<QSocketNotifier>(listener.descriptor(), QSocketNotifier::Read);
    connect(incoming.get(), &QSocketNotifier::activated, this, &RemoteServer::accept);
    slowCheck.start(1000);
    return true;
}

void RemoteServer::stop() {
    incoming.reset();
    listener.close();
    slowCheck.stop();
    for (auto it = clients.begin(); it != clients.end();) {
        Client& c = **it;
        panel.clientLeft(c.id);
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

// A bounded number per turn: the notifier fires again on the next turn while more wait.
void RemoteServer::accept() {
    for (int n = 0; n < kAcceptPerTurn; ++n) {
        const auto incoming = listener.acceptOne();
        if (!incoming) return;
        if (static_cast<int>(clients.size()) >= kMaxClients || !admitted(*incoming)) {
            closeConnection(incoming->fd);
            continue;
        }
        auto* s = new QTcpSocket(this);
        if (!s->setSocketDescriptor(incoming->fd)) {
            closeConnection(incoming->fd);
            delete s;
            continue;
        }
        auto c = std::make_unique<Client>();
        c->id = nextClient();
        c->socket = s;
        c->session = protocol.session();
        c->lineStarted.start();
        connect(s, &QTcpSocket::readyRead, this, [this, s] {
            for (auto& c : clients)
                if (c->socket == s) return serve(*c);
        });
        connect(
            s, &QTcpSocket::disconnected, this, [this, s] { drop(s); }, Qt::QueuedConnection);
        clients.push_back(std::move(c));
    }
}

bool RemoteServer::admitted(const TcpListener::Connection& c) const {
    const PeerAccess access = peerAccess(c.peer, allowed);
    if (access == PeerAccess::Refused) return false;
    // Anyone on this machine can reach the port; only the operator's own programs may tune and
    // key the radio, also when they come by an allowed address of this machine.
    const auto owner = localPeerUser(c.fd);
    if (access == PeerAccess::ServedIfSameUser) return owner && *owner == thisUser();
    return !owner || *owner == thisUser();
}

void RemoteServer::serve(Client& c) {
    // A panel message box runs its own event loop: a client leaving meanwhile is dropped only
    // once its request is answered.
    serving = &c;
    // Inside a request another client's may run (a message box's event loop): whose it is
    // is restored after.
    const RemoteClient outer = panel.caller();
    panel.serving(c.id);
    if (c.pending.isEmpty()) c.lineStarted.start();
    c.heard = true;
    c.pending += c.socket->readAll();
    for (;;) {
        const RemoteFrame f = protocol.frame(c.pending);
        if (f.kind == RemoteFrame::Kind::Incomplete) break;
        if (f.kind == RemoteFrame::Kind::Refused) {
            c.pending.clear();
            if (f.bytes.isEmpty()) {
                c.socket->abort();
            } else {
                c.socket->write(f.bytes);
                c.socket->disconnectFromHost();
            }
            break;
        }
        const std::string reply = c.session->handle(f.bytes, panel);
        if (servingGone) break;
        c.socket->write(reply.data(), static_cast<qint64>(reply.size()));
        // Into the kernel now: a client that closed its side after its request (`echo f | nc`)
        // is taken for gone at the end of this read, and what is still in our buffer then is lost.
        c.socket->flush();
        // Replies the client has not taken yet: those still in our buffer and those the kernel holds.
        if (c.socket->bytesToWrite() + unsentBytes(static_cast<int>(c.socket->socketDescriptor())) >
            kMaxUnsent) {  // it does not read its replies
            c.pending.clear();
            c.socket->abort();
            break;
        }
        c.lineStarted.start();  // what is left of the read began after the request just answered
        if (c.session->quit()) {
            c.pending.clear();
            c.socket->disconnectFromHost();
            break;
        }
    }
    panel.serving(outer);
    serving = nullptr;
    if (servingGone) {
        servingGone = false;
        drop(c.socket);
    }
}

// A request left unfinished, or a connection that never said anything, for the time-out.
void RemoteServer::dropSlowClients() {
    for (auto& c : clients) {
        if (c.get() == serving || (c->heard && c->pending.isEmpty()) ||
            c->lineStarted.elapsed() < kLineTimeoutMs)
            continue;
        c->pending.clear();
        c->socket->abort();
    }
}

void RemoteServer::drop(QTcpSocket* socket) {
    for (auto it = clients.begin(); it != clients.end(); ++it) {
        if ((*it)->socket != socket) continue;
        if (it->get() == serving) {
            servingGone = true;
            return;
        }
        panel.clientLeft((*it)->id);
        socket->deleteLater();
        clients.erase(it);
        return;
    }
}
