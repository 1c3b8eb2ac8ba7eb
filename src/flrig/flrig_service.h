#pragma once
// flrig's XML-RPC as a protocol of the common server: HTTP requests, an `FlrigSession` per
// connection.
#include "remote/remote_protocol.h"

RemoteProtocol flrigProtocol();
