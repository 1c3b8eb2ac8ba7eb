#include "rigctl/rig_service.h"

#include "remote/remote_server.h"
#include "rigctl/rules/rig_session.h"

RemoteFrame rigLineFrame(QByteArray& pending) {
    const qsizetype end = pending.indexOf('\n');
    if (end < 0) {
        if (pending.size() > RemoteServer::kMaxLine) return {RemoteFrame::Kind::Refused, {}};
        return {};
    }
    RemoteFrame f{RemoteFrame::Kind::Request, pending.left(end)};
    pending.remove(0, end + 1);
    return f;
}

RemoteProtocol rigControlProtocol() {
    return {"rigctl", rigLineFrame, [] { return std::make_unique<RigSession>(); }};
}
