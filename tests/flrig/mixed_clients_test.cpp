// A logger on rig control and WSJT-X or fldigi on flrig's XML-RPC at the same time, against one
// radio: every read on either, after any set on either, shows what that set left, and there is
// one transmitter hold for both; the operator tunes by hand meanwhile.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTcpSocket>
#include <random>
#include <string>

#include "remote/remote_server.h"
#include "support/event_loop.h"
#include "support/panel_fixture.h"

namespace {
class MixedClients : public PanelFixture {
protected:
    DFrame& d = connected();
    QTcpSocket rig, xml;

    void SetUp() override {
        d.freq_a = d.freq_b = 14074000;
        d.vfo = vfo::Simplex;
        d.mode = USB;
        d.bpf = 3;
        d.rig_settings.port = 0;
        d.rig_settings.flrig_port = 0;
        d.startRigControl();
        d.startFlrig();
        ASSERT_TRUE(d.rigControlOn() && d.flrigOn());
        rig.connectToHost(QHostAddress::LocalHost, d.rigServer()->port());
        xml.connectToHost(QHostAddress::LocalHost, d.flrigServer()->port());
        ASSERT_TRUE(rig.waitForConnected(2000) && xml.waitForConnected(2000));
        pf.radio.clearRecord();
    }
    // A rig-control line and the lines of its reply (`lines` of them).
    std::string ask(const std::string& line, int lines = 1) {
        rig.write((line + "\n").c_str());
        std::string got;
        spinUntil([&] {
            got += rig.readAll().toStdString();
            return std::count(got.begin(), got.end(), '\n') >= lines;
        });
        return got;
    }
    // An XML-RPC call as Hamlib's flrig backend writes it; the reply's value line or "fault".
    std::string call(const std::string& method, const std::string& param = "") {
        std::string body =
            "<?xml version=\"1.0\"?>\r\n<?clientid=\"hamlib(54321)\"?>\r\n<methodCall><methodName>" + method +
            "</methodName>\r\n";
        if (!param.empty()) body += "<params><param><value>" + param + "</value></param></params>";
        body += "</methodCall>\r\n";
        const std::string request =
            "POST /RPC2 HTTP/1.1\r\nUser-Agent: XMLRPC++ 0.8\r\nHost: 127.0.0.1:12345\r\nContent-type: "
            "text/xml\r\nContent-length: " +
            std::to_string(body.size()) + "\r\n\r\n" + body;
        xml.write(request.c_str());
        std::string got;
        spinUntil([&] {
            got += xml.readAll().toStdString();
            return got.size() > 19 && got.substr(got.size() - 19) == "</methodResponse>\r\n";
        });
        if (got.find("<fault>") != std::string::npos) return "fault";
        const auto m = QRegularExpression("\t<value>(?:<i4>)?([^<]*)(?:</i4>)?</value>\r\n")
                           .match(QString::fromStdString(got));
        return m.hasMatch() ? m.captured(1).toStdString() : "bad reply: " + got;
    }
};

struct ModeNames {
    const char* rigctl;
    const char* flrig;
};
constexpr ModeNames kModes[] = {{"USB", "USB"}, {"LSB", "LSB"}, {"PKTUSB", "DATA-U"}, {"PKTLSB", "DATA-L"}};
}  // namespace

TEST_F(MixedClients, EveryClientReadsWhatTheLastSetLeftWithOneTransmitterHold) {
    std::mt19937 random(640);
    long freq = 14074000;
    int mode = 0;  // in kModes
    bool keyed = false;
    int refusedWhileKeyed = 0, sets = 0;
    for (int op = 0; op < 1000; ++op) {
        const int what = static_cast<int>(random() % 6);
        const bool viaRig = random() % 2 == 0;
        if (what == 0) {  // tune
            const long f = 7000000 + static_cast<long>(random() % 300) * 1000;
            const bool ok = viaRig ? ask("F " + std::to_string(f)) == "RPRT 0\n"
                                   : call("rig.set_vfoA", "<double>" + std::to_string(f) + "</double>") == "";
            EXPECT_EQ(ok, !keyed) << "op " << op << " F " << f;  // the sender refuses while transmitting
            if (ok) freq = f;
            refusedWhileKeyed += keyed && !ok;
            ++sets;
        } else if (what == 1) {  // a mode
            const int m = static_cast<int>(random() % std::size(kModes));
            const bool ok = viaRig ? ask(std::string("M ") + kModes[m].rigctl + " 0") == "RPRT 0\n"
                                   : call("rig.set_modeA", kModes[m].flrig) == "1";
            if (ok) mode = m;
            EXPECT_TRUE(ok || keyed) << "op " << op << " mode " << kModes[m].rigctl;
            ++sets;
        } else if (what == 2) {  // key or release, from either
            const bool on = !keyed;
            const bool ok = viaRig ? ask(on ? "T 1" : "T 0") == "RPRT 0\n"
                                   : call("rig.set_ptt", on ? "<i4>1</i4>" : "<i4>0</i4>") == "";
            ASSERT_TRUE(ok) << "op " << op << (on ? " key" : " release");
            keyed = on;
        } else if (what == 3 && op % 10 == 0) {  // the operator tunes by hand
            d.globals().cmd_cnt = 0;  // as the radio's report does, which the scripted line never sends
            panel().EvKeyDown(38, 1, 0);
            panel().EvKeyUp(38, 1, 0);
            if (!keyed) {
                EXPECT_NE(d.freq_a, freq) << "op " << op << ": the Up key tuned nothing";
            }
            freq = d.freq_a;
        }
        // Both read the same, at once.
        ASSERT_EQ(ask("f"), std::to_string(freq) + "\n") << "op " << op;
        ASSERT_EQ(call("rig.get_vfoA"), std::to_string(freq)) << "op " << op;
        ASSERT_EQ(ask("m", 2).substr(0, ask("m", 2).find('\n')), kModes[mode].rigctl) << "op " << op;
        ASSERT_EQ(call("rig.get_modeA"), kModes[mode].flrig) << "op " << op;
        ASSERT_EQ(ask("t"), keyed ? "1\n" : "0\n") << "op " << op;
        ASSERT_EQ(call("rig.get_ptt"), keyed ? "1" : "0") << "op " << op;
    }
    if (keyed) ask("T 0");
    EXPECT_GT(sets, 300);
    EXPECT_GT(refusedWhileKeyed, 0);
    // The radio got every key-down once and its key-up once: one hold, never a second one.
    const std::vector<int> x = pf.radio.values('x');
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_EQ(x[i], i % 2 == 0 ? 1 : 0) << "key frame " << i;
    EXPECT_EQ(x.size() % 2, 0u);
    EXPECT_EQ(d.freq_a, freq);
}
