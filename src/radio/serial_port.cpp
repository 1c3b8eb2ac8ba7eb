// The radio and knob ports. On Linux there is no direct UART access: every port is driven
// through the serial driver, while the operating-system class, numbers and types are still
// kept and edited as the operator set them.
#include <cstdio>

#include "core/dframe.h"
#include "radio/uart.h"

namespace {
void openPort(Platform& pf, SerialDevice& dev, int port, int type, int rxQueue, int txQueue, const char* line,
              char* port_line, int& handle) {
    std::snprintf(port_line, 40, "COM%d", port);
    dev.close();
    handle = dev.open(pf.devicePath(port, type), rxQueue, txQueue) ? port : -1;
    std::snprintf(port_line, 40, "COM%d%s", port, line);
    dev.apply(line + 1);  // the settings after the colon
}
}  // namespace

void DFrame::Set_radio_com() {
    if (const int base = uartBase(com_port)) portbase = base;
    if (demo == 1) return;
    openPort(pf, pf.radioPort(), com_port, com_port_type, 1024, 1024, ":9600,n,8,1", port_line, com_dev);
}

void DFrame::Set_knob_com() {
    if (const int base = uartBase(knob_port)) knobbase = base;
    if (demo == 1) return;
    openPort(pf, pf.knobPort(), knob_port, knob_port_type, 1024, 128, ":1200,n,7,1", port_line, knob_com_dev);
}

// API mode: a port driven through the system's serial driver, as against direct access to
// its UART registers. This system has no direct access, so both ports are always in API
// mode and nothing branches on it; the names stay for what the port settings describe.
bool DFrame::radioApiMode() const {
    return true;
}
bool DFrame::knobApiMode() const {
    return true;
}

void DFrame::Char_out_com(int byte) {
    pf.radioPort().write(byte & 0xFF);
}

void DFrame::Frame_out_com(const unsigned char* frame, int length) {
    pf.radioPort().writeBlock(frame, length);
}

int DFrame::Char_in_com(int flush) {
    const int b = flush ? pf.radioPort().readFirstDiscardingRest() : pf.radioPort().read();
    if (b < 0) return -1;
    return b & 0xFF;
}

int DFrame::Get_tlm(int flush) {
    return Char_in_com(flush);
}

void DFrame::closeApiPorts() {
    releaseTransmitter();
    pf.radioPort().close();
    pf.knobPort().close();
    com_dev = -1;
    knob_com_dev = -1;
}
