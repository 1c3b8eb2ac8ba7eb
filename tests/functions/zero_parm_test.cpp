// Zeroing a slide-bar parameter, for every id, and the RIT: its menu command, its scale and
// the coarse or fine command a step sends.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "functions/command_gate.h"
#include "support/panel_fixture.h"
#include "support/surface_pixels.h"

namespace {
class ZeroPanel : public PanelFixture {
protected:
    void SetUp() override {
        d = &connected();
        pf.dlg.shown.clear();
    }
    std::string letters() const { return pf.radio.letters(); }
    int value(char letter) const {
        for (const auto& f : pf.radio.frames)
            if (f[1] == static_cast<std::uint8_t>(letter)) return f[2];
        ADD_FAILURE() << "no frame '" << letter << "'";
        return -1;
    }

    DFrame* d = nullptr;
};

class ZeroParm : public ZeroPanel {};
class RitMenu : public ZeroPanel {};
}  // namespace

TEST_F(ZeroParm, EveryIdSendsItsNeutralValueOrFails) {
    struct Zeroed {
        char letter;
        int sent;  // the byte on the wire
        int RadioSetting::*member;
        int stored;
    };
    const struct {
        int id;
        std::optional<Zeroed> z;
    } zeroable[] = {
        {2, Zeroed{'I', 0, &RadioSetting::ifshift, 128}},
        {3, Zeroed{'n', 0, &RadioSetting::notch, 0}},
        {12, Zeroed{'A', 249, &RadioSetting::agc, 249}},
        {22, Zeroed{'E', 0, &RadioSetting::tx_eq, 128}},
        {28, Zeroed{'L', 127, &RadioSetting::squelch_level, 127}},
        {32, Zeroed{'j', 0, &RadioSetting::rit, 0}},
    };
    for (int id = 0; id <= 35; ++id) {
        d->ifshift = 40;
        d->notch = 40;
        d->agc = 40;
        d->tx_eq = 40;
        d->squelch_level = 40;
        d->rit = 400;
        pf.radio.clearRecord();
        pf.dlg.shown.clear();
        std::optional<Zeroed> z;
        for (const auto& c : zeroable)
            if (c.id == id) z = c.z;
        const int result = d->ZeroParm(id);
        if (z) {
            EXPECT_EQ(result, 1) << "id " << id;
            EXPECT_EQ(letters(), std::string(1, z->letter)) << "id " << id;
            EXPECT_EQ(value(z->letter), z->sent) << "id " << id;
            EXPECT_EQ(d->*z->member, z->stored) << "id " << id;
            EXPECT_TRUE(pf.dlg.shown.empty()) << "id " << id;
        } else {
            EXPECT_EQ(result, 0) << "id " << id;
            EXPECT_TRUE(pf.radio.frames.empty()) << "id " << id;
            EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>{notifyMessage(d->ParmToCmd(id))})
                << "id " << id;
        }
    }
}

TEST_F(ZeroParm, AgcWithNoiseReductionOnSends233ButStores249) {
    d->noise_red = 1;
    d->agc = 30;
    EXPECT_EQ(d->ZeroParm(12), 1);
    EXPECT_EQ(value('A'), 233);
    EXPECT_EQ(d->agc, 249);
}

TEST_F(ZeroParm, AParameterWithoutANeutralValueIsNamedInTheFailure) {
    EXPECT_EQ(d->ZeroParm(4), 0);
    EXPECT_EQ(pf.dlg.texts(),
              std::vector<std::string>{"Unable to command Power Out level.\nPlease check radio."});
}

TEST_F(ZeroParm, ARefusalKeepsTheValue) {
    pf.radio.onFrame = ScriptedSerial::refuse("j");
    d->rit = -500;
    EXPECT_EQ(d->ZeroParm(32), 0);
    EXPECT_EQ(d->rit, -500);
    EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>{"Unable to command RIT.\nPlease check radio."});
}

// Waits for the slide bars' drawing: the knob of the zeroed parameter moves to the centre.
TEST_F(ZeroParm, TheBarShowingTheParameterIsRedrawn) {
    d->pot_1 = 2;
    d->ifshift = 0;
    d->DrawPot(7, 0, 0, 1);
    const QColor magenta(255, 0, 255);
    // Lower bar: track 316..330. The knob's left edge for 128 is trunc(128 / 255 * 295 + 35) = 183.
    EXPECT_NE(pixelAt(d->surface(), 193, 323), magenta);
    ASSERT_EQ(d->ZeroParm(2), 1);
    EXPECT_EQ(pixelAt(d->surface(), 193, 323), magenta);
    EXPECT_NE(pixelAt(d->surface(), 45, 323), magenta);
}

TEST_F(RitMenu, PutsTheRitOnABarAndGivesTheReceiveFrequencyTheFocus) {
    d->fClick = 4;
    d->CmRxRIT();
    EXPECT_EQ(d->pot_0, 32);
    EXPECT_EQ(d->select, 3);
    EXPECT_EQ(d->fClick, 3);
    EXPECT_EQ(letters(), "F");  // listening on A again
    EXPECT_EQ(value('F'), 2);
    pf.radio.clearRecord();
    d->CmRxRIT();  // already on the bar, already on A
    EXPECT_EQ(d->pot_0, 32);
    EXPECT_TRUE(pf.radio.frames.empty());
}

TEST_F(RitMenu, ScaleIsFineNearZeroAndCoarseFarOut) {
    const struct {
        int pos, rit;
    } positions[] = {{192, 0}, {193, 10}, {136, -800}, {137, -750}, {45, -9900}, {340, 9900}};
    for (const auto& c : positions) EXPECT_EQ(d->CalcRIT(c.pos), c.rit) << "position " << c.pos;
    const struct { int rit, pos; } offsets[] = {{-750, 137}, {550, 243}, {0, 192}, {-9900, 45}, {9900, 339}};
    for (const auto& c : offsets) {
        d->rit = c.rit;
        EXPECT_EQ(d->CalcRITPot(), c.pos) << "rit " << c.rit;
    }
}

// Waits for the slide bars' stepping.
TEST_F(RitMenu, AStepAcross800HzSwitchesBetweenCoarseAndFine) {
    const struct {
        int rit, step;
        char letter;
        int sent;  // the signed value
        int after;
    } cases[] = {
        {790, +1, 'J', 8, 800},    {800, -1, 'j', 75, 750}, {-800, +1, 'j', -75, -750},
        {-750, -1, 'J', -8, -800}, {0, +1, 'j', 1, 10},     {9800, +1, 'J', 99, 9900},
    };
    d->CmRxRIT();
    for (const auto& c : cases) {
        d->rit = c.rit;
        pf.radio.clearRecord();
        d->UpdatePot(c.step);
        ASSERT_EQ(pf.radio.frames.size(), 1u) << "rit " << c.rit;
        EXPECT_EQ(pf.radio.frames[0][1], c.letter) << "rit " << c.rit;
        EXPECT_EQ(static_cast<std::int8_t>(pf.radio.frames[0][2]), c.sent) << "rit " << c.rit;
        EXPECT_EQ(d->rit, c.after) << "rit " << c.rit;
    }
}
