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
