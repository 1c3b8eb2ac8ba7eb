// Four programs on the rig-control port at once while the operator tunes by hand: WSJT-X's
// poll and transmissions, a logger's compound poll, fldigi's sets, gpredict's Doppler sets.
// Every read must give the state the last acknowledged change left, whoever made it; every
// reply must be the one its own request asks for; the transmitter keyed once at a time.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <cmath>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hamlib/wire_client.h"
#include "radio/radio_description.h"
#include "radio/rules/frames.h"
#include "rigctl/rig_server.h"
#include "support/panel_fixture.h"

namespace {
constexpr int kOperations = 4000;
constexpr unsigned kUp = 38, kDown = 40;

// What the radio acknowledged, in order: the receive frequencies and the modes. The scripted
// radio acknowledges each frame as it is written, so an entry is in force from when it is logged.
class RadioLog {
public:
    RadioLog(long frequency, int mode) : frequencies{frequency}, modes{mode} {}
    void add(const ScriptedSerial::Frame& f) {
        const std::lock_guard<std::mutex> lock(m);
        if (f.size() == 7 && f[1] == 'R') {
            const std::uint32_t word =
                (static_cast<std::uint32_t>(f[2] & 0x3F) << 24) | (f[3] << 16) | (f[4] << 8) | f[5];
            const long guess = std::lround(word / kWordUnitsPerHz - kWordOffsetHz);
            for (long c = guess - 2; c <= guess + 2; ++c)
                if (tuningWord(static_cast<double>(c)) == word) frequencies.push_back(c);
        }
        if (f.size() == 4 && f[1] == 'M') modes.push_back(f[2]);
        if (f.size() == 4 && f[1] == 'x') keys.push_back(f[2]);
    }
    struct Mark {
        std::size_t frequencies, modes;
    };
    Mark mark() {
        const std::lock_guard<std::mutex> lock(m);
        return {frequencies.size(), modes.size()};
    }
    // Whether `hz` was the frequency in force at some moment between `from` and `to`.
    bool frequencyBetween(long hz, Mark from, Mark to) {
        const std::lock_guard<std::mutex> lock(m);
        for (std::size_t i = from.frequencies - 1; i < to.frequencies; ++i)
            if (frequencies[i] == hz) return true;
        return false;
    }
    bool modeBetween(int mode, Mark from, Mark to) {
        const std::lock_guard<std::mutex> lock(m);
        for (std::size_t i = from.modes - 1; i < to.modes; ++i)
            if (modes[i] == mode) return true;
        return false;
    }
    std::vector<int> keyFrames() {
        const std::lock_guard<std::mutex> lock(m);
        return keys;
    }

private:
    std::mutex m;
    std::vector<long> frequencies;
    std::vector<int> modes;
    std::vector<int> keys;
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

int modeCode(const std::string& name) {
    return name == "USB" ? USB : name == "LSB" ? LSB : -1;
}

// One program's conversation: its requests and its own checks of each reply; what went wrong,
// one line each.
class Program {
public:
    Program(const char* name, quint16 port, RadioLog& log, std::atomic<int>& operations)
        : name(name), client(port), log(log), operations(operations) {}

    bool running() const { return operations.load() < kOperations && failures.size() < 20; }
    // Sends `line` and reads `count` lines of reply.
    std::vector<std::string> ask(const std::string& line, std::size_t count) {
        ++operations;
        const std::string got = client.exchange(line, [count](const std::string& text) {
            return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= count;
        });
        auto l = lines(got);
        if (l.size() != count || !got.ends_with('\n')) fail(line, got);
        l.resize(count);
        return l;
    }
    // A frequency read: `f`, or the logger's "Frequency: ..." line.
    void checkFrequency(const std::string& request, const std::string& text, RadioLog::Mark before) {
        const long hz = std::atol(text.c_str());
        if (!log.frequencyBetween(hz, before, log.mark()))
            fail(request, text + " is not the frequency in force");
    }
    void checkMode(const std::string& request, const std::string& text, RadioLog::Mark before) {
        if (!log.modeBetween(modeCode(text), before, log.mark()))
            fail(request, text + " is not the mode in force");
    }
    void expect(const std::string& request, const std::string& got, const std::string& want) {
        if (got != want) fail(request, got + " instead of " + want);
    }
    void fail(const std::string& request, const std::string& what) {
        failures.push_back(std::string(name) + ": " + request + ": " + what);
    }

    const char* name;
    WireClient client;
    RadioLog& log;
    std::atomic<int>& operations;
    std::vector<std::string> failures;
};

class FourPrograms : public PanelFixture {
protected:
    DFrame& d = connected();
    quint16 port = 0;

