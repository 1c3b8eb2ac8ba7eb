#include "flrig/flrig_service.h"

#include "flrig/flrig_session.h"
#include "flrig/xmlrpc_message.h"

RemoteProtocol flrigProtocol() {
    return {"flrig", xmlRpcFrame, [] { return std::make_unique<FlrigSession>(); }};
}
