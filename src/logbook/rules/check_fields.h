#pragma once
// The rules of the logbook entry window's five text fields: what a key types into them, how a
// field takes a character, and how the typed entry becomes the record that is logged.
#include <cstddef>

#include "logbook/rules/log_record.h"

// The entry as typed, one NUL-terminated text per field.
struct LOG {
    char contact[8] = "";
    char rsts[8] = "";
    char rstr[8] = "";
    char qth[16] = "";
    char comment[16] = "";
};

// The text fields by their item number in the window (1..5) and the longest text each takes.
constexpr int kFieldCallsign = 1, kFieldRSTs = 2, kFieldRSTr = 3, kFieldQth = 4, kFieldComment = 5;
int fieldMaxLength(int field);         // 0 for an item that is no text field
char* fieldText(LOG& log, int field);  // null for an item that is no text field

// The character a key types into a field, for a US keyboard, by virtual-key code; 0 for a key
// that types nothing. Letters are lower case unless Shift is held or Caps Lock is on.
char fieldChar(unsigned key, bool shift, bool capsLock);

// A character typed into a field. With `edit` 0 the character replaces the whole text and
// `edit` becomes 1; otherwise it is appended while the text is shorter than `maxLength`.
// False when the field is full (the character is refused).
bool typeIntoField(char* text, int maxLength, int& edit, char c);
// Backspace: the last character goes and the next one is appended.
void eraseFromField(char* text, int& edit);

// What LOG does with the entry, by log_update: -1 nothing typed since the window opened,
// 1 changed since the last logging, 0 logged and unchanged.
enum class LogDecision { Nothing, Log, AlreadyLogged };
LogDecision logDecision(int log_update);

// The record to log: the reports parsed, the callsign in upper case, location and comment as
// typed; the fields the main window stamps are kept from `base`.
LOG_DATA entryRecord(const LOG& log, LOG_DATA base);

// The logbook name of book A, B or C by logABC_select (1, 2, 3); book A for any other value.
const char* currentBook(int logABC_select, const char* logA, const char* logB, const char* logC);

// Copies a NUL-terminated text into a fixed field, cut to what fits.
void copyText(char* to, std::size_t size, const char* from);
template <std::size_t N>
void copyText(char (&to)[N], const char* from) {
    copyText(to, N, from);
}
