#include "flrig/flrig_service.h"

#include "flrig/rules/flrig_session.h"
#include "flrig/rules/xmlrpc_message.h"

RemoteProtocol flrigProtocol() {
    return {"flrig", xmlRpcFrame, [] { return std::make_unique<FlrigSession>(); }};
}
