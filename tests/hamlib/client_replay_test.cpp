// Today's rig-control clients replayed line by line as they write them on the wire (Hamlib
// master's NET rigctl connect, WSJT-X 3.0's start and poll, CQRLOG, Log4OM, fldigi 4.2), against
// the panel's server and the scripted radio: each reply checked against what that client
// parses from it, and the frames the radio received.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <atomic>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hamlib/wire_client.h"
#include "rigctl/rig_server.h"
#include "support/panel_fixture.h"

namespace {
// One line a client writes and what it must get back: the exact reply, or a check of it.
struct Step {
    std::string send;
    std::string reply;                              // exact, when `check` is empty
    std::function<bool(const std::string&)> check;  // the client's own reading of the reply
    std::string endsWith = "\n";                    // with `check`: how the reply ends
    std::function<void()> before;                   // run on the panel's thread first
};

Step exact(std::string send, std::string reply) {
    return {std::move(send), std::move(reply), {}, "\n", {}};
}
Step checked(std::string send, std::function<bool(const std::string&)> check, std::string endsWith = "\n") {
    return {std::move(send), "", std::move(check), std::move(endsWith), {}};
}
Step after(std::function<void()> before, Step s) {
    s.before = std::move(before);
    return s;
}

// A line of the reply, 0 the first.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

class ClientReplay : public PanelFixture {
protected:
    DFrame& d = connected();
    quint16 port = 0;

    void SetUp() override {
        d.freq_a = d.freq_b = 14074000;
        d.vfo = vfo::Simplex;
        d.mode = USB;
        d.bpf = 3;
        d.tlm_lock = 1;  // on line: the radio's telemetry comes in
        d.rig_settings.port = 0;
        d.startRigControl();
        ASSERT_TRUE(d.rigControlOn());
        port = d.rigServer()->port();
        pf.radio.clearRecord();
    }

    // Plays `steps` from a thread of its own while the panel answers on this one; checks each.
    void replay(const std::string& client, const std::vector<Step>& steps) {
        std::vector<std::string> got(steps.size());
        std::atomic<bool> done = false;
        bool reached = false;
        std::thread t([&] {
            WireClient c(port);
            reached = c.connected;
            for (std::size_t i = 0; reached && i < steps.size(); ++i) {
                const Step& s = steps[i];
                if (s.before) QMetaObject::invokeMethod(qApp, s.before, Qt::BlockingQueuedConnection);
                got[i] = c.exchange(s.send, [&](const std::string& text) {
                    if (!s.check) return text.size() >= s.reply.size();
                    return text.ends_with(s.endsWith);
                });
            }
            done = true;
        });
        QElapsedTimer clock;
        clock.start();
        while (!done && clock.elapsed() < 120000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        t.join();
        ASSERT_TRUE(reached) << client;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].check)
                EXPECT_TRUE(steps[i].check(got[i]))
                    << client << " step " << i << " " << steps[i].send << ": " << got[i];
            else
                EXPECT_EQ(got[i], steps[i].reply) << client << " step " << i << " " << steps[i].send;
        }
    }
    std::vector<int> sent(char letter) const { return pf.radio.values(letter); }
};

// \dump_state read as Hamlib's NET rigctl reads it: the protocol version, the ranges up to their
// end lines, the steps and filters, the masks, then key=value lines up to "done"; and the masks
// WSJT-X 3.0 looks at before it reads the transmit meters.
bool hamlibReadsTheStateDump(const std::string& text) {
    const auto l = lines(text);
    if (l.size() < 20 || l[0] != "1") return false;
    std::size_t i = 3;
    for (int list = 0; list < 2; ++list) {  // receive and transmit ranges
        while (i < l.size() && l[i] != "0 0 0 0 0 0 0") ++i;
        ++i;
    }
    for (int list = 0; list < 2; ++list) {  // tuning steps, filters
        while (i < l.size() && l[i] != "0 0") ++i;
        ++i;
    }
    i += 4 + 2;  // RIT, XIT, IF shift, announces; preamplifier and attenuator lists
    if (i + 6 > l.size()) return false;
    const unsigned long long getLevels = std::stoull(l[i + 2], nullptr, 16);
    const unsigned long long swr = 1ull << 28, watts = 1ull << 39;
    if ((getLevels & swr) == 0 || (getLevels & watts) == 0) return false;
    bool micData = false, tune = false;
    for (std::size_t k = i + 6; k < l.size(); ++k) {
        if (l[k] == "ptt_type=0x5") micData = true;  // RIG_PTT_RIG_MICDATA: T 3 for the data port
        if (l[k] == "vfo_ops=0x800") tune = true;    // RIG_OP_TUNE
        if (l[k] == "done") return micData && tune && k + 1 == l.size();
        if (l[k].find('=') == std::string::npos) return false;
    }
    return false;
}

