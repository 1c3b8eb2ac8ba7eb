// A knob whose adapter or network link went away is opened again by the housekeeping second,
// as the radio port is.
#include <gtest/gtest.h>

#include "support/panel_fixture.h"

namespace {
class KnobReopen : public PanelFixture {};
}  // namespace

TEST_F(KnobReopen, KnobPortThatCouldNotBeOpenedIsTriedEverySecond) {
    DFrame& d = connected();
    d.knob_port = 2;
    pf.devices[2] = "rfc2217://shack:3002";
    pf.knob.failOpen = true;
    d.Set_knob_com();
    ASSERT_FALSE(pf.knob.isOpen());

    d.EvTimer(timer_id::Housekeeping);
    EXPECT_FALSE(pf.knob.isOpen()) << "still away";
    pf.knob.failOpen = false;
    d.EvTimer(timer_id::Housekeeping);
    EXPECT_TRUE(pf.knob.isOpen()) << "the knob came back and was not opened again";
    EXPECT_EQ(pf.knob.device, "rfc2217://shack:3002");
    EXPECT_EQ(pf.knob.settings, "1200,n,7,1");

    pf.knob.settings.clear();
    d.EvTimer(timer_id::Housekeeping);
    EXPECT_EQ(pf.knob.settings, "") << "an open knob port is left alone";
}
