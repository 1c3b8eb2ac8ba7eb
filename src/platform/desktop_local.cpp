#include "platform/desktop_local.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

#include "platform/local_message.h"

namespace {

constexpr int kConnectMs = 200;
constexpr int kWriteMs = 500;
// A peer has no business sending more than a few lines; drop it beyond this.
constexpr qint64 kMaxPending = 1024;

}  // namespace

LocalDesktop::LocalDesktop(QString directory) : directory_(std::move(directory)) {
    if (directory_.isEmpty()) directory_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory_.isEmpty()) directory_ = QDir::tempPath();
}

LocalDesktop::~LocalDesktop() {
    unregisterCaption();
}

QString LocalDesktop::socketPath(const std::string& caption) const {
    return QDir(directory_).filePath(QString::fromStdString(localServerName(caption)));
}

bool LocalDesktop::answers(const QString& path) const {
    QLocalSocket probe;
    probe.connectToServer(path);
    const bool up = probe.waitForConnected(kConnectMs);
    probe.abort();
    return up;
}

bool LocalDesktop::exists(const std::string& caption) {
    return (server_ && caption == caption_) || answers(socketPath(caption));
}

bool LocalDesktop::send(const std::string& caption, const std::string& line) {
    QLocalSocket peer;
    peer.connectToServer(socketPath(caption));
    if (!peer.waitForConnected(kConnectMs)) return false;
    const qint64 written = peer.write(line.data(), static_cast<qint64>(line.size()));
    peer.flush();
    while (peer.bytesToWrite() > 0 && peer.waitForBytesWritten(kWriteMs)) {
    }
    const bool ok = written == static_cast<qint64>(line.size()) && peer.bytesToWrite() == 0;
    peer.disconnectFromServer();
    if (peer.state() != QLocalSocket::UnconnectedState) peer.waitForDisconnected(kWriteMs);
    return ok;
}

bool LocalDesktop::sendCommand(const std::string& caption, int commandId) {
    return send(caption, formatLocalMessage({LocalMessage::Kind::Command, commandId}));
}

bool LocalDesktop::sendKey(const std::string& caption, int virtualKey) {
    return send(caption, formatLocalMessage({LocalMessage::Kind::Key, virtualKey}));
}

bool LocalDesktop::giveFocus(const std::string& caption) {
    return send(caption, formatLocalMessage({LocalMessage::Kind::Focus, 0}));
}

bool LocalDesktop::registerCaption(const std::string& caption, std::function<void(int)> onCommand,
                                   std::function<void(int)> onKey) {
    unregisterCaption();
    const QString path = socketPath(caption);
    // Someone answering holds the caption. A socket file nobody answers on is left over from
    // a program that died: take it over.
    if (answers(path)) return false;
    QLocalServer::removeServer(path);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) return false;
    connections_ = std::make_unique<QObject>();
    QObject::connect(server.get(), &QLocalServer::newConnection, connections_.get(), [this] { accept(); });
    server_ = server.release();
    caption_ = caption;
    onCommand_ = std::move(onCommand);
    onKey_ = std::move(onKey);
    return true;
}

void LocalDesktop::unregisterCaption() {
    // Dropping the context cuts every connection at once, also while one of its handlers runs;
    // the server and its peers, which that handler may be reading from, go on the next loop.
    connections_.reset();
    received_.clear();
    dispatchDue_ = false;
    if (server_) {
        server_->close();  // removes the socket file
        server_->deleteLater();
        server_ = nullptr;
    }
    caption_.clear();
    onCommand_ = nullptr;
    onKey_ = nullptr;
}

void LocalDesktop::accept() {
    // A handler run from receive() may unregister us, server and all.
    while (QLocalSocket* peer = server_ ? server_->nextPendingConnection() : nullptr) {
        QObject::connect(peer, &QLocalSocket::readyRead, connections_.get(), [this, peer] { receive(peer); });
        QObject::connect(peer, &QLocalSocket::disconnected, connections_.get(), [this, peer] {
            receive(peer);
            peer->deleteLater();
        });
        receive(peer);
    }
}

void LocalDesktop::receive(QLocalSocket* peer) {
    // The handlers run after the socket's own signal has returned: a handler that opens a
    // message box runs an event loop, which may see the peer go away and delete its socket
    // while the socket's code is still under way.
    while (peer->canReadLine()) {
        const QByteArray line = peer->readLine().chopped(1);
        if (const auto m = parseLocalMessage(line.toStdString())) received_.push_back(*m);
    }
    if (peer->bytesAvailable() > kMaxPending) peer->abort();
    if (received_.empty() || dispatchDue_) return;
    dispatchDue_ = true;
    QMetaObject::invokeMethod(
        connections_.get(), [this] { dispatch(); }, Qt::QueuedConnection);
}

void LocalDesktop::dispatch() {
    dispatchDue_ = false;
    while (server_ && !received_.empty()) {
        const LocalMessage m = received_.front();
        received_.pop_front();
        // A handler may unregister us, and so drop itself: call a copy.
        switch (m.kind) {
            case LocalMessage::Kind::Command:
                if (auto h = onCommand_) h(m.value);
                break;
            case LocalMessage::Kind::Key:
                if (auto h = onKey_) h(m.value);
                break;
            case LocalMessage::Kind::Focus:
                if (auto h = onFocus_)
                    h();
                else
                    focusOwnWindow();
                break;
        }
    }
}

void LocalDesktop::focusOwnWindow() const {
    const QString title = QString::fromStdString(caption_);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowTitle() != title) continue;
        if (w->isMinimized()) w->showNormal();
        w->raise();
        w->activateWindow();
        return;
    }
}

bool LocalDesktop::startProgram(const std::string& path) {
    const QFileInfo program(QString::fromStdString(path));
    if (!program.isFile() || !program.isExecutable()) return false;
    return QProcess::startDetached(program.absoluteFilePath(), {}, QDir::currentPath());
}
