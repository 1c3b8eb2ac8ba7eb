// A real logger takes the panel's contacts: Debian's KLog, run without a person under the test's
// X server with its WSJT-X UDP input on, logs a contact typed into the entry window into its
// own database, field for field as the panel's logbook has it.
#include <sys/prctl.h>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUdpSocket>
#include <csignal>
#include <fstream>

#include "desktop/desktop_fixture.h"
#include "logbook/adif.h"
#include "support/child_process.h"

namespace {
// Whether something listens on UDP `port` of this machine.
bool udpBound(quint16 port) {
    for (const char* table : {"/proc/net/udp", "/proc/net/udp6"}) {
        std::ifstream in(table);
        std::string line;
        char hex[8];
        std::snprintf(hex, sizeof hex, ":%04X", port);
        while (std::getline(in, line))
            if (line.find(hex) != std::string::npos && line.find(hex) < 60) return true;
    }
    return false;
}

// KLog with a home of its own: its settings, the country file it wants, and one log in its
// database (with none it spends minutes on queries before it shows a window).
class Klog {
public:
    Klog(const QString& display, quint16 port) : port(port) {
        QDir(home.path()).mkpath(QStringLiteral(".klog"));
        QDir(home.path()).mkpath(QStringLiteral("tmp"));
        QDir(home.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(home.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::copy(QStringLiteral("/usr/share/hamradio-files/cty.csv"), dir() + "/cty.csv");
        std::ofstream(dir().toStdString() + "/klogrc")
            << "Version=2.3;\nCallsign=K1KLG;\nStationLocator=FN31PR;\nSelectedLog=1;\nCheckNewVersions="
               "False;\n"
               "ProvideInfo=False;\nUDPServer=True;\nUDPServerPort="
            << port << ";\nLogFromWSJTX=True;\nLogAutoFromWSJTX=True;\nRealTimeFromWSJTX=False;\n";
        env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("TMPDIR"), home.filePath(QStringLiteral("tmp")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("DISPLAY"), display);
    }
    ~Klog() { stop(); }

    QString dir() const { return home.filePath(QStringLiteral(".klog")); }
    QString database() const { return dir() + "/logbook.dat"; }
    void start() {
        process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        process->setChildProcessModifier(dieWithParent);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(QStringLiteral("klog"), {});
        process->waitForStarted(5000);
    }
    void stop() {
        if (!process) return;
        process->terminate();
        if (!process->waitForFinished(10000)) {
            process->kill();
            process->waitForFinished(5000);
        }
        process.reset();
    }
    bool running() const { return process && process->state() == QProcess::Running; }
    // A query on its database through the sqlite3 program; the rows, "|" between fields.
    QString sql(const QString& query) const {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {database(), query});
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    const quint16 port;

private:
    QTemporaryDir home;
    QProcessEnvironment env;
    std::unique_ptr<QProcess> process;
};
}  // namespace

TEST_F(DesktopFixture, ContactAppearsInKLogThroughItsWsjtxInput) {
    for (const char* program : {"klog", "sqlite3"})
        ASSERT_FALSE(QStandardPaths::findExecutable(program).isEmpty())
            << program << " (scripts/install-deps)";
    ASSERT_TRUE(QFile::exists(QStringLiteral("/usr/share/hamradio-files/cty.csv"))) << "hamradio-files";
    startDesktop();
    quint16 port = 0;
    {
        QUdpSocket probe;
        probe.bind(QHostAddress::LocalHost, 0);
        port = probe.localPort();
    }
    Klog klog(display(), port);

    // First start: KLog makes its database, asking one question about the country file.
    klog.start();
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const QString& w : xdotool({"search", "--name", "^KLog$"}).split('\n', Qt::SkipEmptyParts)) {
                xdotool({"windowactivate", w});
                xdotool({"key", "--window", w, "Return"});
            }
            return klog.sql(QStringLiteral("select count(*) from logs;")) == QStringLiteral("0") &&
                   klog.sql(QStringLiteral("select count(*) from mode;")).toInt() > 0;
        },
        90000))
        << "KLog made its database";
    waitUntil([] { return false; }, 2000);
    klog.stop();
    klog.sql(
        QStringLiteral("insert into logs (logdate, stationcall, operators, comment, logtype, logtypen) "
                       "values ('2026-01-01', 'K1KLG', 'K1KLG', 'test', 'DX', 0);"));
    klog.start();
    ASSERT_TRUE(waitUntil([&] { return udpBound(port); }, 90000)) << "KLog listens on UDP " << port;

    writeSettings([](RadioState& s, AppGlobals&) {
        std::snprintf(s.call_sign, sizeof s.call_sign, "W1XYZ");
        s.freq_a = s.freq_b = 7'030'500;
        s.vfo = vfo::Simplex;
        s.mode = CW;
        s.pwr_out = 20;
    });
    std::ofstream(dir().toStdString() + "/ZTNET.CFG") << "wsjtx_udp 127.0.0.1:" << port << "\n";
    ASSERT_TRUE(startPanel());
    focusPanel();
    key("alt+s");
    key("l");
    QString entry;
    ASSERT_TRUE(waitUntil(
        [&] {
            entry = xdotool({"search", "--name", "^LOG CALLSIGN$"}).trimmed();
            return !entry.isEmpty();
        },
        5000));
    // KLog's own box may hold the focus: the entry window takes it back.
    xdotool({"windowactivate", "--sync", entry});
    ASSERT_TRUE(waitUntil([&] { return xdotool({"getwindowfocus"}).trimmed() == entry; }, 3000));
    for (const char* field : {"dl1abc", "599", "579", "Koeln", "first qso"}) {
        xdotool({"type", "--delay", "20", field});
        key("Tab");
    }
    // The LOG button, clicked.
    xdotool({"mousemove", "--window", entry, "175", "90", "click", "1"});

    const QString query = QStringLiteral(
        "select log.call, log.qso_date, log.qso_date_off, log.freq, band.name, mode.name, log.rst_sent, "
        "log.rst_rcvd, log.comment, log.station_callsign, log.tx_pwr from log join band on log.bandid = "
        "band.id join mode on log.modeid = mode.id;");
    QString row;
    EXPECT_TRUE(waitUntil(
        [&] {
            row = klog.sql(query);
            return !row.isEmpty();
        },
        30000))
        << "KLog logged nothing";

    const QStringList books = QDir(dir()).entryList({QStringLiteral("zlog*.DAT")}, QDir::Files);
    ASSERT_EQ(books.size(), 1) << books.join(' ').toStdString();
    const LogbookContents book = readLogbook((dir() + "/" + books[0]).toStdString());
    ASSERT_TRUE(book.error.empty()) << book.error;
    ASSERT_EQ(book.records.size(), 1u);
    const LOG_DATA& r = book.records[0];
    const std::string date = adifDate(r.mon_day, r.year), time = adifTime(r.utc);
    const QString when =
        QString::fromStdString(date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2) + " " +
                               time.substr(0, 2) + ":" + time.substr(2, 2) + ":00");
    EXPECT_EQ(row.toStdString(), QStringList({"DL1ABC", when, when, "7.0305", "40M", "CW", "599", "579",
                                              "first qso", "W1XYZ", "20.0"})
                                     .join('|')
                                     .toStdString());
    EXPECT_TRUE(klog.running());
}
