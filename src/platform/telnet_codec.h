#pragma once
// The telnet layer of a serial line served with RFC 2217 line control: the data bytes with
// 255 doubled, the option negotiation, and the COM-PORT-OPTION commands the panel sends.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/line_settings.h"

namespace telnet {
constexpr std::uint8_t kIac = 255, kDont = 254, kDo = 253, kWont = 252, kWill = 251, kSb = 250, kSe = 240;
constexpr std::uint8_t kBinary = 0, kSuppressGoAhead = 3, kComPortOption = 44;
// COM-PORT-OPTION commands from the client; the server answers each with the number + 100.
constexpr std::uint8_t kSetBaudRate = 1, kSetDataSize = 2, kSetParity = 3, kSetStopSize = 4, kPurgeData = 12;
}  // namespace telnet

// One data byte as it goes on the wire: 255 becomes IAC IAC.
std::string telnetData(int byte);

// IAC SB COM-PORT-OPTION command value... IAC SE, with any 255 in the value doubled.
std::string comPortCommand(std::uint8_t command, const std::string& value);

// SET-BAUDRATE, SET-DATASIZE, SET-PARITY and SET-STOPSIZE for a line's framing.
std::string lineSettingCommands(const LineSettings& ls);

// PURGE-DATA for the server's receive buffer (1), transmit buffer (2) or both (3); empty when
// neither is asked for.
std::string purgeCommand(bool rx, bool tx);

// Splits what arrives into data bytes and answers the server's negotiation. Options the
// client does not know are refused; a request the client itself made is not answered again,
// so the two ends never loop.
class TelnetReceiver {
public:
    // The longest subnegotiation taken, from IAC SB to IAC SE: the server's notices and answers
    // are a few bytes. One that goes on past this has lost its end (or the server its way),
    // and everything after it would be swallowed as part of it.
    static constexpr std::size_t kMaxSubnegotiation = 1024;

    // What the client says first: it will control the port and send and take binary data (no
    // CR NUL translation of the radio's bytes). Starts a new conversation.
    std::string greeting();
    // Appends the data bytes of `in` to `data` and the replies owed to the server to `reply`.
    void feed(const std::string& in, std::string& data, std::string& reply);
    // The server agreed to COM-PORT-OPTION: line settings and purges may be sent.
    bool comPortAccepted() const { return comPort_; }
    // A subnegotiation ran past kMaxSubnegotiation: the stream cannot be read any more, and
    // nothing more is taken from it.
    bool overrun() const { return overrun_; }

private:
    void negotiate(std::uint8_t verb, std::uint8_t option, std::string& reply);

    enum class State { Data, Iac, Verb, Sub, SubIac } state_ = State::Data;
    std::uint8_t verb_ = 0;
    std::size_t subLength_ = 0;
    bool overrun_ = false;
    bool comPort_ = false;
    bool weWill_[256] = {};    // options the client has in force or asked for (WILL sent)
    bool theyWill_[256] = {};  // options the server has in force or was asked for (DO sent)
};
