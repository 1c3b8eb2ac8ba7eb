// A contact typed into the logbook entry window reaches the operator's loggers over UDP: each
// WSJT-X destination of ZTNET.CFG (two on this machine and a multicast group) gets one QSO
// Logged and one Logged ADIF message, the ADIF destination one bare record, every field as the
// logbook file holds it; a contact the logbook refuses sends nothing; a destination nobody
// listens on costs one line on stderr and no box.
#include <QDate>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <fstream>

#include "desktop/desktop_fixture.h"
#include "logbook/adif.h"
#include "logbook/rules/log_record.h"
#include "logbook/rules/logbook_files.h"
#include "support/wsjtx_decoder.h"

namespace {
using namespace wsjtx_decoder;

struct Listener {
    QUdpSocket socket;
    std::vector<std::string> got;
    explicit Listener(const char* group = nullptr) {
        if (group) {
            EXPECT_TRUE(socket.bind(QHostAddress::AnyIPv4, 0, QUdpSocket::ShareAddress));
            EXPECT_TRUE(socket.joinMulticastGroup(QHostAddress(group))) << socket.errorString().toStdString();
        } else {
            EXPECT_TRUE(socket.bind(QHostAddress::LocalHost, 0));
        }
    }
    // Reads what has arrived; the messages of `type` among it (a WSJT-X message's type field,
    // -1 for anything else).
    std::vector<Fields> of(int type) {
        while (socket.hasPendingDatagrams()) got.push_back(socket.receiveDatagram().data().toStdString());
        std::vector<Fields> out;
        for (const std::string& d : got) {
            const bool wsjtx = d.size() >= 4 && d.compare(0, 4, "\xad\xbc\xcb\xda") == 0;
            if (!wsjtx) {
                if (type == -1) out.push_back({{"datagram", d}});
                continue;
            }
            Fields f;
            try {
                f = decode(d);
            } catch (const std::exception& e) {
                f = {{"type", "unreadable"}, {"why", e.what()}};
            }
            if (f["type"] == std::to_string(type)) out.push_back(f);
        }
        return out;
    }
    std::string at() const { return "127.0.0.1:" + std::to_string(socket.localPort()); }
};

std::string twoDigits(int v) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d", v);
    return s;
}
}  // namespace

