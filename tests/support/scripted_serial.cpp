#include "support/scripted_serial.h"

#include <cmath>
#include <string>

#include "radio/radio_description.h"
#include "radio/rules/frames.h"

namespace {
bool isFrequencyLetter(int letter) {
    const RadioLetter* l = radioLetter(letter);
    return l != nullptr && l->body != LetterBody::Value;
}
}  // namespace

std::function<void(ScriptedSerial&, const ScriptedSerial::Frame&)> ScriptedSerial::acknowledgeAll() {
    return [](ScriptedSerial& s, const Frame& f) {
        if (awaitsAcknowledgement(f[1])) s.queue(255);
    };
}

std::function<void(ScriptedSerial&, const ScriptedSerial::Frame&)> ScriptedSerial::refuseAll() {
    return [](ScriptedSerial& s, const Frame& f) {
        if (awaitsAcknowledgement(f[1])) s.queue(254);
    };
}

std::function<void(ScriptedSerial&, const ScriptedSerial::Frame&)> ScriptedSerial::silent() {
    return [](ScriptedSerial&, const Frame&) {};
}

std::function<void(ScriptedSerial&, const ScriptedSerial::Frame&)> ScriptedSerial::refuse(
    std::string letters) {
    return [letters](ScriptedSerial& s, const Frame& f) {
        if (!awaitsAcknowledgement(f[1])) return;
        s.queue(letters.find(static_cast<char>(f[1])) == std::string::npos ? 255 : 254);
    };
}

void ScriptedSerial::write(int byte) {
    if (!opened) return;
    written.push_back(static_cast<std::uint8_t>(byte));
    if (partial.empty() && byte != 0x02) return;  // not in a frame
    partial.push_back(static_cast<std::uint8_t>(byte));
    if (partial.size() < 2) return;
    const std::size_t length = isFrequencyLetter(partial[1]) ? 7 : 4;
    if (partial.size() < length) return;
    Frame f;
    f.swap(partial);
    frames.push_back(f);
    if (onFrame) onFrame(*this, f);
}

int ScriptedSerial::read() {
    for (auto it = delayed.begin(); it != delayed.end();) {
        if (--it->reads <= 0) {
            input.push_back(it->byte);
            it = delayed.erase(it);
        } else {
            ++it;
        }
    }
    if (!opened || input.empty()) return -1;
    const int b = input.front();
    input.pop_front();
    return b;
}

std::string ScriptedSerial::letters() const {
    std::string s;
    for (const Frame& f : frames) s += static_cast<char>(f[1]);
    return s;
}

std::string ScriptedSerial::wire() const {
    std::string s;
    for (const Frame& f : frames) {
        if (!s.empty()) s += ' ';
        s += static_cast<char>(f[1]);
        s += std::to_string(f[2]);
    }
    return s;
}

std::vector<int> ScriptedSerial::values(char letter) const {
    std::vector<int> v;
    for (const Frame& f : frames)
        if (f.size() == 4 && f[1] == static_cast<std::uint8_t>(letter)) v.push_back(f[2]);
    return v;
}

std::vector<long> ScriptedSerial::frequencies(char letter) const {
    std::vector<long> hz;
    for (const Frame& f : frames) {
        if (f.size() != 7 || f[1] != static_cast<std::uint8_t>(letter)) continue;
        const std::uint32_t word = frameWord(f);
        // The word rounds the frequency down: the hertz value is the one whose word matches.
        const long guess = std::lround(word / kWordUnitsPerHz - kWordOffsetHz);
        for (long c = guess - 2; c <= guess + 2; ++c)
            if (tuningWord(static_cast<double>(c)) == word) hz.push_back(c);
    }
    return hz;
}
