// The datagrams a logged contact becomes for the operator's loggers, read back by a decoder
// written from WSJT-X's message table (big-endian QDataStream, schema 2) and by ADIF's rule of
// byte lengths, not from the encoder.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "logbook/logger_contact.h"
#include "support/wsjtx_decoder.h"

namespace {
using namespace wsjtx_decoder;

struct Case {
    const char* what;
    LOG_DATA r;
    const char* station;
    AdifLoggingInstant instant;
    Fields type5;  // beyond the header and the fields every case leaves empty
    Fields adif;
};

LOG_DATA contact(const char* call, int year, int month, int day, int utc, int mode, int pwr, int rst_s,
                 int snd_over, int rst_r, int rcv_over, const char* qth, const char* comment) {
    LOG_DATA r;
    r.mon_day = month * 256 + day;
    r.year = year % 100;
    r.utc = utc;
    r.mode_pwr = mode * 256 + pwr;
    r.rst_s = rst_s;
    r.snd_over = snd_over;
    r.rst_r = rst_r;
    r.rcv_over = rcv_over;
    std::snprintf(r.contact, sizeof r.contact, "%s", call);
    std::snprintf(r.qth, sizeof r.qth, "%s", qth);
    std::snprintf(r.comment, sizeof r.comment, "%s", comment);
    return r;
}

const Fields kEmptyInEveryCase = {{"DX grid", ""},           {"Name", ""},
                                  {"My grid", ""},           {"Exchange sent", ""},
                                  {"Exchange received", ""}, {"ADIF Propagation mode", ""},
                                  {"Satellite name", ""},    {"Satellite mode", ""}};

std::vector<Case> cases() {
    return {
        {"simplex USB, a report with +",
         contact("DL1ABCD", 2026, 6, 1, 1830, 4, 100, 59, 20, 57, 0, "Koeln", "first QSO"),
         "W1XYZ",
         {14'074'000, 0},
         {{"Date & Time Off", "2461193 66600000 spec 1"},
          {"Date & Time On", "2461193 66600000 spec 1"},
          {"DX call", "DL1ABCD"},
          {"Tx frequency (Hz)", "14074000"},
          {"Mode", "SSB"},
          {"Report sent", "59+20"},
          {"Report received", "57"},
          {"Tx power", "100"},
          {"Comments", "first QSO"},
          {"Operator call", "W1XYZ"},
          {"My call", "W1XYZ"},
          {"Freq RX", ""}},
         {{"STATION_CALLSIGN", "W1XYZ"},
          {"OPERATOR", "W1XYZ"},
          {"CALL", "DL1ABCD"},
          {"QSO_DATE", "20260601"},
          {"TIME_ON", "1830"},
          {"QSO_DATE_OFF", "20260601"},
          {"TIME_OFF", "1830"},
          {"FREQ", "14.074000"},
          {"BAND", "20m"},
          {"MODE", "SSB"},
          {"SUBMODE", "USB"},
          {"RST_SENT", "59+20"},
          {"RST_RCVD", "57"},
          {"TX_PWR", "100"},
          {"QTH", "Koeln"},
          {"COMMENT", "first QSO"}}},
        {"split CW: transmit frequency, and the receive one as FREQ_RX",
         contact("W1AW", 2026, 1, 5, 703, 2, 5, 599, 0, 579, 0, "Newington", ""),
         "W1XYZ",
         {14'025'000, 14'023'500},
         {{"Date & Time Off", "2461046 25380000 spec 1"},
          {"Date & Time On", "2461046 25380000 spec 1"},
          {"DX call", "W1AW"},
          {"Tx frequency (Hz)", "14025000"},
          {"Mode", "CW"},
          {"Report sent", "599"},
          {"Report received", "579"},
          {"Tx power", "5"},
          {"Comments", ""},
          {"Operator call", "W1XYZ"},
          {"My call", "W1XYZ"},
          {"Freq RX", "14.023500"}},
         {{"STATION_CALLSIGN", "W1XYZ"},
          {"OPERATOR", "W1XYZ"},
          {"CALL", "W1AW"},
          {"QSO_DATE", "20260105"},
          {"TIME_ON", "0703"},
          {"QSO_DATE_OFF", "20260105"},
          {"TIME_OFF", "0703"},
          {"FREQ", "14.025000"},
          {"BAND", "20m"},
          {"FREQ_RX", "14.023500"},
          {"BAND_RX", "20m"},
          {"MODE", "CW"},
          {"RST_SENT", "599"},
          {"RST_RCVD", "579"},
          {"TX_PWR", "5"},
          {"QTH", "Newington"}}},
        {"split FM across the 10 m repeater shift, reports only after +; the exact hertz the file's "
         "float would round",
         contact("VK2AB", 2026, 6, 1, 1831, 3, 1, 0, 10, 5, 9, "Sydney", "tnx"),
         "W1XYZ",
         {29'520'001, 29'620'001},
         {{"Date & Time Off", "2461193 66660000 spec 1"},
          {"Date & Time On", "2461193 66660000 spec 1"},
          {"DX call", "VK2AB"},
          {"Tx frequency (Hz)", "29520001"},
          {"Mode", "FM"},
          {"Report sent", "+10"},
          {"Report received", "5+9"},
          {"Tx power", "1"},
          {"Comments", "tnx"},
          {"Operator call", "W1XYZ"},
          {"My call", "W1XYZ"},
          {"Freq RX", "29.620001"}},
         {{"STATION_CALLSIGN", "W1XYZ"},
          {"OPERATOR", "W1XYZ"},
          {"CALL", "VK2AB"},
          {"QSO_DATE", "20260601"},
          {"TIME_ON", "1831"},
          {"QSO_DATE_OFF", "20260601"},
          {"TIME_OFF", "1831"},
          {"FREQ", "29.520001"},
          {"BAND", "10m"},
          {"FREQ_RX", "29.620001"},
          {"BAND_RX", "10m"},
          {"MODE", "FM"},
          {"RST_SENT", "+10"},
          {"RST_RCVD", "5+9"},
          {"TX_PWR", "1"},
          {"QTH", "Sydney"},
          {"COMMENT", "tnx"}}},
        {"LSB, no reports, empty QTH, a Latin-1 comment with tag characters, the factory call sign",
         contact("G4XYZ", 2000, 2, 29, 0, 5, 50, 0, 0, 0, 0, "", "caf\xe9 <EOR> \xb0"),
         "",
         {7'150'000, 0},
         {{"Date & Time Off", "2451604 0 spec 1"},
          {"Date & Time On", "2451604 0 spec 1"},
          {"DX call", "G4XYZ"},
          {"Tx frequency (Hz)", "7150000"},
          {"Mode", "SSB"},
          {"Report sent", ""},
          {"Report received", ""},
          {"Tx power", "50"},
          {"Comments", "caf\xc3\xa9 (EOR) \xc2\xb0"},
          {"Operator call", ""},
          {"My call", ""},
          {"Freq RX", ""}},
         {{"CALL", "G4XYZ"},
          {"QSO_DATE", "20000229"},
          {"TIME_ON", "0000"},
          {"QSO_DATE_OFF", "20000229"},
          {"TIME_OFF", "0000"},
          {"FREQ", "7.150000"},
          {"BAND", "40m"},
          {"MODE", "SSB"},
          {"SUBMODE", "LSB"},
          {"TX_PWR", "50"},
          {"COMMENT", "caf\xc3\xa9 (EOR) \xc2\xb0"}}},
        {"AM outside the amateur bands, the last minute of a century's year",
         contact("JA1ZZ", 1999, 12, 31, 2359, 1, 25, 33, 0, 44, 0, "Tokyo", ""),
         "JA1YAA",
         {1'000'000, 0},
         {{"Date & Time Off", "2451544 86340000 spec 1"},
          {"Date & Time On", "2451544 86340000 spec 1"},
          {"DX call", "JA1ZZ"},
          {"Tx frequency (Hz)", "1000000"},
          {"Mode", "AM"},
          {"Report sent", "33"},
          {"Report received", "44"},
          {"Tx power", "25"},
          {"Comments", ""},
          {"Operator call", "JA1YAA"},
          {"My call", "JA1YAA"},
          {"Freq RX", ""}},
         {{"STATION_CALLSIGN", "JA1YAA"},
          {"OPERATOR", "JA1YAA"},
          {"CALL", "JA1ZZ"},
          {"QSO_DATE", "19991231"},
          {"TIME_ON", "2359"},
          {"QSO_DATE_OFF", "19991231"},
          {"TIME_OFF", "2359"},
          {"FREQ", "1.000000"},
          {"MODE", "AM"},
          {"RST_SENT", "33"},
          {"RST_RCVD", "44"},
          {"TX_PWR", "25"},
          {"QTH", "Tokyo"}}},
    };
}

Fields header(int type) {
    return {{"magic", std::to_string(0xadbccbdaU)},
            {"schema", "2"},
            {"type", std::to_string(type)},
            {"Id", "zt640"}};
}
}  // namespace

