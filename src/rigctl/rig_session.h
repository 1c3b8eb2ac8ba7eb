#pragma once
// One client's conversation with the panel over the network rig-control protocol: which
// frequency it addresses (A receive, B transmit), whether it asked for the long state
// report. The radio is reached only through `RigPanel`, the panel's own operations.
#include <string>
#include <string_view>

#include "remote/remote_protocol.h"
#include "rigctl/rig_modes.h"
#include "rigctl/rig_protocol.h"

// The panel's operations; results become RPRT codes (rigCode).
using RigPanel = RemotePanel;
int rigCode(RemoteResult r);

class RigSession : public RemoteSession {
public:
    // The replies to every command of one request line.
    std::string handleLine(std::string_view line, RigPanel& panel);
    std::string handle(const QByteArray& line, RemotePanel& panel) override {
        return handleLine(std::string_view(line.constData(), static_cast<std::size_t>(line.size())), panel);
    }

    bool quit() const override { return quit_; }

private:
    RigReply run(const RigRequest& r, RigPanel& panel);
    RigReply level(const RigRequest& r, RigPanel& panel);
    bool vfoB_ = false;
    bool txVfoB_ = false;  // the transmit VFO the client named last, reported without a split
    bool chkVfo_ = false;
    bool quit_ = false;
};
