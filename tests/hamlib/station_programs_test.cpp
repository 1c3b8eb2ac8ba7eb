// The station programs' own calls, made through Hamlib's client library ("Hamlib NET rigctl",
// rig model 2) against the panel's rig-control server and the scripted radio: what each call
// returns, and what reaches the radio. One table of call sequences per kind of client.
#include <gtest/gtest.h>
#include <hamlib/rig.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <clocale>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "hamlib/hamlib_client.h"
#include "remote/remote_server.h"
#include "support/server_fixture.h"

namespace {
struct Call {
    std::string what;
    std::function<int(RIG*)> call;
    int expect = RIG_OK;
};

// Typical reads of the programs' polling loops.
Call readFreq() {
    return {"get_freq", [](RIG* r) {
                freq_t f;
                return rig_get_freq(r, RIG_VFO_CURR, &f);
            }};
}
Call readMode() {
    return {"get_mode", [](RIG* r) {
                rmode_t m;
                pbwidth_t w;
                return rig_get_mode(r, RIG_VFO_CURR, &m, &w);
            }};
}
Call ptt(bool on) {
    return {on ? "ptt on" : "ptt off",
            [on](RIG* r) { return rig_set_ptt(r, RIG_VFO_CURR, on ? RIG_PTT_ON : RIG_PTT_OFF); }};
}
Call setFreq(freq_t hz) {
    return {"set_freq " + std::to_string(static_cast<long>(hz)),
            [hz](RIG* r) { return rig_set_freq(r, RIG_VFO_CURR, hz); }};
}
Call setMode(rmode_t m, pbwidth_t w) {
    return {std::string("set_mode ") + rig_strrmode(m),
            [m, w](RIG* r) { return rig_set_mode(r, RIG_VFO_CURR, m, w); }};
}
// A check of a value read, as a call that fails with -RIG_EINTERNAL when the value is wrong.
template <class T>
Call expectRead(const std::string& what, std::function<int(RIG*, T&)> read, T want) {
    return {what, [read, want](RIG* r) {
                T got{};
                const int c = read(r, got);
                return c != RIG_OK ? c : got == want ? RIG_OK : -RIG_EINTERNAL;
            }};
}

class StationPrograms : public ServerFixture {
protected:
    void SetUp() override {
        tuneTo(14200000);
        serveRigControl();
        prepareHamlib();
        pf.radio.clearRecord();
    }

    // Opens the client as the programs do, makes every call in turn on a thread of its own (the
    // library blocks; the panel answers on this thread's event loop), and gives each result.
    std::vector<int> replay(const std::vector<Call>& calls) {
        std::vector<int> results;
        const int opened = withHamlibRig(RIG_MODEL_NETRIGCTL, port, [&](RIG* rig) {
            for (const Call& c : calls) results.push_back(c.call(rig));
        });
        EXPECT_EQ(opened, RIG_OK);
        return results;
    }
    void expectResults(const std::vector<Call>& calls, const std::vector<int>& got, const std::string& what) {
        ASSERT_EQ(got.size(), calls.size()) << what;
        for (std::size_t i = 0; i < calls.size(); ++i)
            EXPECT_EQ(got[i], calls[i].expect) << what << ": call " << i << " " << calls[i].what;
    }
};
}  // namespace

