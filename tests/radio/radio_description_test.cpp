// The panel and the simulator read the radio from one description: every letter the panel
// frames is one the simulator parses the same way and answers as the panel expects.
#include "radio/radio_description.h"

#include <gtest/gtest.h>

#include "radio/rules/frames.h"
#include "sim/radio_sim.h"
#include "sim/tuning_word.h"
#include "support/simulator_fixture.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// The frame the panel builds for a letter: a frequency for the frequency letters, else a value.
template <std::size_t N>
Bytes bytesOf(const std::array<std::uint8_t, N>& frame) {
    return Bytes(frame.begin(), frame.end());
}
// A radio that streams nothing, so that its output is only its answers.
RadioSim quietRadio() {
    SimOptions o;
    o.autostart = false;
    return RadioSim(o);
}

Bytes panelFrame(const RadioLetter& l, double hz, int value) {
    if (l.body != LetterBody::Value) return bytesOf(frequencyFrame(l.letter, tuningWord(hz), 2));
    return bytesOf(valueFrame(l.letter, convertValue(l.letter, value)));
}
}  // namespace

// Each letter as the panel frames it, at both ends of a value byte and of the tuning range:
// the simulator takes it as one frame of that letter, with the value or frequency sent, and
// answers 255 exactly when the panel waits for an answer.
TEST(RadioDescription, TheSimulatorAnswersEveryLetterAsThePanelFramesIt) {
    for (const RadioLetter& l : kRadioLetters) {
        for (const auto& [hz, value] :
             {std::pair{kLowestTunableHz * 1.0, 0}, std::pair{kHighestFrameHz, 255}}) {
            RadioSim sim = quietRadio();
            sim.receive(panelFrame(l, hz, value));
            const Bytes answer = sim.drainOutput();
            if (awaitsAcknowledgement(l.letter)) {
                ASSERT_FALSE(answer.empty()) << l.letter << " unanswered";
                EXPECT_EQ(answer.front(), 255) << l.letter;
            } else {
                EXPECT_TRUE(answer.empty()) << l.letter << " is never answered";
            }
            ASSERT_EQ(sim.frames().size(), 1u) << l.letter;
            const RadioSim::Frame& got = sim.frames().front();
            EXPECT_EQ(got.letter, l.letter);
            EXPECT_EQ(got.frequency, l.body != LetterBody::Value) << l.letter;
            if (got.frequency) {
                EXPECT_NEAR(zt640sim::frequencyOfWord(got.word & zt640sim::kWordFrequencyMask), hz, 1.0)
                    << l.letter;
                EXPECT_EQ(got.word >> 30, carriesAntennaPort(l.letter) ? 2u : 0u) << l.letter;
            } else {
                EXPECT_EQ(got.value, convertValue(l.letter, value) & 0xFF) << l.letter;
            }
        }
    }
}

// Letters outside the description: the panel waits, the simulator refuses.
TEST(RadioDescription, AnUnknownLetterIsRefused) {
    for (const char letter : {'i', 'u', 'z', 'Z', '0'}) {
        ASSERT_EQ(radioLetter(letter), nullptr) << letter;
        RadioSim sim = quietRadio();
        sim.receive(bytesOf(valueFrame(letter, 1)));
        EXPECT_EQ(sim.drainOutput(), Bytes{254}) << letter;
        EXPECT_TRUE(awaitsAcknowledgement(letter)) << letter;
    }
}

// The panel's own senders against the simulator: every letter of the window's command table,
// and the whole setting pushed at once, go through with the radio's acknowledgement.
using PanelAgainstSimulator = SimulatorFixture;

TEST_F(PanelAgainstSimulator, EveryLetterThePanelSendsIsAcknowledged) {
    DFrame& f = connectedToSimulator();
    for (const COMMANDS& c : f.commands) {
        const RadioLetter* l = radioLetter(c.cmd);
        ASSERT_NE(l, nullptr) << char(c.cmd);
        const int sent = l->body == LetterBody::Value ? f.Send_cmd(c.cmd, 0) : f.Send_frq(c.cmd, 7040000.0);
        EXPECT_EQ(sent, 1) << char(c.cmd);
        line.sim.drainOutput();  // the read-out blocks that follow 'b' 0 and 1's acknowledgement
    }

    f.mode = LSB;
    f.bpf = kDatMedFilter;
    EXPECT_EQ(f.Defaults('s'), 1);
    EXPECT_EQ(line.sim.mode(), LSB);
    EXPECT_EQ(line.sim.bpf(), kDatMedFilter);
}
