#pragma once
// One client's conversation with the panel over the network rig-control protocol: which
// frequency it addresses (A receive, B transmit), whether it asked for the long state
// report. The radio is reached only through `RigPanel`, the panel's own operations.
#include <span>
#include <string>
#include <string_view>

#include "remote/remote_protocol.h"
#include "rigctl/rules/rig_modes.h"
#include "rigctl/rules/rig_protocol.h"

// The panel's operations; results become RPRT codes (rigCode).
using RigPanel = RemotePanel;
int rigCode(RemoteResult r);

// One connection's own protocol state: the VFO its `f`/`F` address, the VFO option, whether
// it asked \chk_vfo, the name it gave with \client_version. Nothing one client sets changes
// how another's requests are read or answered.
class RigSession : public RemoteSession {
public:
    // The replies to every command of one request line.
    std::string handleLine(std::string_view line, RigPanel& panel);
    std::string handle(const QByteArray& line, RemotePanel& panel) override {
        return handleLine(std::string_view(line.constData(), static_cast<std::size_t>(line.size())), panel);
    }

    bool quit() const override { return quit_; }

    // Every command served, one row each: how it is read and answered, and what it does.
    static std::span<const RigCommand> commands();

private:
    RigReply run(const RigRequest& r, RigPanel& panel);
    RigReply level(const RigRequest& r, RigPanel& panel);
    bool addressesB(const RigRequest& r, RigPanel& panel) const;
    bool vfoB_ = false;
    bool txVfoB_ = false;  // the transmit VFO the client named last, reported without a split
    bool chkVfo_ = false;
    bool vfoOpt_ = false;  // \set_vfo_opt 1: a VFO name before the arguments of each command
    bool quit_ = false;
    std::string clientVersion_;
};
