// Logging a contact: choosing the logbook through ZTLOG.CFG, appending in place, the refusals,
// the UTC stamp, and the nudges to the logbook program; switching the current logbook.
#include "logbook/logging.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <cstring>

#include "logbook/rules/log_record.h"
#include "logbook/rules/logbook_files.h"
#include "support/panel_fixture.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

int le16(const Bytes& b, std::size_t at) {
    return static_cast<std::int16_t>(b.at(at) | (b.at(at + 1) << 8));
}

class Logging : public PanelFixture {
protected:
    LogbookGlobals lb;

    void clock(int year, int month, int day, int hour, int minute) {
        pf.clk.today = {year, month, day, 0};
        pf.clk.hundredths = (hour * 3600LL + minute * 60) * 100;
    }
    // What the entry window hands over before it asks for command 801.
    DFrame& entered(const char* call = "W1AW") {
        DFrame& d = panel();
        std::strcpy(lb.log_data.contact, call);
        std::strcpy(lb.log_data.qth, "Newington");
        lb.log_data.rst_s = 599;
        lb.log_update = 0;
        return d;
    }
    // A logbook holding `count` records, each a different callsign.
    void logbook(const std::string& name, int count, int recordsInFile = -1) {
        if (recordsInFile < 0) recordsInFile = count;
        const auto head = encodeLogbookHeader({60, count});
        Bytes b(head.begin(), head.end());
        for (int i = 0; i < recordsInFile; ++i) {
            LOG_DATA r;
            std::snprintf(r.contact, sizeof r.contact, "K%d", i % 1000);
            const auto e = encodeLogRecord(r);
            b.insert(b.end(), e.begin(), e.end());
        }
        writeFile(name, b);
    }
    void config(const char* stem) {
        auto c = newLogConfig(2026);
        std::memcpy(c.data(), stem, 8);
        writeFile("ZTLOG.CFG", Bytes(c.begin(), c.end()));
    }
    LOG_DATA recordAt(const std::string& name, int index) {
        const Bytes b = readFile(name);
        return decodeLogRecord(std::span(b).subspan(4 + 60 * index, 60));
    }
    std::vector<std::string> texts() const { return pf.dlg.texts(); }
};
}  // namespace

TEST_F(Logging, FirstContactOnAFreshInstallationCreatesBothFiles) {
    clock(1998, 3, 5, 9, 5);
    DFrame& d = entered();
    d.freq_a = 14200000;
    d.mode = USB;
    d.pwr_out = 100;
    EXPECT_EQ(logContact(d, lb), 1);

    const auto cfg = newLogConfig(1998);
    EXPECT_EQ(readFile("ZTLOG.CFG"), Bytes(cfg.begin(), cfg.end()));
    const Bytes book = readFile("zlog9801.DAT");
    ASSERT_EQ(book.size(), 64u);
    EXPECT_EQ(le16(book, 0), 60);
    EXPECT_EQ(le16(book, 2), 1);
    const LOG_DATA r = recordAt("zlog9801.DAT", 0);
    EXPECT_EQ(r.mon_day, 3 * 256 + 5);
    EXPECT_EQ(r.year, 98);
    EXPECT_EQ(r.utc, 905);
    EXPECT_EQ(r.mode_pwr, 4 * 256 + 100);
    EXPECT_EQ(r.freq_a, 14200000.0f);
    EXPECT_STREQ(r.contact, "W1AW");
    EXPECT_STREQ(r.qth, "Newington");
    EXPECT_EQ(r.rst_s, 599);
    EXPECT_EQ(lb.log_update, 0);
    EXPECT_TRUE(texts().empty());
    EXPECT_TRUE(pf.desk.started.empty()) << "no ./ztlog in the working directory";
}

TEST_F(Logging, StampIsInUtcWithTheDateCarried) {
    const struct {
        int y, mo, da, h, mi, utc_hr, utc_min;
        int mon_day, year, utc;
    } cases[] = {
        {1998, 12, 31, 23, 30, 2, 0, 1 * 256 + 1, 99, 130},   // into the next day and year
        {1998, 3, 1, 2, 0, -5, -30, 2 * 256 + 28, 98, 2030},  // back into February
    };
    for (const auto& c : cases) {
        clock(c.y, c.mo, c.da, c.h, c.mi);
        DFrame& d = entered();
        d.utc_hr = c.utc_hr;
        d.utc_min = c.utc_min;
        d.utc_flag = 0;  // the display shows local time: the stamp is UTC regardless
        ASSERT_EQ(logContact(d, lb), 1);
        EXPECT_EQ(lb.log_data.mon_day, c.mon_day) << c.h;
        EXPECT_EQ(lb.log_data.year, c.year) << c.h;
        EXPECT_EQ(lb.log_data.utc, c.utc) << c.h;
    }
}

