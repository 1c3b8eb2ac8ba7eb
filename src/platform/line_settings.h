#pragma once
#include <termios.h>

#include <optional>
#include <string>

// Framing of a serial line as the panel writes it: "9600,n,8,1", optionally behind a device
// part ("COM1:9600,n,8,1" or ":9600,n,8,1").
struct LineSettings {
    int speed = 9600;   // baud
    char parity = 'n';  // 'n', 'e' or 'o'
    int dataBits = 8;   // 5..8
    int stopBits = 1;   // 1 or 2
};

// Nothing when the text is not a complete, supported description.
std::optional<LineSettings> parseLineSettings(const std::string& text);

// The terminal attributes for a raw, non-blocking line: no line editing, echo, signals or
// character translation, VMIN=0/VTIME=0, receiver on, modem lines ignored, no flow control.
termios rawTermios(const termios& current);

// rawTermios() with the framing and speed of `ls` (which came from parseLineSettings).
termios lineTermios(const termios& current, const LineSettings& ls);

// The termios speed constant for a baud rate; nothing for rates termios has no constant for.
std::optional<speed_t> termiosSpeed(int baud);