bool isStatus(const std::string& text) {
    return text.starts_with("RPRT ") && text.ends_with("\n") && lines(text).size() == 1;
}
}  // namespace

// Hamlib master's NET rigctl: the 4.7 connect, then +\stream_caps, which any RPRT line answers.
TEST_F(ClientReplay, HamlibMasterConnects) {
    replay("Hamlib master", {
                                exact("\\get_powerstat", "1\n"),
                                exact("\\chk_vfo", "0\n"),
                                checked("\\dump_state", hamlibReadsTheStateDump, "done\n"),
                                checked("+\\stream_caps", isStatus),
                                exact("v", "VFOA\n"),
                                exact("f", "14074000\n"),
                                exact("q", "RPRT 0\n"),
                            });
    EXPECT_TRUE(pf.radio.frames.empty());
}

// WSJT-X 3.0 through NET rigctl: the resolution probe, its 500 ms poll, a transmission on the
// rear audio port (T 3) with the meters it reads while transmitting, and its Tune button.
TEST_F(ClientReplay, Wsjtx30StartsPollsAndTransmits) {
    const auto transmitting = [this] {
        d.Rx_Tx = 1;  // the radio reports transmitting: 45 W of the 50 W set, VSWR 1.3
        d.pwr_out = 50;
        d.fwd_pwr = 90;
        d.vswr = 1.3f;
    };
    const auto received = [this] {
        d.Rx_Tx = 0;
        d.fwd_pwr = 0;
        d.vswr = 0;
    };
    const std::vector<Step> poll = {exact("v", "VFOA\n"), exact("s", "0\nVFOA\n"), exact("f", "14074000\n"),
                                    exact("m", "USB\n2400\n")};
    std::vector<Step> steps = {
        exact("\\get_powerstat", "1\n"),
        exact("\\chk_vfo", "0\n"),
        checked("\\dump_state", hamlibReadsTheStateDump, "done\n"),
        exact("v", "VFOA\n"),
        exact("f", "14074000\n"),
        // The probe: 55 Hz read back as set is a 1 Hz radio; then back where it was.
        exact("f", "14074000\n"),
        exact("F 14074055", "RPRT 0\n"),
        exact("f", "14074055\n"),
        exact("F 14074000", "RPRT 0\n"),
    };
    steps.insert(steps.end(), poll.begin(), poll.end());
    steps.push_back(exact("t", "0\n"));
    steps.push_back(exact("T 3", "RPRT 0\n"));
    steps.insert(steps.end(), poll.begin(), poll.end());
    steps.push_back(after(transmitting, exact("t", "1\n")));
    steps.push_back(exact("l SWR", "1.300000\n"));
    steps.push_back(exact("l RFPOWER_METER_WATTS", "45.000000\n"));
    steps.push_back(exact("T 0", "RPRT 0\n"));
    steps.push_back(after(received, exact("t", "0\n")));
    // Without the watts level it would read the power setting and convert it.
    steps.push_back(exact("l RFPOWER", "0.494949\n"));
    steps.push_back(exact("\\power2mW 0.495 14074000 USB", "50005\n"));
    steps.push_back(exact("G TUNE", "RPRT 0\n"));
    steps.push_back(exact("q", "RPRT 0\n"));
    replay("WSJT-X 3.0", steps);
    EXPECT_EQ(pf.radio.frequencies('R'), (std::vector<long>{14074055, 14074000}));
    EXPECT_EQ(sent('x'), (std::vector<int>{1, 0}));  // T 3 keyed the transmitter
    EXPECT_EQ(sent('U'), std::vector<int>{2});       // and Tune started a tuning cycle
    EXPECT_EQ(pf.radio.letters(), "RRxxU");
}

