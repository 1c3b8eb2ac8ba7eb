// WSJT-X, JTDX, JS8Call and rigctl -m 4 reach the panel through Hamlib's flrig backend ("FLRig
// FLRig", model 4) and the panel's XML-RPC server: what each call returns, and what reaches
// the radio.
#include <gtest/gtest.h>
#include <hamlib/rig.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <clocale>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "hamlib/hamlib_client.h"
#include "radio/radio_description.h"
#include "remote/remote_server.h"
#include "rigctl/rules/rig_modes.h"
#include "support/server_fixture.h"

namespace {
class FlrigBackend : public ServerFixture {
protected:
    void SetUp() override {
        tuneTo(14200000);
        serveFlrig();
        prepareHamlib();
        pf.radio.clearRecord();
    }

    // Opens model 4 on the panel's port and runs `body` while the panel serves it; the result
    // of rig_open.
    int withRig(const std::function<void(RIG*)>& body) { return withHamlibRig(RIG_MODEL_FLRIG, port, body); }
};
}  // namespace

TEST_F(FlrigBackend, FrequencyModeAndPushToTalkReachTheRadio) {
    struct Got {
        int setFreq = -99, getFreq = -99, setPkt = -99, getPkt = -99, setPktLsb = -99, getPktLsb = -99,
            setUsb = -99, getUsb = -99, pttOn = -99, pttRead = -99, pttOff = -99;
        freq_t freq = 0;
        rmode_t pkt = RIG_MODE_NONE, pktLsb = RIG_MODE_NONE, usb = RIG_MODE_NONE;
        pbwidth_t pktWidth = 0;
        ptt_t ptt = RIG_PTT_OFF;
        std::vector<char> wireAfterSet;
    } g;
    ASSERT_EQ(withRig([&](RIG* r) {
                  g.setFreq = rig_set_freq(r, RIG_VFO_CURR, 7074000);
                  g.getFreq = rig_get_freq(r, RIG_VFO_CURR, &g.freq);
                  g.setPkt = rig_set_mode(r, RIG_VFO_CURR, RIG_MODE_PKTUSB, RIG_PASSBAND_NOCHANGE);
                  g.getPkt = rig_get_mode(r, RIG_VFO_CURR, &g.pkt, &g.pktWidth);
                  g.setPktLsb = rig_set_mode(r, RIG_VFO_CURR, RIG_MODE_PKTLSB, RIG_PASSBAND_NOCHANGE);
                  pbwidth_t w;
                  g.getPktLsb = rig_get_mode(r, RIG_VFO_CURR, &g.pktLsb, &w);
                  g.setUsb = rig_set_mode(r, RIG_VFO_CURR, RIG_MODE_USB, RIG_PASSBAND_NOCHANGE);
                  g.getUsb = rig_get_mode(r, RIG_VFO_CURR, &g.usb, &w);
                  g.pttOn = rig_set_ptt(r, RIG_VFO_CURR, RIG_PTT_ON);
                  g.pttRead = rig_get_ptt(r, RIG_VFO_CURR, &g.ptt);
                  g.pttOff = rig_set_ptt(r, RIG_VFO_CURR, RIG_PTT_OFF);
              }),
              RIG_OK);
    EXPECT_EQ(g.setFreq, RIG_OK);
    EXPECT_EQ(g.getFreq, RIG_OK);
    EXPECT_EQ(g.freq, 7074000);
    EXPECT_EQ(pf.radio.frequencies('R'), std::vector<long>{7074000});
    EXPECT_EQ(d.freq_a, 7074000);
    // Data/Pkt: the sideband with a data filter, as through rig control.
    EXPECT_EQ(g.setPkt, RIG_OK);
    EXPECT_EQ(g.getPkt, RIG_OK);
    EXPECT_EQ(g.pkt, RIG_MODE_PKTUSB);
    EXPECT_GT(g.pktWidth, 0);
    EXPECT_EQ(g.setPktLsb, RIG_OK);
    EXPECT_EQ(g.pktLsb, RIG_MODE_PKTLSB);
    EXPECT_EQ(g.setUsb, RIG_OK);
    EXPECT_EQ(g.usb, RIG_MODE_USB);
    EXPECT_EQ(sent('M'), (std::vector<int>{LSB, USB}));  // PKTUSB from USB changes the filter only
    ASSERT_GE(sent('B').size(), 2u);
    EXPECT_EQ(sent('B').front(), kDatHiFilter);
    EXPECT_EQ(d.mode, USB);
    EXPECT_FALSE(isDataFilter(d.bpf));
    // Push-to-talk.
    EXPECT_EQ(g.pttOn, RIG_OK);
    EXPECT_EQ(g.pttRead, RIG_OK);
    EXPECT_EQ(g.ptt, RIG_PTT_ON);
    EXPECT_EQ(g.pttOff, RIG_OK);
    EXPECT_EQ(sent('x'), (std::vector<int>{1, 0}));
    EXPECT_EQ(panel().spacebar, 0);
    EXPECT_TRUE(pf.dlg.shown.empty());
}

