#pragma once
#include "core/state.h"

// The port code for a receive and a transmit frequency (0 = side not used): 1 A for both,
// 2 B for both, 3 transmit on A and receive on B, 0 receive on A and transmit on B.
int antPortCode(const ANT_PORT (&table)[kAntPorts], i32 rx, i32 tx);