TEST_F(DesktopFixture, ContactTypedInTheEntryWindowReachesEveryConfiguredLogger) {
    startDesktop();
    writeSettings([](RadioState& s, AppGlobals&) {
        std::snprintf(s.call_sign, sizeof s.call_sign, "W1XYZ");
        s.freq_a = 14'195'000;  // split: received on A, transmitted on B
        s.freq_b = 14'205'500;
        s.vfo = vfo::Split;
        s.mode = USB;
        s.pwr_out = 50;
    });
    const std::string d = dir().toStdString() + "/";
    {
        // The current logbook is full: the first try is refused.
        const auto config = newLogConfig(2026);
        std::ofstream(d + "ZTLOG.CFG", std::ios::binary)
            .write(reinterpret_cast<const char*>(config.data()), static_cast<std::streamsize>(config.size()));
        std::ofstream book(d + "zlog2601.DAT", std::ios::binary);
        const auto head = encodeLogbookHeader({kLogRecordSize, kLogbookMaxRecords});
        book.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
        for (int i = 0; i < kLogbookMaxRecords; ++i) {
            LOG_DATA r;
            std::snprintf(r.contact, sizeof r.contact, "K%d", i);
            const auto e = encodeLogRecord(r);
            book.write(reinterpret_cast<const char*>(e.data()), static_cast<std::streamsize>(e.size()));
        }
    }
    Listener a, b, adif, group("239.255.0.98");
    quint16 nobody = 0;
    {
        QUdpSocket probe;
        probe.bind(QHostAddress::LocalHost, 0);
        nobody = probe.localPort();
    }
    std::ofstream(d + "ZTNET.CFG") << "rigctl off\nwsjtx_udp " << a.at() << "\nwsjtx_udp " << b.at()
                                   << "\nwsjtx_udp 239.255.0.98:" << group.socket.localPort() << "\nadif_udp "
                                   << adif.at() << "\nwsjtx_udp 127.0.0.1:" << nobody
                                   << "\nadif_udp shack-pc:2333\n";

    ASSERT_TRUE(startPanel());
    EXPECT_TRUE(waitUntil([&] { return !a.of(0).empty() && !b.of(0).empty() && !group.of(0).empty(); }, 5000))
        << "a heartbeat at start";

    focusPanel();
    key("alt+s");
    key("l");  // Special > Log Radio Callsign...
    ASSERT_TRUE(waitUntil([this] { return !otherWindows().empty(); }, 3000)) << "the entry window opens";
    for (const char* field : {"w1aw", "599+20", "57", "Koeln", "tnx fer QSO"}) {
        xdotool({"type", "--delay", "20", field});
        key("Tab");
    }
    key("shift+Tab");  // back on the comment, so that Enter logs
    key("Return");
    ASSERT_TRUE(waitUntil([this] { return otherWindows().size() == 2; }, 3000)) << "the logbook-full box";
    waitUntil([] { return false; }, 500);
    for (Listener* l : {&a, &b, &group}) {
        EXPECT_TRUE(l->of(5).empty() && l->of(12).empty()) << "nothing for a refused contact";
    }
    EXPECT_TRUE(adif.of(-1).empty());
    key("Return");  // the box goes
    ASSERT_TRUE(waitUntil([this] { return otherWindows().size() == 1; }, 3000));

    // The operator opens room in the logbook and logs the same entry again.
    {
        std::fstream book(d + "zlog2601.DAT", std::ios::binary | std::ios::in | std::ios::out);
        const auto head = encodeLogbookHeader({kLogRecordSize, kLogbookMaxRecords - 1});
        book.seekp(0);
        book.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
    }
    key("Return");
    ASSERT_TRUE(waitUntil(
        [&] {
            return a.of(12).size() == 1 && b.of(12).size() == 1 && group.of(12).size() == 1 &&
                   adif.of(-1).size() == 1;
        },
        5000));
    waitUntil([] { return false; }, 500);  // and nothing more

    const LogbookContents book = readLogbook(d + "zlog2601.DAT");
    ASSERT_TRUE(book.error.empty()) << book.error;
    ASSERT_EQ(book.records.size(), static_cast<std::size_t>(kLogbookMaxRecords));
    const LOG_DATA r = book.records.back();
    ASSERT_STREQ(r.contact, "W1AW");
    const int month = r.mon_day >> 8, day = r.mon_day & 0xFF, year = 2000 + r.year;
    const std::string date = std::to_string(year) + twoDigits(month) + twoDigits(day);
    const std::string time = twoDigits(r.utc / 100) + twoDigits(r.utc % 100);
    const std::string instant = std::to_string(QDate(year, month, day).toJulianDay()) + " " +
                                std::to_string(((r.utc / 100) * 60 + r.utc % 100) * 60000) + " spec 1";

    const Fields qso = {
        {"magic", std::to_string(0xadbccbdaU)},
        {"schema", "2"},
        {"type", "5"},
        {"Id", "zt640"},
        {"Date & Time Off", instant},
        {"Date & Time On", instant},
        {"DX call", "W1AW"},
        {"DX grid", ""},
        {"Tx frequency (Hz)", "14205500"},
        {"Mode", "SSB"},
        {"Report sent", "599+20"},
        {"Report received", "57"},
        {"Tx power", "50"},
        {"Comments", "tnx fer QSO"},
        {"Name", ""},
        {"Operator call", "W1XYZ"},
        {"My call", "W1XYZ"},
        {"My grid", ""},
        {"Exchange sent", ""},
        {"Exchange received", ""},
        {"ADIF Propagation mode", ""},
        {"Satellite name", ""},
        {"Satellite mode", ""},
        {"Freq RX", "14.195000"},
    };
    const Fields record = {
        {"STATION_CALLSIGN", "W1XYZ"},
        {"OPERATOR", "W1XYZ"},
        {"CALL", "W1AW"},
        {"QSO_DATE", date},
        {"TIME_ON", time},
        {"QSO_DATE_OFF", date},
        {"TIME_OFF", time},
        {"FREQ", "14.205500"},
        {"BAND", "20m"},
        {"FREQ_RX", "14.195000"},
        {"BAND_RX", "20m"},
        {"MODE", "SSB"},
        {"SUBMODE", "USB"},
        {"RST_SENT", "599+20"},
        {"RST_RCVD", "57"},
        {"TX_PWR", "50"},
        {"QTH", "Koeln"},
        {"COMMENT", "tnx fer QSO"},
    };
    // The file's record says the same.
    EXPECT_EQ(r.rst_s, 599);
    EXPECT_EQ(r.snd_over, 20);
    EXPECT_EQ(r.rst_r, 57);
    EXPECT_STREQ(r.qth, "Koeln");
    EXPECT_STREQ(r.comment, "tnx fer QSO");
    EXPECT_EQ(r.mode_pwr, USB * 256 + 50);
    EXPECT_EQ(r.freq_a, 14'195'000.0f);

    for (Listener* l : {&a, &b, &group}) {
        SCOPED_TRACE(l == &group ? "multicast group" : l->at());
        ASSERT_EQ(l->of(5).size(), 1u);
        EXPECT_EQ(l->of(5)[0], qso);
        ASSERT_EQ(l->of(12).size(), 1u);
        const auto file = parseAdif(l->of(12)[0]["ADIF text"]);
        ASSERT_TRUE(file && file->records.size() == 1);
        EXPECT_EQ(file->records[0], record);
        // QSO Logged before Logged ADIF, as WSJT-X sends them.
        std::vector<int> order;
        for (const std::string& g : l->got)
            if (g.size() > 11 && (g[11] == 5 || g[11] == 12)) order.push_back(g[11]);
        EXPECT_EQ(order, (std::vector<int>{5, 12}));
    }
    const auto bare = parseAdif(adif.of(-1)[0]["datagram"]);
    ASSERT_TRUE(bare && bare->records.size() == 1);
    EXPECT_EQ(bare->records[0], record);

    // The destination nobody listens on: one line, and no box beyond the entry window.
    EXPECT_EQ(otherWindows().size(), 1u);
    ASSERT_TRUE(stopPanel());
    const QString out = QString::fromLocal8Bit(panel().readAll());
    EXPECT_EQ(out.count(QStringLiteral("not reached")), 1) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("logger at wsjtx_udp 127.0.0.1:%1 not reached").arg(nobody)))
        << out.toStdString();
    // A bad line: named once, the others still served.
    EXPECT_EQ(out.count(QStringLiteral("ZTNET.CFG line 7: \"adif_udp shack-pc:2333\" ignored")), 1)
        << out.toStdString();
}