// WSJT-X in each Radio Mode (None, USB, Data/Pkt) and each split setting (Rig, Fake It):
// start, a band change, a transmission on a split frequency and back.
TEST_F(StationPrograms, WsjtxTransmitsInEveryRadioModeAndSplitSetting) {
    struct Setting {
        const char* name;
        rmode_t mode;  // RIG_MODE_NONE: the program leaves the mode alone
        bool splitRig;
    };
    const Setting settings[] = {
        {"None, Rig", RIG_MODE_NONE, true},       {"USB, Rig", RIG_MODE_USB, true},
        {"Data/Pkt, Rig", RIG_MODE_PKTUSB, true}, {"None, Fake It", RIG_MODE_NONE, false},
        {"USB, Fake It", RIG_MODE_USB, false},    {"Data/Pkt, Fake It", RIG_MODE_PKTUSB, false},
    };
    for (const Setting& s : settings) {
        d.freq_a = d.freq_b = 14200000;
        if (d.vfo != vfo::Simplex) d.UpdateVFO(0);
        d.UpdateMode(USB);
        d.UpdateBPF(3);
        pf.radio.clearRecord();
        const freq_t dial = 7074000, tx = dial + 1500;
        std::vector<Call> calls = {readFreq(), readMode(), setFreq(dial)};
        if (s.mode != RIG_MODE_NONE) calls.push_back(setMode(s.mode, RIG_PASSBAND_NOCHANGE));
        if (s.splitRig) {
            calls.push_back({"set_split_vfo on", [](RIG* r) {
                                 return rig_set_split_vfo(r, RIG_VFO_CURR, RIG_SPLIT_ON, RIG_VFO_B);
                             }});
            calls.push_back(
                {"set_split_freq", [tx](RIG* r) { return rig_set_split_freq(r, RIG_VFO_CURR, tx); }});
            if (s.mode != RIG_MODE_NONE)
                calls.push_back({"set_split_mode", [&s](RIG* r) {
                                     return rig_set_split_mode(r, RIG_VFO_CURR, s.mode,
                                                               RIG_PASSBAND_NOCHANGE);
                                 }});
            calls.push_back({"get_split_vfo", [](RIG* r) {
                                 split_t on;
                                 vfo_t txv;
                                 const int c = rig_get_split_vfo(r, RIG_VFO_CURR, &on, &txv);
                                 return c != RIG_OK ? c : on == RIG_SPLIT_ON ? RIG_OK : -RIG_EINTERNAL;
                             }});
            calls.push_back(expectRead<freq_t>(
                "get_split_freq", [](RIG* r, freq_t& f) { return rig_get_split_freq(r, RIG_VFO_CURR, &f); },
                tx));
        } else {
            calls.push_back(setFreq(tx));  // Fake It: the dial moves for the transmission
        }
        calls.push_back(ptt(true));
        calls.push_back(expectRead<ptt_t>(
            "get_ptt", [](RIG* r, ptt_t& p) { return rig_get_ptt(r, RIG_VFO_CURR, &p); }, RIG_PTT_ON));
        calls.push_back(ptt(false));
        if (!s.splitRig) calls.push_back(setFreq(dial));
        calls.push_back(expectRead<freq_t>(
            "get_freq", [](RIG* r, freq_t& f) { return rig_get_freq(r, RIG_VFO_CURR, &f); }, dial));
        if (s.mode != RIG_MODE_NONE)
            calls.push_back(expectRead<rmode_t>(
                "get_mode",
                [](RIG* r, rmode_t& m) {
                    pbwidth_t w;
                    return rig_get_mode(r, RIG_VFO_CURR, &m, &w);
                },
                s.mode));
        // A band change while split.
        calls.push_back(setFreq(14074000));
        if (s.splitRig) {
            calls.push_back(
                {"set_split_freq", [](RIG* r) { return rig_set_split_freq(r, RIG_VFO_CURR, 14075500); }});
            if (s.mode != RIG_MODE_NONE)
                calls.push_back({"set_split_mode", [&s](RIG* r) {
                                     return rig_set_split_mode(r, RIG_VFO_CURR, s.mode,
                                                               RIG_PASSBAND_NOCHANGE);
                                 }});
        }
        calls.push_back(ptt(true));
        calls.push_back(ptt(false));

        expectResults(calls, replay(calls), s.name);
        EXPECT_EQ(sent('x'), (std::vector<int>{1, 0, 1, 0})) << s.name;
        EXPECT_EQ(d.freq_a, 14074000) << s.name;
        EXPECT_EQ(panel().spacebar, 0) << s.name;
        if (s.splitRig) {
            EXPECT_EQ(d.vfo, vfo::Split) << s.name;
            EXPECT_EQ(pf.radio.frequencies('T'), (std::vector<long>{static_cast<long>(tx), 14075500}))
                << s.name;
            EXPECT_EQ(d.freq_b, 14075500) << s.name;
        } else {
            EXPECT_EQ(d.vfo, vfo::Simplex) << s.name;
            const auto r = pf.radio.frequencies('R');
            EXPECT_NE(std::find(r.begin(), r.end(), static_cast<long>(tx)), r.end()) << s.name;
        }
        EXPECT_EQ(d.mode, USB) << s.name;
        EXPECT_EQ(d.bpf, s.mode == RIG_MODE_PKTUSB ? 10 : 3) << s.name;
        EXPECT_TRUE(pf.dlg.shown.empty()) << s.name;
    }
}

