#include "logbook/rules/check_fields.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {
struct Punctuation {
    unsigned key;
    char plain, shifted;
};

// The punctuation keys of a US keyboard.
constexpr Punctuation kPunctuation[] = {
    {186, ';', ':'}, {187, '=', '+'}, {188, ',', '<'},  {189, '-', '_'}, {190, '.', '>'},  {191, '/', '?'},
    {192, '`', '~'}, {219, '[', '{'}, {220, '\\', '|'}, {221, ']', '}'}, {222, '\'', '"'},
};

constexpr char kShiftedDigits[] = ")!@#$%^&*(";

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
}  // namespace

int fieldMaxLength(int field) {
    switch (field) {
        case kFieldCallsign:
            return 7;
        case kFieldRSTs:
        case kFieldRSTr:
            return 6;
        case kFieldQth:
        case kFieldComment:
            return 15;
        default:
            return 0;
    }
}

char* fieldText(LOG& log, int field) {
    switch (field) {
        case kFieldCallsign:
            return log.contact;
        case kFieldRSTs:
            return log.rsts;
        case kFieldRSTr:
            return log.rstr;
        case kFieldQth:
            return log.qth;
        case kFieldComment:
            return log.comment;
        default:
            return nullptr;
    }
}

char fieldChar(unsigned key, bool shift, bool capsLock) {
    if (key >= 'A' && key <= 'Z') {
        const char c = static_cast<char>(key);
        return shift || capsLock ? c : static_cast<char>(c - 'A' + 'a');
    }
    if (key >= 96 && key <= 105) return static_cast<char>('0' + (key - 96));
    if (shift && key >= '0' && key <= '9') return kShiftedDigits[key - '0'];
    for (const Punctuation& p : kPunctuation)
        if (p.key == key) return shift ? p.shifted : p.plain;
    switch (key) {
        case 106:
            return '*';
        case 107:
            return '+';
        case 109:
            return '-';
        case 110:
            return '.';  // the pad's decimal point types the point it is labelled with
        case 111:
            return '/';
        // Print Screen, the function keys, Num Lock and Scroll Lock type nothing.
        case 44:
        case 144:
        case 145:
            return 0;
        default:
            break;
    }
    if (key >= 112 && key <= 135) return 0;
    if (key < 32 || key > 255) return 0;
    return static_cast<char>(key);
}

bool typeIntoField(char* text, int maxLength, int& edit, char c) {
    if (edit == 0) {
        text[0] = c;
        text[1] = '\0';
        edit = 1;
        return true;
    }
    const std::size_t n = std::strlen(text);
    if (n >= static_cast<std::size_t>(maxLength)) return false;
    text[n] = c;
    text[n + 1] = '\0';
    return true;
}

void eraseFromField(char* text, int& edit) {
    edit = 1;
    const std::size_t n = std::strlen(text);
    if (n > 0) text[n - 1] = '\0';
}

LogDecision logDecision(int log_update) {
    if (log_update == 1) return LogDecision::Log;
    if (log_update == 0) return LogDecision::AlreadyLogged;
    return LogDecision::Nothing;
}

LOG_DATA entryRecord(const LOG& log, LOG_DATA r) {
    const Report sent = parseReport(std::string_view(log.rsts, strnlen(log.rsts, sizeof log.rsts)));
    const Report received = parseReport(std::string_view(log.rstr, strnlen(log.rstr, sizeof log.rstr)));
    r.rst_s = sent.rst;
    r.snd_over = sent.over;
    r.rst_r = received.rst;
    r.rcv_over = received.over;
    copyText(r.contact, log.contact);
    for (char& c : r.contact) c = upper(c);
    copyText(r.qth, log.qth);
    copyText(r.comment, log.comment);
    return r;
}

const char* currentBook(int logABC_select, const char* logA, const char* logB, const char* logC) {
    if (logABC_select == 2) return logB;
    if (logABC_select == 3) return logC;
    return logA;
}

void copyText(char* to, std::size_t size, const char* from) {
    if (size == 0) return;
    const std::size_t n = std::min(strnlen(from, size), size - 1);
    std::memcpy(to, from, n);
    to[n] = '\0';
}
