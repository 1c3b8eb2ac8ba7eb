// A station program keys the radio through the panel on a network serial port, and the link
// fails while it holds push-to-talk: the release it sends on leaving is lost with the link.
// What counts is what the radio received, not what the panel believes.
#include <gtest/gtest.h>

#include "remote/link_relay.h"
#include "remote/panel_remote.h"
#include "remote/remote_fixture.h"
#include "rigctl/rules/rig_session.h"

namespace {
constexpr int kOnLineMs = 5000;
constexpr int kOfflineMs = 4000;  // 40 silent ticks and a margin

class RemotePushToTalk : public RemoteFixture {};
}  // namespace

TEST_F(RemotePushToTalk, AReleaseTheLinkLostReachesTheRadioFirstWhenTheLinkIsBack) {
    const struct {
        const char* fault;
        LinkRelay::Link link;
        bool rfc2217;
    } cases[] = {
        {"the relay killed", LinkRelay::Link::Cut, true},
        {"every byte lost on the way", LinkRelay::Link::Swallowing, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        LinkRelay relay(c.rfc2217 ? ser2net->rfc2217Port : ser2net->rawPort);
        DFrame& d =
            connectTo((c.rfc2217 ? "rfc2217://127.0.0.1:" : "tcp://127.0.0.1:") + std::to_string(relay.port));
        ASSERT_GE(runUntil(kOnLineMs, [&] { return online(); }), 0);
        PanelRemote rig{d};
        RigSession session;
        ASSERT_EQ(session.handleLine("T 1", rig), "RPRT 0\n");
        ASSERT_GE(runUntil(kOnLineMs, [&] { return d.Rx_Tx == 1; }), 0)
            << "the telemetry never said transmitting";
        ASSERT_TRUE(radio.withSim([](RadioSim& s) { return s.ptt(); }));

        relay.set(c.link);
        // The station program leaves: the server releases what it held.
        rig.setPtt(false);
        ASSERT_GE(runUntil(kOfflineMs, [&] { return !online(); }), 0);
        ASSERT_TRUE(radio.withSim([](RadioSim& s) { return s.ptt(); })) << "the release crossed a dead link";

        radio.withSim([](RadioSim& s) { s.clearFrames(); });
        relay.set(LinkRelay::Link::Up);
        ASSERT_GE(runUntil(kOnLineMs + 3000, [&] { return online(); }), 0) << "not back on line";
        const auto frames = radio.withSim([](RadioSim& s) { return s.frames(); });
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames.front().letter, 'x') << "the release goes before anything else";
        EXPECT_EQ(frames.front().value, 0);
        EXPECT_FALSE(radio.withSim([](RadioSim& s) { return s.ptt(); })) << "the radio is still keyed";
        EXPECT_GE(runUntil(2000, [&] { return d.Rx_Tx == 0; }), 0) << "the telemetry still says transmitting";

        exitPanel();
        line.close();
        ASSERT_TRUE(ser2net->waitUntilDeviceFree());
    }
}
