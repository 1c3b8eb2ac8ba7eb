#pragma once
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/desktop.h"
#include "platform/local_message.h"

class QLocalServer;
class QLocalSocket;
class QObject;

// Other programs' windows as local sockets: whoever holds a caption listens on a socket named
// after it in the per-user runtime directory, readable and writable by the user only. The
// lines that cross are described in docs/local-messages.md.
class LocalDesktop : public Desktop {
public:
    // The sockets live in `directory`; empty means the user's runtime directory.
    explicit LocalDesktop(QString directory = {});
    ~LocalDesktop() override;
    LocalDesktop(const LocalDesktop&) = delete;
    LocalDesktop& operator=(const LocalDesktop&) = delete;

    bool exists(const std::string& caption) override;
    bool sendCommand(const std::string& caption, int commandId) override;
    bool sendKey(const std::string& caption, int virtualKey) override;
    bool giveFocus(const std::string& caption) override;
    bool registerCaption(const std::string& caption, std::function<void(int command)> onCommand,
                         std::function<void(int key)> onKey) override;
    void unregisterCaption() override;
    bool startProgram(const std::string& path) override;

    // What a "focus" message does to us; by default the top-level window titled with our
    // caption is shown, raised and activated.
    void setFocusHandler(std::function<void()> onFocus) { onFocus_ = std::move(onFocus); }

    // The socket path that stands for a caption.
    QString socketPath(const std::string& caption) const;

private:
    bool answers(const QString& path) const;
    bool send(const std::string& caption, const std::string& line);
    void accept();
    void receive(QLocalSocket* peer);
    void dispatch();
    void focusOwnWindow() const;

    QString directory_;
    std::string caption_;
    QLocalServer* server_ = nullptr;        // deleted late: a handler may unregister us
    std::unique_ptr<QObject> connections_;  // context of every connection to the server and its peers
    std::deque<LocalMessage> received_;     // read off the peers, not yet handed to the handlers
    bool dispatchDue_ = false;
    std::function<void(int)> onCommand_;
    std::function<void(int)> onKey_;
    std::function<void()> onFocus_;
};