TEST_F(Logging, RecordsAreAppendedInOrder) {
    clock(2026, 6, 1, 12, 0);
    DFrame& d = entered("W1AW");
    ASSERT_EQ(logContact(d, lb), 1);
    entered("DL1ABC");
    d.freq_a = 28000001;
    ASSERT_EQ(logContact(d, lb), 1);
    const Bytes book = readFile("zlog2601.DAT");
    EXPECT_EQ(book.size(), 4u + 2 * 60);
    EXPECT_EQ(le16(book, 2), 2);
    EXPECT_STREQ(recordAt("zlog2601.DAT", 0).contact, "W1AW");
    EXPECT_STREQ(recordAt("zlog2601.DAT", 1).contact, "DL1ABC");
    EXPECT_EQ(recordAt("zlog2601.DAT", 1).freq_a, 28000000.0f);
}

TEST_F(Logging, FiveHundredthAcceptedFiveHundredFirstRefused) {
    config("zlog2601");
    logbook("zlog2601.DAT", 499);
    DFrame& d = entered("N500");
    ASSERT_EQ(logContact(d, lb), 1);
    const Bytes full = readFile("zlog2601.DAT");
    EXPECT_EQ(full.size(), 4u + 500 * 60);
    EXPECT_EQ(le16(full, 2), 500);
    EXPECT_STREQ(recordAt("zlog2601.DAT", 499).contact, "N500");
    EXPECT_STREQ(recordAt("zlog2601.DAT", 498).contact, "K498") << "existing records are not touched";

    entered("N501");
    EXPECT_EQ(logContact(d, lb), 0);
    EXPECT_EQ(texts(), std::vector<std::string>{"Current logbook is full.\nPlease open a new logbook."});
    EXPECT_EQ(pf.dlg.shown.back().caption, d.title());
    EXPECT_EQ(lb.log_update, 1) << "the entry can be logged again";
    EXPECT_EQ(readFile("zlog2601.DAT"), full);
}

TEST_F(Logging, UnreadableCountLeavesTheFileAsItWas) {
    const struct {
        const char* why;
        Bytes file;
    } cases[] = {
        {"negative count", {60, 0, 0xFF, 0xFF}},
        {"count above 500", {60, 0, 0xF5, 0x01}},
        {"no head", {60, 0, 1}},
    };
    config("zlog2601");
    for (const auto& c : cases) {
        writeFile("zlog2601.DAT", c.file);
        pf.dlg.shown.clear();
        DFrame& d = entered();
        EXPECT_EQ(logContact(d, lb), 0) << c.why;
        EXPECT_EQ(texts(), std::vector<std::string>{"Unable to read logbook.\nPlease open a new logbook."})
            << c.why;
        EXPECT_EQ(lb.log_update, 1) << c.why;
        EXPECT_EQ(readFile("zlog2601.DAT"), c.file) << c.why;
    }
}

TEST_F(Logging, LogbookThatDoesNotOpen) {
    config("zlog2601");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(path("zlog2601.DAT"))));
    DFrame& d = entered();
    EXPECT_EQ(logContact(d, lb), 0);
    EXPECT_EQ(texts(), std::vector<std::string>{"Unable to open logbook."});
    EXPECT_EQ(lb.log_update, 1);
}

TEST_F(Logging, NameThatWouldLeaveTheWorkingDirectoryIsRefused) {
    config("zlog2601");
    std::strcpy(lb.log_name, "../zlogx.DAT");
    DFrame& d = entered();
    EXPECT_EQ(logContact(d, lb), 0);
    EXPECT_EQ(texts(), std::vector<std::string>{"Unable to open logbook."});
    EXPECT_FALSE(QFile::exists(QDir(QString::fromStdString(path(".."))).filePath("zlogx.DAT")));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(readFile("ZTLOG.CFG").data()), 8), "zlog2601");
}

TEST_F(Logging, ConfigurationThatNeitherOpensNorCreatesIsToldAndTheEntryStaysUnlogged) {
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(path("ZTLOG.CFG"))));
    clock(2026, 6, 1, 12, 0);
    DFrame& d = entered();
    for (int attempt = 0; attempt < 2; ++attempt) {  // the next LOG tries again, and is told again
        EXPECT_EQ(logContact(d, lb), 0);
        ASSERT_EQ(texts().size(), attempt + 1u);
        EXPECT_EQ(texts().back(), "Unable to open ./ZTLOG.CFG.\nIs a directory.");
        EXPECT_EQ(lb.log_update, 1);
    }
    EXPECT_FALSE(fileExists("zlog2601.DAT"));
}

TEST_F(Logging, ChosenLogbookIsRecordedForAnAbsentLogbookProgram) {
    config("zlog2601");
    auto before = readFile("ZTLOG.CFG");
    before[10] = 99;  // a setting of the logbook program: must survive
    writeFile("ZTLOG.CFG", before);
    std::strcpy(lb.log_name, "zlogtest.DAT");
    DFrame& d = entered();
    ASSERT_EQ(logContact(d, lb), 1);
    Bytes expected = before;
    std::memcpy(expected.data(), "zlogtest", 8);
    EXPECT_EQ(readFile("ZTLOG.CFG"), expected);
    EXPECT_EQ(le16(readFile("zlogtest.DAT"), 2), 1);
    EXPECT_FALSE(fileExists("zlog2601.DAT"));
}

