// Splits the bytes from the panel into command frames.
#pragma once

#include <cstdint>
#include <optional>

namespace zt640sim {

inline constexpr std::uint8_t kStx = 0x02;
inline constexpr std::uint8_t kEtx = 0x03;

struct ParsedFrame {
    char letter = 0;
    int value = 0;           // the value byte; 0 for a frequency frame
    std::uint32_t word = 0;  // the tuning word with its port bits; 0 for a value frame
    bool frequency = false;
};

// The frequency letters carry a 4-byte tuning word instead of one value byte.
bool isFrequencyLetter(char letter);

// STX letter value ETX, or STX letter W3 W2 W1 W0 ETX for the frequency letters. Bytes outside a
// frame are ignored; a frame whose ETX is missing is dropped and the parser waits for the next
// STX (the byte in the ETX position may itself start the next frame).
class FrameParser {
public:
    std::optional<ParsedFrame> feed(std::uint8_t byte);

private:
    enum class Stage { Idle, Letter, Body, End };
    Stage stage_ = Stage::Idle;
    ParsedFrame frame_;
    int bodyLeft_ = 0;
};

}  // namespace zt640sim
