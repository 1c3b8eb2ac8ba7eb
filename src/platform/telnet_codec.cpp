#include "platform/telnet_codec.h"

using namespace telnet;

namespace {
std::string bytes(std::initializer_list<std::uint8_t> list) {
    std::string s;
    for (const std::uint8_t b : list) s += static_cast<char>(b);
    return s;
}
}  // namespace

std::string telnetData(int byte) {
    const auto b = static_cast<std::uint8_t>(byte & 0xFF);
    return b == kIac ? bytes({kIac, kIac}) : bytes({b});
}

std::string comPortCommand(std::uint8_t command, const std::string& value) {
    std::string s = bytes({kIac, kSb, kComPortOption, command});
    for (const char c : value) s += telnetData(static_cast<std::uint8_t>(c));
    return s + bytes({kIac, kSe});
}

std::string lineSettingCommands(const LineSettings& ls) {
    const auto baud = static_cast<std::uint32_t>(ls.speed);
    const std::string speed =
        bytes({static_cast<std::uint8_t>(baud >> 24), static_cast<std::uint8_t>(baud >> 16),
               static_cast<std::uint8_t>(baud >> 8), static_cast<std::uint8_t>(baud)});
    const std::uint8_t parity = ls.parity == 'o' ? 2 : ls.parity == 'e' ? 3 : 1;
    return comPortCommand(kSetBaudRate, speed) +
           comPortCommand(kSetDataSize, bytes({static_cast<std::uint8_t>(ls.dataBits)})) +
           comPortCommand(kSetParity, bytes({parity})) +
           comPortCommand(kSetStopSize, bytes({static_cast<std::uint8_t>(ls.stopBits == 2 ? 2 : 1)}));
}

std::string purgeCommand(bool rx, bool tx) {
    if (!rx && !tx) return {};
    return comPortCommand(kPurgeData, bytes({static_cast<std::uint8_t>(rx && tx ? 3 : rx ? 1 : 2)}));
}

std::string TelnetReceiver::greeting() {
    *this = TelnetReceiver();
    // What is asked here counts as asked: the server's agreement is not answered again.
    weWill_[kBinary] = theyWill_[kBinary] = weWill_[kComPortOption] = true;
    return bytes({kIac, kWill, kBinary, kIac, kDo, kBinary, kIac, kWill, kComPortOption});
}

void TelnetReceiver::feed(const std::string& in, std::string& data, std::string& reply) {
    for (const char ch : in) {
        if (overrun_) return;
        const auto b = static_cast<std::uint8_t>(ch);
        if ((state_ == State::Sub || state_ == State::SubIac) && ++subLength_ > kMaxSubnegotiation) {
            overrun_ = true;
            return;
        }
        switch (state_) {
            case State::Data:
                if (b == kIac)
                    state_ = State::Iac;
                else
                    data += ch;
                break;
            case State::Iac:
                if (b == kIac) {
                    data += ch;
                    state_ = State::Data;
                } else if (b == kDo || b == kDont || b == kWill || b == kWont) {
                    verb_ = b;
                    state_ = State::Verb;
                } else if (b == kSb) {
                    state_ = State::Sub;
                    subLength_ = 0;
                } else {
                    state_ = State::Data;  // NOP, GA and the other one-byte commands
                }
                break;
            case State::Verb:
                negotiate(verb_, b, reply);
                state_ = State::Data;
                break;
            case State::Sub:  // the server's answers and notices carry nothing the panel uses
                if (b == kIac) state_ = State::SubIac;
                break;
            case State::SubIac:
                state_ = b == kSe ? State::Data : State::Sub;
                break;
        }
    }
}

void TelnetReceiver::negotiate(std::uint8_t verb, std::uint8_t option, std::string& reply) {
    const bool known = option == kBinary || option == kComPortOption || option == kSuppressGoAhead;
    switch (verb) {
        case kDo:
            if (!known || (option == kComPortOption && !weWill_[option])) {
                reply += bytes({kIac, kWont, option});
                return;
            }
            if (!weWill_[option]) reply += bytes({kIac, kWill, option});
            weWill_[option] = true;
            if (option == kComPortOption) comPort_ = true;
            return;
        case kDont:
            if (weWill_[option]) reply += bytes({kIac, kWont, option});
            weWill_[option] = false;
            if (option == kComPortOption) comPort_ = false;
            return;
        case kWill:
            if (!known || option == kComPortOption) {
                // The client is the one that controls the port; nothing else is taken.
                if (!theyWill_[option]) reply += bytes({kIac, kDont, option});
                return;
            }
            if (!theyWill_[option]) reply += bytes({kIac, kDo, option});
            theyWill_[option] = true;
            return;
        case kWont:
            if (theyWill_[option]) reply += bytes({kIac, kDont, option});
            theyWill_[option] = false;
            return;
        default:
            return;
    }
}
