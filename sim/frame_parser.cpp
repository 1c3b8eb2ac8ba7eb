/*
 * Assembles command frames from single bytes. The position is kept in stage_ between calls, so a
 * frame may arrive in any number of pieces, and only the call that delivers a closing ETX returns
 * it.
 */
#include "sim/frame_parser.h"

#include "radio/radio_description.h"

namespace zt640sim {

bool isFrequencyLetter(char letter) {
    const RadioLetter* l = radioLetter(letter);
    // An unknown letter gives false, so it is read as a one-byte frame and still reaches the
    // caller.
    return l != nullptr && l->body != LetterBody::Value;
}

std::optional<ParsedFrame> FrameParser::feed(std::uint8_t byte) {
    switch (stage_) {
        case Stage::Idle:
            if (byte == kStx) stage_ = Stage::Letter;
            return std::nullopt;
        case Stage::Letter:
            // A letter is printable; another STX here means the previous start was noise.
            if (byte == kStx) return std::nullopt;
            frame_ = ParsedFrame{};
            frame_.letter = static_cast<char>(byte);
            frame_.frequency = isFrequencyLetter(frame_.letter);
            bodyLeft_ = frame_.frequency ? 4 : 1;
            stage_ = Stage::Body;
            return std::nullopt;
        case Stage::Body:
            if (frame_.frequency)
                frame_.word = (frame_.word << 8) | byte;
            else
                frame_.value = byte;
            // Body bytes are counted, not inspected, so 0x02 or 0x03 inside a value or tuning word
            // is data.
            if (--bodyLeft_ == 0) stage_ = Stage::End;
            return std::nullopt;
        case Stage::End:
            if (byte == kEtx) {
                stage_ = Stage::Idle;
                return frame_;
            }
            stage_ = (byte == kStx) ? Stage::Letter : Stage::Idle;
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace zt640sim