TEST_F(Logging, RunningLogbookProgramIsNudgedNotStartedAndKeepsItsChoice) {
    config("zlog2601");
    const Bytes before = readFile("ZTLOG.CFG");
    writeFile("ztlog", {'#', '!'});
    pf.desk.running.push_back(kLogbookProgramCaption);
    std::strcpy(lb.log_name, "zlogtest.DAT");
    DFrame& d = entered();
    ASSERT_EQ(logContact(d, lb), 1);
    EXPECT_EQ(readFile("ZTLOG.CFG"), before) << "the running program keeps the current name";
    EXPECT_TRUE(pf.desk.started.empty());
    const std::vector<std::pair<std::string, int>> keys = {{kLogbookProgramCaption, 82},
                                                           {kLogbookProgramCaption, 35}};
    EXPECT_EQ(pf.desk.keys, keys);
}

TEST_F(Logging, AbsentLogbookProgramIsStartedWhenItIsThere) {
    config("zlog2601");
    DFrame& d = entered();
    ASSERT_EQ(logContact(d, lb), 1);
    EXPECT_TRUE(pf.desk.started.empty());
    writeFile("ztlog", {'#', '!'});
    entered("K2");
    ASSERT_EQ(logContact(d, lb), 1);
    EXPECT_EQ(pf.desk.started, std::vector<std::string>{"./ztlog"});
}

TEST_F(Logging, ExistingLogbookIsFoundWhateverItsCase) {
    config("zlog2601");
    logbook("ZLOG2601.DAT", 1);
    DFrame& d = entered();
    ASSERT_EQ(logContact(d, lb), 1);
    EXPECT_EQ(le16(readFile("ZLOG2601.DAT"), 2), 2);
    EXPECT_FALSE(fileExists("zlog2601.DAT")) << "no second spelling of the same logbook";
}

TEST_F(Logging, CountNotTheFileLengthSaysWhereTheNextRecordGoes) {
    // A record beyond the count, left by a write whose count never followed.
    config("zlog2601");
    logbook("zlog2601.DAT", 1, 2);
    DFrame& d = entered("N2");
    ASSERT_EQ(logContact(d, lb), 1);
    EXPECT_EQ(readFile("zlog2601.DAT").size(), 4u + 2 * 60);
    EXPECT_EQ(le16(readFile("zlog2601.DAT"), 2), 2);
    EXPECT_STREQ(recordAt("zlog2601.DAT", 1).contact, "N2");
}

TEST_F(Logging, CreatedFilesFollowTheUmask) {
    clock(2026, 6, 1, 12, 0);
    DFrame& d = entered();
    const mode_t old = ::umask(027);
    const int r = logContact(d, lb);
    ::umask(old);
    ASSERT_EQ(r, 1);
    for (const char* name : {"ZTLOG.CFG", "zlog2601.DAT"}) {
        struct stat st {};
        ASSERT_EQ(::stat(path(name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 0777, 0640u) << name;
    }
}

TEST_F(Logging, SwitchingTheLogbook) {
    config("zlog2601");
    auto before = readFile("ZTLOG.CFG");
    changeLogbook(pf.desk, "zlog2602.DAT");
    Bytes expected = before;
    std::memcpy(expected.data(), "zlog2602", 8);
    EXPECT_EQ(readFile("ZTLOG.CFG"), expected);
    EXPECT_TRUE(pf.desk.commands.empty()) << "no logbook program to tell";

    pf.desk.running.push_back(kLogbookProgramCaption);
    logbook("ZLOGABCD.DAT", 0);
    changeLogbook(pf.desk, "zlogabcd.DAT");
    std::memcpy(expected.data(), "ZLOGABCD", 8);
    EXPECT_EQ(readFile("ZTLOG.CFG"), expected) << "named as the file on disk is spelled";
    const std::vector<std::pair<std::string, int>> commands = {{kLogbookProgramCaption, 160}};
    EXPECT_EQ(pf.desk.commands, commands);

    changeLogbook(pf.desk, "");
    changeLogbook(pf.desk, "zlog1.DAT");
    EXPECT_EQ(readFile("ZTLOG.CFG"), expected) << "a name not of 12 characters changes nothing";
    EXPECT_EQ(pf.desk.commands.size(), 1u);
}

TEST_F(Logging, SwitchingWithoutAConfigurationCreatesNone) {
    pf.desk.running.push_back(kLogbookProgramCaption);
    changeLogbook(pf.desk, "zlog2602.DAT");
    EXPECT_FALSE(fileExists("ZTLOG.CFG"));
    EXPECT_TRUE(pf.desk.commands.empty());
}

TEST_F(Logging, ListingFindsLogbookFilesOnly) {
    panel();
    logbook("zlog9801.DAT", 0);
    logbook("ZLOG9801.DAT", 0);
    logbook("ZLOGA001.dat", 0);
    logbook("zlog12.DAT", 0);
    writeFile("notes.txt", {1});
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(path("zlogdir1.DAT"))));
    EXPECT_EQ(findLogbooks(), (std::vector<std::string>{"ZLOG9801.DAT", "ZLOGA001.dat"}));
}
