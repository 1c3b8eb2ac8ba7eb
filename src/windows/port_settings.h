#pragma once
// The port settings dialog's rules, apart from the dialog: how the operator's settings fill
// its record, which numbers it accepts, and what the record says after OK.
#include "platform/dialog_records.h"

// The settings the dialog edits.
struct PortChoice {
    int win_os = 2;  // 1 "Win 3.x1", 2 "Win 95/98", 3 "Win NT"
    int com_port = 0;
    int com_port_type = 1;  // 1 serial, 2 USB
    int knob_port = 0;
    int knob_port_type = 1;
};

// The record with the system's button and each port's number and type button set.
TComPortStruct portRecord(const PortChoice& choice);

// A port field as a number: its leading number, 0 when it has none.
int portNumber(const char* text);

// The highest port number the checked system allows: 4 under "Win 3.x1", else 127.
int portLimit(const TComPortStruct& record);

// Empties a radio port outside 0..limit, and a knob port outside it or equal to the radio
// port (two zeros count as equal). True when nothing had to be emptied.
bool validatePortRecord(TComPortStruct& record);

// The settings an accepted record stands for.
PortChoice portChoice(const TComPortStruct& record);
