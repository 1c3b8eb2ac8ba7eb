#pragma once
// Children a test starts.
#include <sys/prctl.h>

#include <csignal>

// Called in the child: a child that outlives a crashed test would keep a display or a
// pseudo-terminal busy.
inline void dieWithParent() {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}
