#include "platform/local_message.h"

namespace {

constexpr size_t kMaxCaptionChars = 64;

// Plain ASCII tests: the locale must not decide what a program name or a number is.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isNameChar(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-';
}

std::optional<int> integer(const std::string& s) {
    size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
    if (i == s.size() || s.size() - i > 9) return std::nullopt;
    int v = 0;
    for (; i < s.size(); ++i) {
        if (!isDigit(s[i])) return std::nullopt;
        v = v * 10 + (s[i] - '0');
    }
    return s[0] == '-' ? -v : v;
}

}  // namespace

std::string formatLocalMessage(const LocalMessage& m) {
    switch (m.kind) {
        case LocalMessage::Kind::Command:
            return "command " + std::to_string(m.value) + "\n";
        case LocalMessage::Kind::Key:
            return "key " + std::to_string(m.value) + "\n";
        case LocalMessage::Kind::Focus:
            break;
    }
    return "focus\n";
}

std::optional<LocalMessage> parseLocalMessage(const std::string& raw) {
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "focus") return LocalMessage{LocalMessage::Kind::Focus, 0};
    const size_t space = line.find(' ');
    if (space == std::string::npos) return std::nullopt;
    const std::string word = line.substr(0, space);
    const auto value = integer(line.substr(space + 1));
    if (!value) return std::nullopt;
    if (word == "command") return LocalMessage{LocalMessage::Kind::Command, *value};
    if (word == "key") return LocalMessage{LocalMessage::Kind::Key, *value};
    return std::nullopt;
}

std::string localServerName(const std::string& caption) {
    std::string name = "zt640-";
    for (size_t i = 0; i < caption.size() && i < kMaxCaptionChars; ++i) {
        name += isNameChar(caption[i]) ? caption[i] : '_';
    }
    return name;
}
