#pragma once
// What a protocol brings to the common server: a framer that cuts one request off the bytes a
// client sent, and a session per connection that answers it through the panel. Admission,
// limits, time-outs and the release of what a client held are the server's, once for all.
#include <QByteArray>
#include <functional>
#include <memory>
#include <string>

#include "remote/remote_panel.h"

struct RemoteFrame {
    enum class Kind {
        Incomplete,  // wait for more bytes
        Request,     // `bytes` is one whole request, taken off the front of the pending bytes
        Refused,  // not this protocol, or too long: `bytes` (maybe empty) is sent, then the connection closes
    };
    Kind kind = Kind::Incomplete;
    QByteArray bytes;
};

class RemoteSession {
public:
    virtual ~RemoteSession() = default;
    // The reply to one request.
    virtual std::string handle(const QByteArray& request, RemotePanel& panel) = 0;
    // The client asked to end the conversation: close once the reply is sent.
    virtual bool quit() const = 0;
};

struct RemoteProtocol {
    const char* name;
    // Takes a whole request off the front of `pending`, or says why none can come.
    RemoteFrame (*frame)(QByteArray& pending);
    std::function<std::unique_ptr<RemoteSession>()> session;
};
