#pragma once
// Rig control as a protocol of the common server: requests are lines, answered by a
// `RigSession` per connection.
#include "remote/remote_protocol.h"

// One line off the front of `pending` (its '\n' dropped); a line longer than
// RemoteServer::kMaxLine without its end closes the connection.
RemoteFrame rigLineFrame(QByteArray& pending);

RemoteProtocol rigControlProtocol();