TEST_F(FlrigBackend, SplitAndTheSMeter) {
    d.dbm = -76 + 20;  // 20 dB over S9 on the panel's meter
    int setSplit = -99, getSplit = -99, setTx = -99, getTx = -99, strength = -99, unsplit = -99;
    split_t split = RIG_SPLIT_OFF;
    vfo_t txVfo = RIG_VFO_NONE;
    freq_t tx = 0;
    value_t s{};
    ASSERT_EQ(withRig([&](RIG* r) {
                  setSplit = rig_set_split_vfo(r, RIG_VFO_A, RIG_SPLIT_ON, RIG_VFO_B);
                  setTx = rig_set_split_freq(r, RIG_VFO_CURR, 14201500);
                  getSplit = rig_get_split_vfo(r, RIG_VFO_A, &split, &txVfo);
                  getTx = rig_get_split_freq(r, RIG_VFO_CURR, &tx);
                  strength = rig_get_level(r, RIG_VFO_CURR, RIG_LEVEL_STRENGTH, &s);
                  unsplit = rig_set_split_vfo(r, RIG_VFO_A, RIG_SPLIT_OFF, RIG_VFO_A);
              }),
              RIG_OK);
    EXPECT_EQ(setSplit, RIG_OK);
    EXPECT_EQ(setTx, RIG_OK);
    EXPECT_EQ(getSplit, RIG_OK);
    EXPECT_EQ(split, RIG_SPLIT_ON);
    EXPECT_EQ(txVfo, RIG_VFO_B);
    EXPECT_EQ(getTx, RIG_OK);
    EXPECT_EQ(tx, 14201500);
    EXPECT_EQ(pf.radio.frequencies('T'), std::vector<long>{14201500});
    EXPECT_EQ(strength, RIG_OK);
    EXPECT_EQ(s.i, 20);  // dB over S9, as rig control's STRENGTH
    EXPECT_EQ(unsplit, RIG_OK);
    EXPECT_EQ(d.vfo, vfo::Simplex);
}

// WSJT-X's rig "FLRig FLRig" as it was seen to call it: the resolution probe, a band change in
// Data/Pkt with split, Tune keyed and released, and the exit.
TEST_F(FlrigBackend, WsjtxTunesAndReleasesThroughFlrig) {
    std::vector<std::pair<std::string, int>> results;
    freq_t probe = 0, tx = 0;
    ptt_t during = RIG_PTT_OFF, after = RIG_PTT_ON;
    ASSERT_EQ(
        withRig([&](RIG* r) {
            results.push_back({"probe set", rig_set_freq(r, RIG_VFO_CURR, 14200055)});
            results.push_back({"probe read", rig_get_freq(r, RIG_VFO_CURR, &probe)});
            results.push_back({"probe back", rig_set_freq(r, RIG_VFO_CURR, 14200000)});
            results.push_back({"band", rig_set_freq(r, RIG_VFO_CURR, 14074000)});
            results.push_back(
                {"data", rig_set_mode(r, RIG_VFO_CURR, RIG_MODE_PKTUSB, RIG_PASSBAND_NOCHANGE)});
            results.push_back({"split", rig_set_split_vfo(r, RIG_VFO_CURR, RIG_SPLIT_ON, RIG_VFO_B)});
            results.push_back({"tx freq", rig_set_split_freq(r, RIG_VFO_CURR, 14075000)});
            results.push_back({"tx read", rig_get_split_freq(r, RIG_VFO_CURR, &tx)});
            results.push_back({"tune on", rig_set_ptt(r, RIG_VFO_CURR, RIG_PTT_ON)});
            results.push_back({"ptt read", rig_get_ptt(r, RIG_VFO_CURR, &during)});
            results.push_back({"tune off", rig_set_ptt(r, RIG_VFO_CURR, RIG_PTT_OFF)});
            results.push_back({"ptt read", rig_get_ptt(r, RIG_VFO_CURR, &after)});
            results.push_back({"exit ptt", rig_set_ptt(r, RIG_VFO_CURR, RIG_PTT_OFF)});
            results.push_back({"exit split", rig_set_split_vfo(r, RIG_VFO_CURR, RIG_SPLIT_OFF, RIG_VFO_A)});
        }),
        RIG_OK);
    for (const auto& [what, code] : results) EXPECT_EQ(code, RIG_OK) << what;
    EXPECT_EQ(probe, pf.radio.frequencies('R').front()) << "the probe reads back what the radio got";
    EXPECT_EQ(tx, 14075000);
    EXPECT_EQ(during, RIG_PTT_ON);
    EXPECT_EQ(after, RIG_PTT_OFF);
    EXPECT_EQ(sent('x'), (std::vector<int>{1, 0}));  // keyed once, released once
    EXPECT_EQ(pf.radio.frequencies('T'), std::vector<long>{14075000});
    EXPECT_EQ(d.freq_a, 14074000);
    EXPECT_EQ(d.vfo, vfo::Simplex);
    EXPECT_TRUE(isDataFilter(d.bpf));
    EXPECT_EQ(panel().spacebar, 0);
}
