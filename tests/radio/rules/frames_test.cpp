#include "radio/rules/frames.h"

#include <gtest/gtest.h>

TEST(Frames, WorkedExampleOnPortA) {
    EXPECT_EQ(tuningWord(14200000.0), 0x0BE4B17Eu);
    const auto f = frequencyFrame('R', tuningWord(14200000.0), 1);
    const std::array<std::uint8_t, 7> expected{0x02, 0x52, 0x4B, 0xE4, 0xB1, 0x7E, 0x03};
    EXPECT_EQ(f, expected);
}

TEST(Frames, ClampAtTheTopButNoLowerLimit) {
    EXPECT_EQ(tuningWord(30000000.0), 0x0DFFFD60u);
    EXPECT_EQ(tuningWord(29999700.0), 0x0DFFFD60u);
    EXPECT_LT(tuningWord(-1000.0), tuningWord(0.0));
}

TEST(Frames, AntennaCodeLandsInTheTopTwoBitsOfFrequencyLetters) {
    const std::uint32_t w = tuningWord(14200000.0);
    const struct {
        int letter, code, w3;
    } cases[] = {
        {'R', 0, 0x0B}, {'R', 1, 0x4B}, {'R', 2, 0x8B}, {'R', 3, 0xCB},
        {'T', 3, 0xCB}, {'t', 2, 0x8B}, {'r', 3, 0x0B},  // the calibration frequency carries no port
    };
    for (const auto& c : cases)
        EXPECT_EQ(frequencyFrame(c.letter, w, c.code)[2], c.w3) << char(c.letter) << c.code;
}

TEST(Frames, ValueConversions) {
    const struct {
        int letter, value, sent;
    } cases[] = {
        {'H', 0, 0},     {'H', 128, 32}, {'H', 255, 255}, {'V', 0, 0}, {'V', 128, 152},
        {'V', 255, 255}, {'W', 77, 77},  {'I', 200, 200}, {'E', 5, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(convertValue(c.letter, c.value), c.sent) << char(c.letter) << c.value;
}

TEST(Frames, ValueFrameSendsTheLowByte) {
    const std::array<std::uint8_t, 4> expected{0x02, 'I', 0x80, 0x03};
    EXPECT_EQ(valueFrame('I', -128), expected);
    EXPECT_EQ(valueFrame('J', -8)[2], 0xF8);
}

TEST(Frames, LetterNames) {
    EXPECT_STREQ(letterName('R'), "Receive Frequency");
    EXPECT_STREQ(letterName('t'), "Transmit Frequency");
    EXPECT_STREQ(letterName('l'), "radio");
    EXPECT_STREQ(letterName('d'), "radio");
    EXPECT_STREQ(letterName('Z'), "radio");
}
