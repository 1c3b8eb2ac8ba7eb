#pragma once

// The UART base address of ports 1 to 4; 0 for other numbers (the base is left unchanged).
inline int uartBase(int port) {
    switch (port) {
        case 1:
            return 0x3F8;
        case 2:
            return 0x2F8;
        case 3:
            return 0x3E8;
        case 4:
            return 0x2E8;
        default:
            return 0;
    }
}

// Whether the original rule would drive the port through its registers: only ports 1 to 4
// of the serial type under "Win 3.x1" and "Win 95/98". Kept for the port dialog and the
// first paint; this system always uses the driver.
inline bool wouldUseDirectAccess(int win_os, int type, int port) {
    return !(win_os == 3 || type == 2 || port > 4);
}
