// The port settings dialog: opened from the menu, and at the first paint when no radio port
// is set. Accepted settings replace the ports while the telemetry tick is stopped.
#include "windows/port_settings.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/dframe.h"

namespace {
template <std::size_t N>
void putNumber(char (&field)[N], int value) {
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%d", value);
    std::memset(field, 0, N);
    std::memcpy(field, text, static_cast<std::size_t>(n < static_cast<int>(N) ? n : static_cast<int>(N) - 1));
}

template <std::size_t N>
void empty(char (&field)[N]) {
    std::memset(field, 0, N);
}

// The new ports are opened while the telemetry tick is off, so no telemetry read lands on a
// port being replaced.
void applyPorts(DFrame& d, const PortChoice& c) {
    d.KillTimer(timer_id::Telemetry);
    d.closeApiPorts();
    d.globals().win_os = c.win_os;
    d.com_port_type = c.com_port_type;
    d.knob_port_type = c.knob_port_type;
    d.com_port = c.com_port;
    d.knob_port = c.knob_port;

    char own[40];
    std::snprintf(own, sizeof own, "Norwind ZT640R Com%d", d.com_port);
    d.setCaption(own);
    // Another copy finds us by this caption: the name we answer to follows it.
    d.platform().desktop().registerCaption(
        own, [&d](int id) { d.command(id); }, [](int) {});

    if (d.com_port > 0) d.Set_radio_com();
    if (d.knob_port > 0) d.Set_knob_com();
    d.SetTimer(timer_id::Telemetry, 50);
}
}  // namespace

TComPortStruct portRecord(const PortChoice& c) {
    TComPortStruct r;
    r.op_sys1 = c.win_os == 1 ? 1 : 0;
    r.op_sys3 = c.win_os == 3 ? 1 : 0;
    r.op_sys2 = r.op_sys1 == 0 && r.op_sys3 == 0 ? 1 : 0;
    putNumber(r.com_port, c.com_port);
    r.com_type2 = c.com_port_type == 2 ? 1 : 0;
    r.com_type1 = 1 - r.com_type2;
    putNumber(r.knob_port, c.knob_port);
    r.knob_type2 = c.knob_port_type == 2 ? 1 : 0;
    r.knob_type1 = 1 - r.knob_type2;
    return r;
}

int portNumber(const char* text) {
    // Leading blanks and a sign, then digits; the fields hold at most three characters.
    while (*text == ' ' || *text == '\t') ++text;
    int sign = 1;
    if (*text == '-' || *text == '+') sign = *text++ == '-' ? -1 : 1;
    int value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)) && value < 100000; ++text)
        value = 10 * value + (*text - '0');
    return sign * value;
}

int portLimit(const TComPortStruct& r) {
    return r.op_sys1 == 1 ? 4 : 127;
}

bool validatePortRecord(TComPortStruct& r) {
    const int limit = portLimit(r);
    const int radio = portNumber(r.com_port);
    const int knob = portNumber(r.knob_port);
    bool valid = true;
    if (radio < 0 || radio > limit) {
        empty(r.com_port);
        valid = false;
    }
    if (knob == radio || knob < 0 || knob > limit) {
        empty(r.knob_port);
        valid = false;
    }
    return valid;
}

PortChoice portChoice(const TComPortStruct& r) {
    PortChoice c;
    c.win_os = r.op_sys1 == 1 ? 1 : r.op_sys3 == 1 ? 3 : 2;
    c.com_port = portNumber(r.com_port);
    c.com_port_type = r.com_type2 == 1 ? 2 : 1;
    c.knob_port = portNumber(r.knob_port);
    c.knob_port_type = r.knob_type2 == 1 ? 2 : 1;
    return c;
}

bool DFrame::portDialog() {
    PortChoice now;
    now.win_os = g.win_os;
    now.com_port = com_port;
    now.com_port_type = com_port_type;
    now.knob_port = knob_port;
    now.knob_port_type = knob_port_type;
    TComPortStruct record = portRecord(now);
    record.devicePath = [this](int port, int type) { return pf.devicePath(port, type); };
    // The rules stand in the dialog as text: a field that breaks one comes back empty.
    do {
        if (!pf.dialogs().portSettings(record)) return false;
    } while (!validatePortRecord(record));
    applyPorts(*this, portChoice(record));
    return true;
}

void DFrame::CmSpComPort() {
    portDialog();
}
