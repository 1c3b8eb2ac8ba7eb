// The ADIF export of a logbook: what another logging program reads back from the file, the
// logbooks it refuses, the command line and the Special menu command.
#include "logbook/adif.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "app/options.h"
#include "logbook/logging.h"
#include "logbook/rules/log_record.h"
#include "logbook/rules/logbook_files.h"
#include "settings/rules/config_files.h"
#include "support/panel_fixture.h"

namespace {
using Bytes = std::vector<std::uint8_t>;
using Fields = std::map<std::string, std::string>;

// What an importing program sees: tags <NAME:len[:type]>value with names in any case, the
// header up to <EOH>, records up to <EOR>. Anything but white space between a value and the
// next tag means a length was wrong, and the file is not read.
struct AdifFile {
    std::string preamble;
    Fields header;
    std::vector<Fields> records;
};

std::optional<AdifFile> parseAdif(std::string_view text) {
    AdifFile f;
    std::size_t p = 0;
    bool inHeader = text.empty() || text[0] != '<';
    if (inHeader) {
        p = text.find('<');
        if (p == std::string_view::npos) return std::nullopt;
        f.preamble = std::string(text.substr(0, p));
    }
    Fields current;
    while (p < text.size()) {
        const std::size_t open = text.find('<', p);
        const std::string_view between =
            text.substr(p, open == std::string_view::npos ? text.npos : open - p);
        if (between.find_first_not_of(" \t\r\n") != std::string_view::npos) return std::nullopt;
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('>', open);
        if (close == std::string_view::npos) return std::nullopt;
        std::string tag(text.substr(open + 1, close - open - 1));
        for (char& c : tag) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        p = close + 1;
        if (tag == "EOH") {
            if (!inHeader) return std::nullopt;
            inHeader = false;
            continue;
        }
        if (tag == "EOR") {
            if (inHeader) return std::nullopt;
            f.records.push_back(std::move(current));
            current.clear();
            continue;
        }
        const std::size_t colon = tag.find(':');
        if (colon == std::string::npos || colon == 0) return std::nullopt;
        const std::string name = tag.substr(0, colon);
        const std::string lengthAndType = tag.substr(colon + 1);
        const std::string length = lengthAndType.substr(0, lengthAndType.find(':'));
        if (length.empty() || length.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const std::size_t n = std::stoul(length);
        if (p + n > text.size()) return std::nullopt;
        Fields& into = inHeader ? f.header : current;
        if (!into.emplace(name, std::string(text.substr(p, n))).second) return std::nullopt;
        p += n;
    }
    if (inHeader || !current.empty()) return std::nullopt;  // no header end, or a record without <EOR>
    return f;
}

// How fldigi and xlog read a file: every "<NAME:len>" is a tag wherever it stands, even
// inside another field's value, a record ends at any "<EOR>", and a value also ends at the
// next "<". The fields of each record in file order, so a tag read out of a text shows.
using FieldList = std::vector<std::pair<std::string, std::string>>;
std::vector<FieldList> readLikeLoggers(std::string_view text) {
    const auto upper = [](std::string_view v) {
        std::string u(v);
        for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return u;
    };
    const std::string all = upper(text);
    std::vector<FieldList> records;
    std::size_t from = all.find("<EOH>");
    if (from == std::string::npos) return records;
    from += 5;
    for (std::size_t end; (end = all.find("<EOR>", from)) != std::string::npos; from = end + 5) {
        FieldList fields;
        for (std::size_t open = all.find('<', from); open < end; open = all.find('<', open + 1)) {
            const std::size_t colon = all.find(':', open), close = all.find('>', open);
            if (colon > close || close > end) continue;
            const std::string name = all.substr(open + 1, colon - open - 1);
            const std::string length =
                all.substr(colon + 1, all.find_first_not_of("0123456789", colon + 1) - colon - 1);
            if (name.empty() || length.empty()) continue;
            std::string value(text.substr(close + 1, std::stoul(length)));
            fields.emplace_back(name, value.substr(0, value.find('<')));
        }
        records.push_back(std::move(fields));
    }
    return records;
}

// The fields of one record as an importing program reads them.
Fields fieldsOf(const LOG_DATA& r) {
    const auto f = parseAdif(adifFile("test", {r}));
    if (!f || f->records.size() != 1) return {{"unreadable", adifRecord(r)}};
    return f->records[0];
}

std::optional<std::string> fieldOf(const LOG_DATA& r, const std::string& name) {
    const Fields f = fieldsOf(r);
    const auto it = f.find(name);
    if (it == f.end()) return std::nullopt;
    return it->second;
}

LOG_DATA contactAt(float hz, int mode_pwr = 4 * 256 + 100) {
    LOG_DATA r;
    std::strcpy(r.contact, "W1AW");
    r.mon_day = 6 * 256 + 1;
    r.year = 26;
    r.utc = 1200;
    r.mode_pwr = mode_pwr;
    r.freq_a = hz;
    return r;
}

Bytes logbookBytes(int record_size, int count, int recordsInFile) {
    const auto head = encodeLogbookHeader({record_size, count});
    Bytes b(head.begin(), head.end());
    for (int i = 0; i < recordsInFile; ++i) {
        LOG_DATA r = contactAt(14074000.0f);
        const std::string call = "K" + std::to_string(i);
        std::memcpy(r.contact, call.c_str(), call.size() + 1);  // a few records: short calls
        const auto e = encodeLogRecord(r);
        b.insert(b.end(), e.begin(), e.end());
    }
    return b;
}

std::string textOf(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

class AdifExport : public PanelFixture {
protected:
    LogbookGlobals lb;

    // One contact through the panel's own logging: the entry as the entry window hands it
    // over, stamped by the clock and the radio state.
    void logContactAt(int year, int month, int day, int hour, int minute, const LOG_DATA& entry, int mode,
                      int pwr_out, std::int32_t hz) {
        pf.clk.today = {year, month, day, 0};
        pf.clk.hundredths = (hour * 3600LL + minute * 60) * 100;
        DFrame& d = panel();
        d.mode = mode;
        d.pwr_out = pwr_out;
        d.freq_a = hz;
        lb.log_data = entry;
        lb.log_update = 0;
        ASSERT_EQ(logContact(d, lb), 1);
    }
    void config(const char* stem) {
        auto c = newLogConfig(2026);
        std::memcpy(c.data(), stem, 8);
        writeFile("ZTLOG.CFG", Bytes(c.begin(), c.end()));
    }
    std::optional<AdifFile> parsedFile(const std::string& name) const {
        if (!fileExists(name)) return std::nullopt;
        return parseAdif(textOf(readFile(name)));
    }
};

LOG_DATA entry(const char* call, int rst_s, int snd_over, int rst_r, int rcv_over, const char* qth,
               const char* comment) {
    LOG_DATA r;
    std::snprintf(r.contact, sizeof r.contact, "%s", call);
    r.rst_s = rst_s;
    r.snd_over = snd_over;
    r.rst_r = rst_r;
    r.rcv_over = rcv_over;
    std::snprintf(r.qth, sizeof r.qth, "%s", qth);
    std::snprintf(r.comment, sizeof r.comment, "%s", comment);
    return r;
}
}  // namespace

TEST_F(AdifExport, LoggedContactsComeBackFieldForField) {
    config("zlog2601");
    logContactAt(1999, 12, 31, 23, 59, entry("DL1ABCD", 59, 20, 57, 0, "Koeln   ", "first QSO"), USB, 100,
                 14074000);
    logContactAt(2026, 1, 5, 7, 3, entry("W1AW", 599, 0, 579, 0, "Newington", ""), CW, 5, 3525000);
    logContactAt(2000, 2, 29, 0, 0, entry("G4XYZ", 0, 0, 0, 0, "", "caf\xe9 ok"), LSB, 50, 7300001);
    logContactAt(2026, 6, 1, 18, 30, entry("VK2AB", 0, 10, 5, 9, "Sydney", "tnx"), FM, 1, 28000001);
    logContactAt(2026, 6, 1, 18, 31, entry("JA1ZZ", 33, 0, 44, 0, "Tokyo", ""), AM, 25, 1000000);

    const AdifExportResult r = exportLogbookToAdif("zlog2601.DAT", "zlog2601.adi");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.written, 5);
    const auto f = parsedFile("zlog2601.adi");
    ASSERT_TRUE(f) << textOf(readFile("zlog2601.adi"));

    EXPECT_NE(f->preamble.find("zlog2601.DAT"), std::string::npos) << f->preamble;
    const Fields header = {{"ADIF_VER", "3.1.0"}, {"PROGRAMID", "zt640"}, {"PROGRAMVERSION", "4.41"}};
    EXPECT_EQ(f->header, header);

    const std::vector<Fields> records = {
        {{"CALL", "DL1ABCD"},
         {"QSO_DATE", "19991231"},
         {"TIME_ON", "2359"},
         {"FREQ", "14.074000"},
         {"BAND", "20m"},
         {"MODE", "SSB"},
         {"SUBMODE", "USB"},
         {"RST_SENT", "59+20"},
         {"RST_RCVD", "57"},
         {"TX_PWR", "100"},
         {"QTH", "Koeln"},
         {"COMMENT", "first QSO"}},
        {{"CALL", "W1AW"},
         {"QSO_DATE", "20260105"},
         {"TIME_ON", "0703"},
         {"FREQ", "3.525000"},
         {"BAND", "80m"},
         {"MODE", "CW"},
         {"RST_SENT", "599"},
         {"RST_RCVD", "579"},
         {"TX_PWR", "5"},
         {"QTH", "Newington"}},
        // Just above the 40 m band: no BAND; no reports typed: none exported.
        {{"CALL", "G4XYZ"},
         {"QSO_DATE", "20000229"},
         {"TIME_ON", "0000"},
         {"FREQ", "7.300001"},
         {"MODE", "SSB"},
         {"SUBMODE", "LSB"},
         {"TX_PWR", "50"},
         {"COMMENT", "caf\xc3\xa9 ok"}},
        // 28000001 Hz is kept in the logbook as the nearest float, 28000000.
        {{"CALL", "VK2AB"},
         {"QSO_DATE", "20260601"},
         {"TIME_ON", "1830"},
         {"FREQ", "28.000000"},
         {"BAND", "10m"},
         {"MODE", "FM"},
         {"RST_SENT", "+10"},
         {"RST_RCVD", "5+9"},
         {"TX_PWR", "1"},
         {"QTH", "Sydney"},
         {"COMMENT", "tnx"}},
        {{"CALL", "JA1ZZ"},
         {"QSO_DATE", "20260601"},
         {"TIME_ON", "1831"},
         {"FREQ", "1.000000"},
         {"MODE", "AM"},
         {"RST_SENT", "33"},
         {"RST_RCVD", "44"},
         {"TX_PWR", "25"},
         {"QTH", "Tokyo"}},
    };
    ASSERT_EQ(f->records.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(f->records[i], records[i]) << "record " << i;
}

TEST_F(AdifExport, FreeTextsComeBackUnchangedInLoggersThatFindTagsAnywhere) {
    // The texts as the logbook keeps them (Latin-1), and as the file must give them back:
    // "<" and ">" read "(" and ")", everything else unchanged.
    const struct {
        const char *qth, *comment, *qthRead, *commentRead;
    } texts[] = {
        {"Boston", "a<b:3>c", "Boston", "a(b:3)c"},
        {"x>y:z", "<SUBMODE:3>FSK", "x)y:z", "(SUBMODE:3)FSK"},
        {"M\xfcnchen", "73 <EOR> ok", "M\xc3\xbcnchen", "73 (EOR) ok"},
        {"S\xe3o Paulo", "\xa9 \xb0 \xdf:", "S\xc3\xa3o Paulo", "\xc2\xa9 \xc2\xb0 \xc3\x9f:"},
    };
    const auto head = encodeLogbookHeader({kLogRecordSize, static_cast<int>(std::size(texts))});
    Bytes book(head.begin(), head.end());
    std::vector<FieldList> expected;
    for (const auto& t : texts) {
        LOG_DATA r = contactAt(14'074'000.0f);
        std::snprintf(r.qth, sizeof r.qth, "%s", t.qth);
        std::snprintf(r.comment, sizeof r.comment, "%s", t.comment);
        const auto e = encodeLogRecord(r);
        book.insert(book.end(), e.begin(), e.end());
        expected.push_back({{"STATION_CALLSIGN", "DL1ABC"},
                            {"CALL", "W1AW"},
                            {"QSO_DATE", "20260601"},
                            {"TIME_ON", "1200"},
                            {"FREQ", "14.074000"},
                            {"BAND", "20m"},
                            {"MODE", "SSB"},
                            {"SUBMODE", "USB"},
                            {"TX_PWR", "100"},
                            {"QTH", t.qthRead},
                            {"COMMENT", t.commentRead}});
    }
    writeFile("zlog2601.DAT", book);
    ASSERT_TRUE(exportLogbookToAdif("zlog2601.DAT", "zlog2601.adi", "DL1ABC").ok());
    const std::string text = textOf(readFile("zlog2601.adi"));

    EXPECT_EQ(readLikeLoggers(text), expected) << text;
    const auto f = parseAdif(text);  // and by the letter of ADIF, lengths in bytes
    ASSERT_TRUE(f) << text;
    ASSERT_EQ(f->records.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(f->records[i], Fields(expected[i].begin(), expected[i].end())) << "record " << i;
}

TEST(AdifRecord, StationCallsignIsThePanelsUnlessStillTheFactoryOne) {
    const struct {
        const char* call_sign;
        std::optional<std::string> station;
    } cases[] = {{"DL1ABC", "DL1ABC"}, {"CALLSIGN", std::nullopt}, {"", std::nullopt}, {"W1AW   ", "W1AW"}};
    for (const auto& c : cases) {
        char call_sign[12] = {};
        std::snprintf(call_sign, sizeof call_sign, "%s", c.call_sign);
        const std::string station = adifStationCallsign(call_sign);
        const auto f = parseAdif(adifFile("test", {contactAt(7e6f)}, station));
        ASSERT_TRUE(f && f->records.size() == 1) << c.call_sign;
        const auto it = f->records[0].find("STATION_CALLSIGN");
        EXPECT_EQ(it == f->records[0].end() ? std::nullopt : std::optional(it->second), c.station)
            << c.call_sign;
    }
}

TEST(AdifRecord, BandEdgesFollowTheAdifTable) {
    const struct {
        float hz;
        const char* freq;
        const char* band;  // nullptr: no BAND field
    } cases[] = {
        {1'799'999, "1.799999", nullptr},
        {1'800'000, "1.800000", "160m"},
        {2'000'000, "2.000000", "160m"},
        {2'000'001, "2.000001", nullptr},
        {3'500'000, "3.500000", "80m"},
        {4'000'000, "4.000000", "80m"},
        {5'060'000, "5.060000", "60m"},
        {5'450'000, "5.450000", "60m"},
        {7'000'000, "7.000000", "40m"},
        {10'099'999, "10.099999", nullptr},
        {10'100'000, "10.100000", "30m"},
        {10'150'000, "10.150000", "30m"},
        {14'350'000, "14.350000", "20m"},
        {14'350'001, "14.350001", nullptr},
        {18'068'000, "18.068000", "17m"},
        {18'168'000, "18.168000", "17m"},
        {21'450'000, "21.450000", "15m"},
        {24'890'000, "24.890000", "12m"},
        {24'990'000, "24.990000", "12m"},
        {28'000'000, "28.000000", "10m"},
        {29'700'000, "29.700000", "10m"},
        {29'700'002, "29.700002", nullptr},
        {50'000'000, "50.000000", "6m"},
        {54'000'000, "54.000000", "6m"},
        {42'000'000, "42.000000", nullptr},  // 8 m came after ADIF 3.1.0
        {144'300'000, "144.300000", "2m"},
        {472'000, "0.472000", "630m"},
        {0, nullptr, nullptr},
        {-7'000'000, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const LOG_DATA r = contactAt(c.hz);
        EXPECT_EQ(fieldOf(r, "FREQ"), c.freq ? std::optional<std::string>(c.freq) : std::nullopt) << c.hz;
        EXPECT_EQ(fieldOf(r, "BAND"), c.band ? std::optional<std::string>(c.band) : std::nullopt) << c.hz;
    }
}

TEST(AdifRecord, ModePowerReportsDateAndTime) {
    using Opt = std::optional<std::string>;
    const Opt none;
    const struct {
        int mode_pwr;
        Opt mode, submode, power;
    } modes[] = {
        {1 * 256 + 50, "AM", none, "50"},     {2 * 256 + 100, "CW", none, "100"},
        {3 * 256 + 5, "FM", none, "5"},       {4 * 256 + 1, "SSB", "USB", "1"},
        {5 * 256 + 100, "SSB", "LSB", "100"}, {0 * 256 + 100, none, none, "100"},
        {6 * 256 + 0, none, none, none},
    };
    for (const auto& c : modes) {
        const LOG_DATA r = contactAt(14'200'000.0f, c.mode_pwr);
        EXPECT_EQ(fieldOf(r, "MODE"), c.mode) << c.mode_pwr;
        EXPECT_EQ(fieldOf(r, "SUBMODE"), c.submode) << c.mode_pwr;
        EXPECT_EQ(fieldOf(r, "TX_PWR"), c.power) << c.mode_pwr;
    }

    const struct {
        int rst, over;
        Opt shown;
    } reports[] = {{59, 0, "59"},  {59, 20, "59+20"}, {599, 0, "599"},
                   {0, 20, "+20"}, {0, 0, none},      {5, 9, "5+9"}};
    for (const auto& c : reports) {
        LOG_DATA r = contactAt(14'200'000.0f);
        r.rst_s = r.rst_r = c.rst;
        r.snd_over = r.rcv_over = c.over;
        EXPECT_EQ(fieldOf(r, "RST_SENT"), c.shown) << c.rst << "+" << c.over;
        EXPECT_EQ(fieldOf(r, "RST_RCVD"), c.shown) << c.rst << "+" << c.over;
    }

    const struct {
        int mon_day, year;
        Opt date;
    } dates[] = {
        {12 * 256 + 31, 99, "19991231"}, {1 * 256 + 1, 0, "20000101"},
        {2 * 256 + 29, 96, "19960229"},  {6 * 256 + 1, 95, "20950601"},
        {2 * 256 + 29, 97, none},        {13 * 256 + 1, 26, none},
        {4 * 256 + 31, 26, none},        {0, 26, none},
    };
    for (const auto& c : dates) {
        LOG_DATA r = contactAt(14'200'000.0f);
        r.mon_day = c.mon_day;
        r.year = c.year;
        EXPECT_EQ(fieldOf(r, "QSO_DATE"), c.date)
            << (c.mon_day >> 8) << "/" << (c.mon_day & 255) << "/" << c.year;
    }

    const struct {
        int utc;
        Opt time;
    } times[] = {{0, "0000"}, {905, "0905"}, {2359, "2359"}, {2360, none}, {2400, none}, {-1, none}};
    for (const auto& c : times) {
        LOG_DATA r = contactAt(14'200'000.0f);
        r.utc = c.utc;
        EXPECT_EQ(fieldOf(r, "TIME_ON"), c.time) << c.utc;
    }
}

TEST(AdifRecord, TextsStopAtTheirFieldAndAreUtf8) {
    LOG_DATA r = contactAt(14'200'000.0f);
    // A callsign filling its field without a terminator: the location after it stays out.
    std::memcpy(r.contact, "K1ABC   ", sizeof r.contact);
    std::snprintf(r.qth, sizeof r.qth, "%s", "Boston");
    std::memcpy(r.comment, "tab\there \x01\x7f\xff  x  ", sizeof r.comment);
    const Fields f = fieldsOf(r);
    EXPECT_EQ(f.at("CALL"), "K1ABC");
    EXPECT_EQ(f.at("QTH"), "Boston");
    EXPECT_EQ(f.at("COMMENT"), "tab?here ??\xc3\xbf  x") << "Latin-1 in, UTF-8 out, controls as ?";
    EXPECT_EQ(f.count("RST_SENT"), 0u);

    std::memset(r.qth, ' ', sizeof r.qth);
    EXPECT_EQ(fieldOf(r, "QTH"), std::nullopt) << "a field of spaces is empty";
}

TEST_F(AdifExport, DamagedLogbooksAreRefusedAndWriteNothing) {
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"shorter than its header", {60, 0}},
        {"another record size", logbookBytes(512, 1, 1)},
        {"count above a logbook's", logbookBytes(60, 501, 0)},
        {"negative count", logbookBytes(60, -1, 0)},
        {"count beyond the file", logbookBytes(60, 3, 2)},
    };
    for (const auto& c : cases) {
        writeFile("zlog2601.DAT", c.file);
        writeFile("zlog2601.adi", {'o', 'l', 'd'});
        const AdifExportResult r = exportLogbookToAdif("zlog2601.DAT", "zlog2601.adi");
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_NE(r.error.find("zlog2601.DAT"), std::string::npos) << c.what << ": " << r.error;
        EXPECT_EQ(textOf(readFile("zlog2601.adi")), "old") << c.what;
        ASSERT_TRUE(QFile::remove(QString::fromStdString(path("zlog2601.adi"))));
        EXPECT_FALSE(exportLogbookToAdif("zlog2601.DAT", "new.adi").ok()) << c.what;
        EXPECT_FALSE(fileExists("new.adi")) << c.what;
    }

    EXPECT_FALSE(exportLogbookToAdif("missing.DAT", "missing.adi").ok());
    EXPECT_FALSE(fileExists("missing.adi"));

    // A sound logbook: bytes after the counted records are not contacts.
    writeFile("zlog2601.DAT", logbookBytes(60, 2, 3));
    EXPECT_FALSE(exportLogbookToAdif("zlog2601.DAT", "no-such-dir/zlog2601.adi").ok());
    EXPECT_FALSE(exportLogbookToAdif("zlog2601.DAT", "zlog2601.DAT").ok())
        << "the logbook is not overwritten";
    EXPECT_FALSE(exportLogbookToAdif("zlog2601.DAT", "./zlog2601.DAT").ok())
        << "the logbook is not overwritten";
    EXPECT_EQ(readFile("zlog2601.DAT"), logbookBytes(60, 2, 3));
    const AdifExportResult r = exportLogbookToAdif("zlog2601.DAT", "zlog2601.adi");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.written, 2);
    const auto f = parsedFile("zlog2601.adi");
    ASSERT_TRUE(f);
    ASSERT_EQ(f->records.size(), 2u);
    EXPECT_EQ(f->records[1].at("CALL"), "K1");
}

TEST(AdifCommandLine, ExportOptionTakesALogbookAndAnOptionalOutput) {
    const struct {
        QStringList args;
        bool accepted;
        const char* in;
        const char* out;
    } cases[] = {
        {{"--export-adif", "zlog2612.DAT"}, true, "zlog2612.DAT", "zlog2612.adi"},
        {{"--export-adif", "logs/zlog2612.DAT", "all.adi"}, true, "logs/zlog2612.DAT", "all.adi"},
        {{"--export-adif", "logs/zlog2612.DAT"}, true, "logs/zlog2612.DAT", "logs/zlog2612.adi"},
        {{"--export-adif", "book"}, true, "book", "book.adi"},
        {{"--simulate"}, true, "", ""},
        {{"--export-adif"}, false, "", ""},
        {{"--export-adif", "--simulate"}, false, "", ""},
        {{"--export-adif", "a.DAT", "b.adi", "c"}, false, "", ""},
        {{"--simulate", "--export-adif", "a.DAT"}, false, "", ""},
        {{"--export-adif", "a.DAT", "--screenshot", "s.png"}, false, "", ""},
        {{"--export-adif", "a.DAT", "--export-adif", "b.DAT"}, false, "", ""},
    };
    for (const auto& c : cases) {
        const auto o = parseOptions(QStringList{"zt640"} + c.args);
        ASSERT_EQ(o.has_value(), c.accepted) << c.args.join(' ').toStdString();
        if (!o) continue;
        EXPECT_EQ(o->exportAdif.toStdString(), c.in) << c.args.join(' ').toStdString();
        EXPECT_EQ(o->adifOut.toStdString(), c.out) << c.args.join(' ').toStdString();
    }
}

TEST(AdifCommandLine, ProgramExportsWithoutADisplayInItsWorkdir) {
    const QString bin = QString::fromLocal8Bit(qgetenv("ZT640_BIN"));
    if (bin.isEmpty()) GTEST_SKIP() << "ZT640_BIN is not set (run through ctest)";
    QTemporaryDir dir;
    // The logbooks and the settings with the station's call sign are in the directory
    // --workdir names, not where the program is started.
    ASSERT_TRUE(QDir(dir.path()).mkdir("station"));
    const auto write = [&](const char* name, const Bytes& b) {
        QFile f(dir.filePath(QString("station/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(b.data()), static_cast<qint64>(b.size()));
    };
    write("zlog2612.DAT", logbookBytes(60, 3, 3));
    write("zlog2613.DAT", logbookBytes(60, 4, 3));
    {
        auto s = std::make_unique<RadioState>();
        auto g = std::make_unique<AppGlobals>();
        std::strcpy(s->call_sign, "DL1ABC");
        write("ZT640.CFG", encodeMainConfig(*s, *g));
    }
    const auto run = [&](const QStringList& args) {
        auto p = std::make_unique<QProcess>();
        p->setWorkingDirectory(dir.path());
        // No display at all: a window, or a GUI application object, would end the program.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        p->setProcessEnvironment(env);
        p->start(bin, QStringList{"--workdir", "station"} + args);
        EXPECT_TRUE(p->waitForFinished(10000));
        return p;
    };

    auto ok = run({"--export-adif", "zlog2612.DAT"});
    EXPECT_EQ(ok->exitCode(), 0) << ok->readAllStandardError().toStdString();
    EXPECT_EQ(ok->readAllStandardOutput().toStdString(), "3 contacts written to zlog2612.adi\n");
    QFile out(dir.filePath("station/zlog2612.adi"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const auto f = parseAdif(out.readAll().toStdString());
    ASSERT_TRUE(f);
    ASSERT_EQ(f->records.size(), 3u);
    EXPECT_EQ(f->records[2].at("STATION_CALLSIGN"), "DL1ABC");

    auto bad = run({"--export-adif", "zlog2613.DAT", "other.adi"});
    EXPECT_EQ(bad->exitCode(), 1);
    EXPECT_TRUE(bad->readAllStandardOutput().isEmpty());
    EXPECT_TRUE(bad->readAllStandardError().contains("zlog2613.DAT"));
    EXPECT_FALSE(QFile::exists(dir.filePath("station/other.adi")));

    auto usage = run({"--export-adif"});
    EXPECT_EQ(usage->exitCode(), 2);
    EXPECT_TRUE(usage->readAllStandardError().contains("--export-adif"));
}

TEST_F(AdifExport, MenuCommandExportsTheChosenLogbookBesideIt) {
    writeFile("zlog2601.DAT", logbookBytes(60, 2, 2));
    writeFile("zlog2602.DAT", logbookBytes(60, 1, 1));
    writeFile("zlog2603.DAT", logbookBytes(60, 9, 1));
    DFrame& d = panel();
    std::strcpy(g.logB, "ZLOG2602.DAT");  // book B, in the case the logbook program listed it
    g.logABC_select = 2;
    std::strcpy(d.call_sign, "G4XYZ");
    const std::vector<std::string> listed = {"zlog2601.DAT", "zlog2602.DAT", "zlog2603.DAT"};

    const auto pick = [](int selection, const char* typed = "") {
        return [=](LogbookNameStruct& c) {
            c.selection = selection;
            if (*typed) std::snprintf(c.text, sizeof c.text, "%s", typed);
            return true;
        };
    };
    const struct {
        const char* what;
        std::function<bool(LogbookNameStruct&)> answer;
        bool told;            // a message follows the chooser
        const char* message;  // its text; nullptr: the reason the logbook was refused
        const char* written;  // the file that appears, with `records` contacts
        std::size_t records;
    } cases[] = {
        {"the current logbook as offered", pick(1), true, "1 contact written to zlog2602.adi.",
         "zlog2602.adi", 1},
        {"another one from the list", pick(0), true, "2 contacts written to zlog2601.adi.", "zlog2601.adi",
         2},
        {"a listed one typed in another case", pick(-1, "ZLOG2601.dat"), true,
         "2 contacts written to zlog2601.adi.", "zlog2601.adi", 2},
        {"a path typed in", pick(-1, "../zlog2601.DAT"), true, "There is no logbook named ../zlog2601.DAT.",
         nullptr, 0},
        {"a damaged logbook", pick(2), true, nullptr, nullptr, 0},
        {"cancel", [](LogbookNameStruct&) { return false; }, false, nullptr, nullptr, 0},
    };
    for (const auto& c : cases) {
        pf.dlg.shown.clear();
        pf.dlg.logbookNameShown.clear();
        pf.dlg.logbookNameAnswers = {c.answer};
        d.CmSpExportAdif();

        ASSERT_EQ(pf.dlg.logbookNameShown.size(), 1u) << c.what;
        EXPECT_EQ(pf.dlg.logbookNameShown[0].names, listed) << c.what;
        EXPECT_EQ(pf.dlg.logbookNameShown[0].selection, 1) << c.what << ": the current logbook is offered";
        ASSERT_EQ(pf.dlg.shown.size(), c.told ? 1u : 0u) << c.what;
        if (c.told) {
            EXPECT_EQ(pf.dlg.shown[0].caption, d.title()) << c.what;
            EXPECT_EQ(pf.dlg.shown[0].buttons, Buttons::OkCancel) << c.what;
            if (c.message) {
                EXPECT_EQ(pf.dlg.shown[0].text, c.message) << c.what;
            } else {
                EXPECT_NE(pf.dlg.shown[0].text.find("zlog2603.DAT"), std::string::npos)
                    << pf.dlg.shown[0].text;
            }
        }
        std::vector<std::string> adi;
        for (const QString& n : QDir().entryList({"*.adi"}, QDir::Files)) adi.push_back(n.toStdString());
        EXPECT_EQ(adi, c.written ? std::vector<std::string>{c.written} : std::vector<std::string>{})
            << c.what;
        if (c.written) {
            const auto f = parsedFile(c.written);
            ASSERT_TRUE(f) << c.what;
            EXPECT_EQ(f->records.size(), c.records) << c.what;
            EXPECT_EQ(f->records[0].at("STATION_CALLSIGN"), "G4XYZ") << c.what;
            ASSERT_TRUE(QFile::remove(c.written));
        }
    }
}

TEST_F(AdifExport, MenuCommandOffersTheConfiguredLogbookOrSaysThereIsNone) {
    DFrame& d = panel();
    d.CmSpExportAdif();
    EXPECT_TRUE(pf.dlg.logbookNameShown.empty());
    ASSERT_EQ(pf.dlg.texts(), std::vector<std::string>{"There is no logbook to export."});

    // No book of the entry window names a logbook: the one ZTLOG.CFG names is current.
    writeFile("zlog2601.DAT", logbookBytes(60, 0, 0));
    writeFile("zlog2602.DAT", logbookBytes(60, 0, 0));
    config("zlog2602");
    pf.dlg.shown.clear();
    pf.dlg.logbookNameAnswers = {[](LogbookNameStruct&) { return true; }};
    d.CmSpExportAdif();
    ASSERT_EQ(pf.dlg.logbookNameShown.size(), 1u);
    EXPECT_EQ(pf.dlg.logbookNameShown[0].selection, 1);
    EXPECT_STREQ(pf.dlg.logbookNameShown[0].text, "zlog2602.DAT");
    EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>{"0 contacts written to zlog2602.adi."});
    const auto f = parsedFile("zlog2602.adi");
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->records.empty());
    EXPECT_EQ(f->header.at("ADIF_VER"), "3.1.0");
}
