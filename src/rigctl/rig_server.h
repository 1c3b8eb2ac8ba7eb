#pragma once
// Rig control's server is the common one for station programs, with the rigctl protocol
// (rigctl/rig_service.h); this name stays for the code that knows it by it.
#include "remote/remote_server.h"

using RigServer = RemoteServer;
