#pragma once
#include <optional>
#include <string>

// One line between two programs on the same desktop (see docs/local-messages.md).
struct LocalMessage {
    enum class Kind { Command, Key, Focus };
    Kind kind = Kind::Focus;
    int value = 0;  // command id or virtual-key code; 0 for Focus
};

// "command N\n", "key N\n" or "focus\n".
std::string formatLocalMessage(const LocalMessage& m);

// One line without its line feed (a trailing carriage return is tolerated); nothing when the
// line is not a message.
std::optional<LocalMessage> parseLocalMessage(const std::string& line);

// Names the local server that stands for a window caption: "zt640-" and the caption with every
// character outside [A-Za-z0-9_-] replaced by '_', cut to fit a socket path.
std::string localServerName(const std::string& caption);
