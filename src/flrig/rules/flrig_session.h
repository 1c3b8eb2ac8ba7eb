#pragma once
// One client's conversation in flrig's XML-RPC: the methods Hamlib's flrig backend (WSJT-X,
// JTDX, JS8Call, rigctl -m 4) and fldigi's flrig client call, answered with the types they cast
// the replies to. Which of A and B the client calls current (rig.get_AB, rig.set_AB) is its own.
#include <string>
#include <vector>

#include "flrig/rules/xmlrpc_message.h"
#include "remote/remote_protocol.h"

class FlrigSession : public RemoteSession {
public:
    std::string handle(const QByteArray& request, RemotePanel& panel) override;
    bool quit() const override { return quit_; }

    // The answer to one call, a value or a fault's text.
    struct Answer {
        XmlRpcValue value;
        std::string fault;  // empty: the value is the answer
    };
    Answer call(const XmlRpcCall& c, RemotePanel& panel);

    // Every method served, for system.listMethods.
    static std::vector<std::string> methods();

private:
    bool b_ = false;  // VFO B is current
    bool quit_ = false;
};

// The names rig.get_modes lists, in the names Hamlib's flrig backend maps to its modes
// (DATA-U to PKTUSB, DATA-L to PKTLSB), and the panel's mode and filter each stands for.
std::string flrigModeName(int mode, int bpf);