    void SetUp() override {
        d.freq_a = d.freq_b = 14074000;
        d.vfo = vfo::Simplex;
        d.mode = USB;
        d.bpf = 3;
        d.tlm_lock = 1;
        d.fClick = 3;  // the operator's keys tune the receiver
        d.rig_settings.port = 0;
        d.startRigControl();
        ASSERT_TRUE(d.rigControlOn());
        port = d.rigServer()->port();
        pf.radio.clearRecord();
    }
};
}  // namespace

TEST_F(FourPrograms, EveryReadIsTheLastAcknowledgedChange) {
    RadioLog log(d.freq_a, d.mode);
    pf.radio.onFrame = [&log, ack = ScriptedSerial::acknowledgeAll()](ScriptedSerial& s,
                                                                      const ScriptedSerial::Frame& f) {
        log.add(f);
        ack(s, f);
    };
    std::atomic<int> operations = 0;
    std::atomic<int> keyPresses = 0, gpredictSets = 0, finished = 0;

    Program wsjtx("WSJT-X", port, log, operations);
    Program logger("logger", port, log, operations);
    Program fldigi("fldigi", port, log, operations);
    Program gpredict("gpredict", port, log, operations);

    std::vector<std::thread> threads;
    // WSJT-X 3.0's 500 ms poll, run every 10 ms; every 40th round a transmission with its meters.
    threads.emplace_back([&] {
        bool keyed = false;
        for (int round = 0; wsjtx.running(); ++round) {
            wsjtx.expect("v", wsjtx.ask("v", 1)[0], "VFOA");
            const auto s = wsjtx.ask("s", 2);
            wsjtx.expect("s", s[0] + " " + s[1], "0 VFOA");
            auto before = log.mark();
            wsjtx.checkFrequency("f", wsjtx.ask("f", 1)[0], before);
            before = log.mark();
            const auto m = wsjtx.ask("m", 2);
            wsjtx.checkMode("m", m[0], before);
            wsjtx.expect("t", wsjtx.ask("t", 1)[0], keyed ? "1" : "0");
            if (keyed) {
                if (std::atof(wsjtx.ask("l SWR", 1)[0].c_str()) < 1.0) wsjtx.fail("l SWR", "below 1");
                wsjtx.ask("l RFPOWER_METER_WATTS", 1);
                wsjtx.expect("T 0", wsjtx.ask("T 0", 1)[0], "RPRT 0");
                keyed = false;
            } else if (round % 40 == 39) {
                wsjtx.expect("T 1", wsjtx.ask("T 1", 1)[0], "RPRT 0");
                keyed = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (keyed) wsjtx.ask("T 0", 1);
        ++finished;
    });
    // A logger's compound poll on one line, in the extended form.
    threads.emplace_back([&] {
        while (logger.running()) {
            const auto before = log.mark();
            const auto r = logger.ask("+f +m +v", 10);
            const std::string shape = r[0] + "|" + r[2] + "|" + r[3] + "|" + r[5].substr(0, 10) + "|" + r[6] +
                                      "|" + r[7] + "|" + r[8] + "|" + r[9];
            logger.expect("+f +m +v", shape,
                          "get_freq:|RPRT 0|get_mode:|Passband: |RPRT 0|get_vfo:|VFO: VFOA|RPRT 0");
            if (!r[1].starts_with("Frequency: ") || !r[4].starts_with("Mode: ")) {
                logger.fail("+f +m +v", r[1] + " " + r[4]);
                continue;
            }
            logger.checkFrequency("+f", r[1].substr(11), before);
            logger.checkMode("+m", r[4].substr(6), before);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ++finished;
    });
    // fldigi's sets from its waterfall and its mode changes, each read back.
    threads.emplace_back([&] {
        for (int i = 0; fldigi.running(); ++i) {
            const std::string set = "F " + std::to_string(7040000 + i * 10);
            const std::string reply = fldigi.ask(set, 1)[0];
            if (reply != "RPRT 0" && reply != "RPRT -9") fldigi.fail(set, reply);  // -9 while transmitting
            auto before = log.mark();
            fldigi.checkFrequency("f", fldigi.ask("f", 1)[0], before);
            if (i % 25 == 0) {
                const std::string mode = i % 50 == 0 ? "M LSB 2400" : "M USB 2400";
                const std::string r = fldigi.ask(mode, 1)[0];
                if (r != "RPRT 0" && r != "RPRT -9") fldigi.fail(mode, r);
                before = log.mark();
                fldigi.checkMode("m", fldigi.ask("m", 2)[0], before);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ++finished;
    });
    // gpredict's Doppler correction: a set every 200 ms, and a read.
    threads.emplace_back([&] {
        for (int i = 0; gpredict.running(); ++i) {
            const std::string set = "F " + std::to_string(145800000 % 30000000 + i * 7);
            const std::string reply = gpredict.ask(set, 1)[0];
            if (reply != "RPRT 0" && reply != "RPRT -9") gpredict.fail(set, reply);
            ++gpredictSets;
            const auto before = log.mark();
            gpredict.checkFrequency("f", gpredict.ask("f", 1)[0], before);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        ++finished;
    });

    // The operator tunes with the arrow keys meanwhile.
    QTimer keys;
    QObject::connect(&keys, &QTimer::timeout, [&] {
        d.EvKeyDown(keyPresses % 2 == 0 ? kUp : kDown, 1, 0);
        ++keyPresses;
    });
    keys.start(15);
    QElapsedTimer clock;
    clock.start();
    // Until every program has its last reply.
    while (finished < static_cast<int>(threads.size()) && clock.elapsed() < 240000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    for (std::thread& t : threads) t.join();
    keys.stop();

    EXPECT_GE(operations.load(), kOperations);
    EXPECT_GT(keyPresses.load(), 20);
    EXPECT_GT(gpredictSets.load(), 5);
    for (const Program* p : {&wsjtx, &logger, &fldigi, &gpredict})
        for (const std::string& f : p->failures) ADD_FAILURE() << f;
    // One transmitter: every key-down released before the next.
    const std::vector<int> x = log.keyFrames();
    ASSERT_FALSE(x.empty());
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_EQ(x[i], i % 2 == 0 ? 1 : 0) << "key frame " << i;
    EXPECT_EQ(x.size() % 2, 0u);
    EXPECT_EQ(d.spacebar, 0);
}