// CQRLOG speaks the extended protocol itself: its connect, its compound poll on one line, a
// frequency and a mode set, push-to-talk.
TEST_F(ClientReplay, CqrlogConnectsAndPolls) {
    const auto cqrlogReadsTheCaps = [](const std::string& text) {
        // Upper-cased, tabs made blanks, the word after the colon; "RPRT" ends it.
        std::string power, vfo, morse, voice;
        for (const std::string& line : lines(text)) {
            const std::string u = QString::fromStdString(line).toUpper().replace('\t', ' ').toStdString();
            auto word = [&](const char* key) { return u.starts_with(key) ? u.substr(std::strlen(key)) : ""; };
            if (u.starts_with("CAN SET POWER STAT: ")) power = word("CAN SET POWER STAT: ");
            if (u.starts_with("CAN GET VFO: ")) vfo = word("CAN GET VFO: ");
            if (u.starts_with("CAN SEND MORSE: ")) morse = word("CAN SEND MORSE: ");
            if (u.starts_with("CAN SEND VOICE: ")) voice = word("CAN SEND VOICE: ");
        }
        return power == "N" && vfo == "Y" && morse == "Y" && voice == "N" && text.starts_with("dump_caps:\n");
    };
    replay("CQRLOG", {
                         exact("+\\chk_vfo", "ChkVFO: 0\n"),
                         checked("+\\dump_caps", cqrlogReadsTheCaps, "RPRT 0\n"),
                         exact("+\\set_powerstat 1", "set_powerstat: 1\nRPRT 0\n"),
                         exact("+f +m +v",
                               "get_freq:\nFrequency: 14074000\nRPRT 0\nget_mode:\nMode: USB\n"
                               "Passband: 2400\nRPRT 0\nget_vfo:\nVFO: VFOA\nRPRT 0\n"),
                         exact("+\\set_freq 7025000", "set_freq: 7025000\nRPRT 0\n"),
                         exact("+\\set_mode CW 500", "set_mode: CW 500\nRPRT 0\n"),
                         exact("+f", "get_freq:\nFrequency: 7025000\nRPRT 0\n"),
                         exact("+m", "get_mode:\nMode: CW\nPassband: 500\nRPRT 0\n"),
                         exact("+\\set_ptt 1", "set_ptt: 1\nRPRT -9\n"),  // CW: the space bar is the tone
                         exact("+\\set_powerstat 0", "set_powerstat: 0\nRPRT -11\n"),
                         exact("+\\send_voice_mem 1", "RPRT -4\n"),
                     });
    EXPECT_EQ(pf.radio.frequencies('R'), std::vector<long>{7025000});
    EXPECT_EQ(sent('M'), std::vector<int>{CW});
    EXPECT_TRUE(sent('x').empty());
}

// Log4OM's dual-VFO display reads both VFOs with \get_vfo_info in the extended form.
TEST_F(ClientReplay, Log4omReadsBothVfos) {
    replay("Log4OM", {
                         exact("+\\chk_vfo", "ChkVFO: 0\n"),
                         exact("+\\get_vfo_info VFOA",
                               "get_vfo_info: VFOA\nFreq: 14074000\nMode: USB\nWidth: "
                               "2400\nSplit: 0\nSatMode: 0\nRPRT 0\n"),
                         exact("S 1 VFOB", "RPRT 0\n"),
                         exact("I 14076000", "RPRT 0\n"),
                         exact("+\\get_vfo_info VFOB",
                               "get_vfo_info: VFOB\nFreq: 14076000\nMode: USB\nWidth: "
                               "2400\nSplit: 1\nSatMode: 0\nRPRT 0\n"),
                         exact("\\get_vfo_info VFOA", "14074000\nUSB\n2400\n1\n0\n"),
                     });
    EXPECT_EQ(pf.radio.frequencies('T'), std::vector<long>{14076000});
}

// fldigi 4.2 in Hamlib mode: the connect, then f, m and its push-to-talk-off probe, then the
// 250 ms poll; T 0 with nothing held is answered and unkeys nothing.
TEST_F(ClientReplay, Fldigi42ProbesPushToTalkOff) {
    replay("fldigi 4.2", {
                             exact("\\get_powerstat", "1\n"),
                             exact("\\chk_vfo", "0\n"),
                             checked("\\dump_state", hamlibReadsTheStateDump, "done\n"),
                             exact("v", "VFOA\n"),
                             exact("f", "14074000\n"),
                             exact("m", "USB\n2400\n"),
                             exact("T 0", "RPRT 0\n"),
                             exact("f", "14074000\n"),
                             exact("m", "USB\n2400\n"),
                             exact("M PKTUSB 3000", "RPRT 0\n"),
                             exact("T 1", "RPRT 0\n"),
                             exact("T 0", "RPRT 0\n"),
                         });
    EXPECT_EQ(sent('x'), (std::vector<int>{1, 0}));
    EXPECT_EQ(d.bpf, 10);
}