TEST(LoggerMessages, QsoLoggedCarriesEveryFieldOfTheContact) {
    for (const Case& c : cases()) {
        const LoggerDatagrams m = loggerDatagrams(c.r, c.station, c.instant);
        Fields expected = header(5);
        expected.insert(kEmptyInEveryCase.begin(), kEmptyInEveryCase.end());
        expected.insert(c.type5.begin(), c.type5.end());
        EXPECT_EQ(decode(m.qso_logged), expected) << c.what;
    }
}

TEST(LoggerMessages, LoggedAdifIsAOneRecordFileAndTheBareDatagramItsRecord) {
    for (const Case& c : cases()) {
        const LoggerDatagrams m = loggerDatagrams(c.r, c.station, c.instant);
        Fields f = decode(m.logged_adif);
        const std::string text = f["ADIF text"];
        f.erase("ADIF text");
        EXPECT_EQ(f, header(12)) << c.what;

        const auto file = parseAdif(text);
        ASSERT_TRUE(file) << c.what << "\n" << text;
        EXPECT_TRUE(file->header) << c.what << ": a file that starts with a tag has no header\n" << text;
        ASSERT_EQ(file->records.size(), 1u) << c.what;
        EXPECT_EQ(file->records[0], c.adif) << c.what;

        // N1MM's form: no header, nothing after <EOR>, the same record.
        EXPECT_EQ(m.adif.substr(0, 1), "<") << c.what;
        EXPECT_TRUE(m.adif.ends_with("<EOR>")) << c.what << ": " << m.adif;
        const auto bare = parseAdif(m.adif);
        ASSERT_TRUE(bare) << m.adif;
        ASSERT_EQ(bare->records.size(), 1u);
        EXPECT_EQ(bare->records[0], c.adif) << c.what;
    }
}

TEST(LoggerMessages, ExportKeepsItsRecordWhileTheLiveOneAddsWhatOnlyTheInstantKnows) {
    // One builder: the same contact gives the export's fields plus the live ones.
    const Case c = cases()[1];
    const auto exported = parseAdif("x<EOH>" + adifRecord(c.r, c.station));
    ASSERT_TRUE(exported);
    Fields live = c.adif;
    for (const char* only : {"OPERATOR", "QSO_DATE_OFF", "TIME_OFF", "FREQ", "BAND", "FREQ_RX", "BAND_RX"})
        live.erase(only);
    Fields old = exported->records.at(0);
    old.erase("FREQ");  // the record's frequency: 0 here, left out
    EXPECT_EQ(old, live);
}

TEST(LoggerMessages, HeartbeatNamesThePanelAndSchema2) {
    Fields expected = header(0);
    expected.insert({{"Maximum schema number", "2"}, {"version", "4.41"}, {"revision", ""}});
    EXPECT_EQ(decode(loggerHeartbeat()), expected);
}
