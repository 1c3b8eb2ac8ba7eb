// The real fldigi (Debian's) set to flrig mode by its configuration file, against the real
// panel's XML-RPC server: fldigi connects, shows the panel's frequency, a frequency typed into
// fldigi's display reaches the radio, and its T/R button keys and releases the transmitter.
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <cstdlib>

#include "desktop/desktop_fixture.h"
#include "sim/tuning_word.h"
#include "support/loopback.h"

namespace {
class FldigiThroughFlrig : public DesktopFixture {
protected:
    std::unique_ptr<QProcess> fldigi;
    QTemporaryDir config;
    quint16 fldigiPort = 0;

    ~FldigiThroughFlrig() override {
        if (fldigi && fldigi->state() != QProcess::NotRunning) {
            fldigi->kill();
            fldigi->waitForFinished(5000);
        }
    }
    // fldigi's dial frequency, asked of its own XML-RPC server; -1 when it does not answer.
    long fldigiHz() { return static_cast<long>(std::atof(askFldigi("main.get_frequency").c_str()) + 0.5); }
    std::string askFldigi(const std::string& method) {
        const std::string body =
            "<?xml version=\"1.0\"?><methodCall><methodName>" + method + "</methodName></methodCall>";
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, fldigiPort);
        if (!s.waitForConnected(2000)) return "";
        s.write(("POST /RPC2 HTTP/1.1\r\nContent-Type: text/xml\r\nContent-Length: " +
                 std::to_string(body.size()) + "\r\n\r\n" + body)
                    .c_str());
        QByteArray got;
        while (!got.contains("</methodResponse>") && s.waitForReadyRead(2000)) got += s.readAll();
        const auto m = QRegularExpression("<value>(?:<[a-z0-9]+>)?([^<]*)").match(QString::fromLatin1(got));
        return m.hasMatch() ? m.captured(1).toStdString() : "";
    }
    unsigned long fldigiWindow() {
        const QString ids = xdotool({"search", "--name", "^fldigi ver.* / zt640"});
        return ids.isEmpty() ? 0 : ids.split('\n').first().toULong();
    }
};
}  // namespace

TEST_F(FldigiThroughFlrig, ShowsThePanelsFrequencyAndTunesTheRadio) {
    const QString program = QStandardPaths::findExecutable("fldigi");
    if (program.isEmpty()) GTEST_SKIP() << "fldigi is not installed (scripts/install-deps)";
    startDesktop();
    writeSettings();
    const quint16 flrigPort = freeLoopbackPort();
    QFile net(dir() + "/ZTNET.CFG");
    ASSERT_TRUE(net.open(QIODevice::WriteOnly));
    net.write(QByteArray("flrig on\nflrig_port ") + QByteArray::number(flrigPort) + "\n");
    net.close();
    ASSERT_TRUE(startPanel());
    const long panelHz = tuned().back();

    // fldigi in flrig mode, with its other rig controls off, from its configuration file.
    QFile defs(config.filePath("fldigi_def.xml"));
    ASSERT_TRUE(defs.open(QIODevice::WriteOnly));
    defs.write(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FLDIGI_DEFS>\n<MYCALL>N0CALL</MYCALL>\n"
        "<CLIENT_TO_FLRIG>1</CLIENT_TO_FLRIG>\n<FLRIG_IP_ADDRESS>127.0.0.1</FLRIG_IP_ADDRESS>\n"
        "<FLRIG_IP_PORT>" +
        QByteArray::number(flrigPort) +
        "</FLRIG_IP_PORT>\n<CHKUSEHAMLIBIS>0</CHKUSEHAMLIBIS>\n<CHKUSERIGCATIS>0</CHKUSERIGCATIS>\n"
        "<CHKUSEXMLRPCIS>0</CHKUSEXMLRPCIS>\n<CONFIRMEXIT>0</CONFIRMEXIT>\n</FLDIGI_DEFS>\n");
    defs.close();
    fldigiPort = freeLoopbackPort();
    fldigi = std::make_unique<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("DISPLAY", display());
    e.insert("HOME", config.path());
    fldigi->setProcessEnvironment(e);
    fldigi->setProcessChannelMode(QProcess::MergedChannels);
    fldigi->start(program,
                  {"--config-dir", config.path(), "--xmlrpc-server-port", QString::number(fldigiPort),
                   "--arq-server-port", QString::number(freeLoopbackPort())});
    ASSERT_TRUE(fldigi->waitForStarted(5000));

    // Connected: its title carries the transceiver's name the panel gives.
    ASSERT_TRUE(waitUntil([this] { return fldigiWindow() != 0; }, 30000))
        << "fldigi did not connect: " << fldigi->readAll().right(2000).toStdString();
    EXPECT_TRUE(waitUntil([&] { return fldigiHz() == panelHz; }, 10000))
        << "fldigi shows " << fldigiHz() << ", the panel " << panelHz;

    // A frequency typed into fldigi's display, as the operator types it: in kHz, then Enter.
    clearFrames();
    const QString w = QString::number(fldigiWindow());
    xdotool({"windowactivate", "--sync", w});
    xdotool({"mousemove", "--window", w, "30", "45", "click", "1"});
    xdotool({"type", "--delay", "100", "7074.5"});
    xdotool({"key", "Return"});
    EXPECT_TRUE(waitUntil([this] { return !tuned().empty() && tuned().back() == 7074500; }, 10000))
        << "the typed frequency did not reach the radio";
    EXPECT_TRUE(waitUntil([&] { return fldigiHz() == 7074500; }, 5000)) << fldigiHz();

    // fldigi's T/R button keys the transmitter through push-to-talk, and releases it.
    clearFrames();
    xdotool({"mousemove", "--window", w, "740", "428", "click", "1"});
    EXPECT_TRUE(waitUntil([this] { return !frames('x').empty() && frames('x').back().value == 1; }, 10000))
        << "T/R did not key the radio";
    xdotool({"mousemove", "--window", w, "740", "428", "click", "1"});
    EXPECT_TRUE(waitUntil([this] { return !frames('x').empty() && frames('x').back().value == 0; }, 10000))
        << "T/R did not release the radio";
}
