#pragma once
// The two shapes every filter, receive and transmit command takes: a level parameter is put
// on a slide bar for the operator to move, a choice is sent at once. Shared by the Filters,
// Tx and Rx menu commands and the operations behind them.
class DFrame;

// A typed frequency entry ends before a menu command does its work.
void endFrequencyEntry(DFrame& d);

// Whether a change of the parameter behind `letter` may go ahead: never while the settings
// are locked (silently); otherwise as the command gate decides, which tells the operator why.
bool settingOpen(DFrame& d, int letter);

// Puts parameter `id` on `bar` (6 upper, 7 lower) with the keyboard, and leaves the next
// parameter for the other bar.
void showOnBar(DFrame& d, int bar, int id);

// A level command: `id` goes to the bar already showing it, else to the bar whose turn it
// is. False when the lock or the gate of `letter` refused.
bool putOnBar(DFrame& d, int id, int letter);

// A choice up to its store: the lock, the gate, the settings display back, the command.
// False when refused or not acknowledged; a command the radio did not take has been reported.
bool sendChoice(DFrame& d, int letter, int value);

// Redraws the bar showing `id`, if one does, in title style `select`.
void redrawBarShowing(DFrame& d, int id, int select);