// fldigi in PKTUSB: the mode, a frequency picked on the waterfall, a transmission.
TEST_F(StationPrograms, FldigiWorksInADataMode) {
    const std::vector<Call> calls = {
        setMode(RIG_MODE_PKTUSB, 0),
        setFreq(14070000),
        readFreq(),
        readMode(),
        ptt(true),
        ptt(false),
        expectRead<rmode_t>(
            "get_mode",
            [](RIG* r, rmode_t& m) {
                pbwidth_t w;
                return rig_get_mode(r, RIG_VFO_CURR, &m, &w);
            },
            RIG_MODE_PKTUSB),
        // A mode the radio lacks is refused as an argument it cannot take.
        {"set_mode RTTY", [](RIG* r) { return rig_set_mode(r, RIG_VFO_CURR, RIG_MODE_RTTY, 0); },
         -RIG_EINVAL},
    };
    expectResults(calls, replay(calls), "fldigi");
    ASSERT_FALSE(sent('B').empty());
    EXPECT_EQ(sent('B').back(), 10);
    EXPECT_EQ(d.freq_a, 14070000);
    EXPECT_EQ(sent('x'), (std::vector<int>{1, 0}));
}

// A logger polls frequency, mode and the S-meter, and sends Morse from its macros.
TEST_F(StationPrograms, LoggerReadsTheMeterAndSendsMorse) {
    d.dbm = -56;  // S9 + 20 dB
    d.UpdateMode(CW);
    pf.radio.clearRecord();
    const std::vector<Call> calls = {
        readFreq(),
        readMode(),
        expectRead<int>(
            "strength",
            [](RIG* r, int& v) {
                value_t val;
                const int c = rig_get_level(r, RIG_VFO_CURR, RIG_LEVEL_STRENGTH, &val);
                v = val.i;
                return c;
            },
            20),
        {"send_morse", [](RIG* r) { return rig_send_morse(r, RIG_VFO_CURR, "TU 5NN"); }},
        {"stop_morse", [](RIG* r) { return rig_stop_morse(r, RIG_VFO_CURR); }},
        expectRead<int>(
            "lock", [](RIG* r, int& v) { return rig_get_lock_mode(r, &v); }, 0),
    };
    expectResults(calls, replay(calls), "logger");
    const std::vector<int> v = sent('v');
    // T is one dash, U two dots and a dash; a word space; the stop at the end.
    ASSERT_GE(v.size(), 8u);
    EXPECT_EQ(std::vector<int>(v.begin(), v.begin() + 7), (std::vector<int>{1, 2, 0, 0, 1, 2, 3}));
    EXPECT_EQ(v.back(), 4);
}

// grig: RIT and the levels.
TEST_F(StationPrograms, GrigSetsRitAndPowerAndReadsTheMeters) {
    d.vswr = 1.3f;
    const std::vector<Call> calls = {
        {"set_rit", [](RIG* r) { return rig_set_rit(r, RIG_VFO_CURR, -1500); }},
        expectRead<shortfreq_t>(
            "get_rit", [](RIG* r, shortfreq_t& v) { return rig_get_rit(r, RIG_VFO_CURR, &v); }, -1500),
        {"set_level RFPOWER",
         [](RIG* r) {
             value_t v;
             v.f = 0.25f;
             return rig_set_level(r, RIG_VFO_CURR, RIG_LEVEL_RFPOWER, v);
         }},
        expectRead<int>(
            "get_level RFPOWER",
            [](RIG* r, int& pct) {
                value_t v;
                const int c = rig_get_level(r, RIG_VFO_CURR, RIG_LEVEL_RFPOWER, &v);
                pct = static_cast<int>(v.f * 100 + 0.5f);
                return c;
            },
            25),
        expectRead<int>(
            "get_level SWR",
            [](RIG* r, int& tenths) {
                value_t v;
                const int c = rig_get_level(r, RIG_VFO_CURR, RIG_LEVEL_SWR, &v);
                tenths = static_cast<int>(v.f * 10 + 0.5f);
                return c;
            },
            13),
        {"set_rit out of range", [](RIG* r) { return rig_set_rit(r, RIG_VFO_CURR, 12000); }, -RIG_EINVAL},
    };
    expectResults(calls, replay(calls), "grig");
    EXPECT_EQ(sent('J'), std::vector<int>{256 - 15});  // -15 hundreds, a signed byte
    EXPECT_EQ(d.rit, -1500);
    EXPECT_EQ(sent('W'), std::vector<int>{26});  // 1 W + a quarter of the bar's 99 W
    EXPECT_EQ(d.pwr_out, 26);
}
