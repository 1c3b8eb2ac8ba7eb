// Loading and storing the configuration files through the main window, from start to exit.
#include <gtest/gtest.h>

#include <QDir>
#include <cstring>

#include "settings/rules/config_files.h"
#include "support/panel_fixture.h"

namespace {
class Defaults : public PanelFixture {
protected:
    // The window's own `data` (from its widget base) hides the snapshot rows.
    static auto& stored(DFrame& d) { return static_cast<RadioState&>(d).data; }
    // A setting, station and tables unlike the factory ones.
    static RadioState station() {
        RadioState s;
        s.freq_a = 7050000;
        s.freq_b = 7060000;
        s.mode = CW;
        s.vfo = vfo::Split;
        s.bpf = 7;
        s.cw_off = 600;
        s.rit = 300;
        s.pwr_out = 50;
        s.ctcss_tone = 9;
        std::strcpy(s.call_sign, "G3XYZ");
        s.com_port = 0;
        s.meter_rx = rx_meter::Dbm;
        memoryConfigFactory(s);
        s.chan[5] = {1, 14074000, 14074000, USB, 100, 10};
        std::strcpy(s.cw_buf[2], "TEST DE G3XYZ");
        for (int i = 0; i < kStoredFunctionKeys; ++i) {
            s.fdata[i][0] = s.fdata[i][1] = 3500000 + 1000 * i;
            for (int c = 0; c < kSettingColumns; ++c) s.data[i][c] = RadioSetting{}.*kColumns[c];
            s.data[i][9] = i;  // pwr_out
        }
        s.ant_port[4].port = 2;
        s.ref_cal_freq = 15000000;
        return s;
    }
    static AppGlobals globals() {
        AppGlobals g;
        g.trans_on_off = 1;
        g.trans_offset = 116000000;
        g.bs_freq_span = 200000;
        g.bs_res_band = 500;
        g.send_mode = 3;
        std::strcpy(g.logB, "ZLOG0002.DAT");
        g.logABC_select = 2;
        g.ant_imp[3] = {2, 7100000, 0.3f, -0.7f};
        return g;
    }
};
}  // namespace

TEST_F(Defaults, NoFilesGiveTheFactoryStateAndExitWritesAllThree) {
    DFrame& d = panel();
    EXPECT_EQ(d.freq_a, 14200000);
    EXPECT_EQ(d.mode, USB);
    EXPECT_EQ(d.bpf, 3);
    EXPECT_STREQ(d.call_sign, "CALLSIGN");
    EXPECT_EQ(d.com_port, 0);
    EXPECT_EQ(d.ref_cal_freq, 10000000);
    exitPanel();

    const auto main = readFile("ZT640.CFG"), mem = readFile("ZTMEM.CFG"), ram = readFile("ZTRAM.CFG");
    EXPECT_EQ(main.size(), 254u);
    EXPECT_EQ(mem.size(), 3802u);
    EXPECT_EQ(ram.size(), 900u);

    RadioState s;
    AppGlobals g;
    decodeMemoryConfig(mem, s);
    for (int i = 0; i < kStoredFunctionKeys; ++i) {
        EXPECT_EQ(s.fdata[i][0], 14200000) << i;
        EXPECT_EQ(s.fdata[i][1], 14200000) << i;
        for (int c = 0; c < kSettingColumns; ++c)
            EXPECT_EQ(s.data[i][c], RadioSetting{}.*kColumns[c]) << i << "/" << c;
    }
    decodeRamConfig(ram, s, g);
    EXPECT_EQ(s.ref_cal_freq, 10000000);
    EXPECT_EQ(g.ant_imp[63].port, 1);
}

TEST_F(Defaults, WithoutTheMemoryFileTheFunctionKeysTakeTheSettingRead) {
    const RadioState src = station();
    writeFile("ZT640.CFG", encodeMainConfig(src, globals()));
    DFrame& d = panel();
    for (int i = 0; i < kStoredFunctionKeys; ++i) {
        EXPECT_EQ(d.fdata[i][0], 7050000) << i;
        EXPECT_EQ(d.fdata[i][1], 7060000) << i;
        for (int c = 0; c < kSettingColumns; ++c)
            EXPECT_EQ(stored(d)[i][c], src.*kColumns[c]) << i << "/" << c;
    }
    EXPECT_EQ(d.bands[1].freq_a, 3000000) << "the other tables are the factory ones";
    EXPECT_EQ(d.chan[5].freq_b, 30000);
    EXPECT_EQ(d.globals().trans_offset, 116000000);
    EXPECT_EQ(d.globals().logABC_select, 2);
}

TEST_F(Defaults, AntennaPortFromTheTableOrPortA) {
    const struct {
        i32 freq;
        int antenna;
    } cases[] = {{13000000, 2}, {35000000, 1}, {1000000, 1}};
    for (const auto& c : cases) {
        RadioState s = station();
        s.freq_a = s.freq_b = c.freq;
        s.vfo = vfo::Simplex;
        for (ANT_PORT& p : s.ant_port) p.port = 2;
        writeFile("ZT640.CFG", encodeMainConfig(s, globals()));
        writeFile("ZTMEM.CFG", encodeMemoryConfig(s));
        EXPECT_EQ(panel().antenna, c.antenna) << c.freq;
        EXPECT_EQ(g.ai_ant, c.antenna) << c.freq;
        // The load itself makes the choice, not only the port lookup that follows it.
        panel().antenna = g.ai_ant = 0;
        panel().hist_cur = panel().hist_new = panel().hist_old = -1;
        EXPECT_EQ(panel().DefaultsRead(), 1);
        EXPECT_EQ(panel().antenna, c.antenna) << c.freq;
        EXPECT_EQ(g.ai_ant, c.antenna) << c.freq;
        exitPanel();
    }
}

TEST_F(Defaults, TheUndoRingStartsWithOneEntry) {
    writeFile("ZT640.CFG", encodeMainConfig(station(), globals()));
    DFrame& d = panel();
    EXPECT_EQ(d.hist_cur, 0);
    EXPECT_EQ(d.hist_new, 0);
    EXPECT_EQ(d.hist_old, 0);
    EXPECT_EQ(d.fhist[0][0], 7050000);
    EXPECT_EQ(d.fhist[0][1], 7060000);
    for (int c = 0; c < kSettingColumns; ++c) EXPECT_EQ(d.hist[0][c], d.*kColumns[c]) << c;
    EXPECT_EQ(d.hist[0][kSettingColumns], 3) << "frequency A active";
}

TEST_F(Defaults, FilesReadAtStartAreWrittenBackUnchanged) {
    const RadioState s = station();
    const AppGlobals gl = globals();
    const auto main = encodeMainConfig(s, gl), mem = encodeMemoryConfig(s), ram = encodeRamConfig(s, gl);
    writeFile("ZT640.CFG", main);
    writeFile("ZTMEM.CFG", mem);
    writeFile("ZTRAM.CFG", ram);
    panel();
    EXPECT_EQ(panel().chan[5].freq_a, 14074000);
    EXPECT_EQ(stored(panel())[15][9], 15);
    EXPECT_EQ(g.ant_imp[3].rho, 0.3f);
    exitPanel();
    EXPECT_EQ(readFile("ZT640.CFG"), main);
    EXPECT_EQ(readFile("ZTRAM.CFG"), ram);
    const auto memOut = readFile("ZTMEM.CFG");
    ASSERT_EQ(memOut.size(), mem.size());
    // The band memories (the first 90 bytes) take the current band at exit.
    EXPECT_TRUE(std::equal(memOut.begin() + 90, memOut.end(), mem.begin() + 90));
}

TEST_F(Defaults, AShortSettingsFileKeepsTheStartValuesBeyondItsEnd) {
    const auto main = encodeMainConfig(station(), globals());
    writeFile("ZT640.CFG", {main.begin(), main.begin() + 100});  // up to tx_bw
    DFrame& d = panel();
    EXPECT_EQ(d.freq_a, 7050000);
    EXPECT_EQ(d.cw_off, 600);
    EXPECT_EQ(d.scan_a, 14200000);
    EXPECT_STREQ(d.call_sign, "CALLSIGN");
    EXPECT_EQ(d.globals().bs_freq_span, 100000);
    EXPECT_EQ(d.globals().send_mode, 2);
}

TEST_F(Defaults, AFileThatCannotBeWrittenIsSkipped) {
    ASSERT_TRUE(QDir(QDir::currentPath()).mkdir("ZT640.CFG"));
    DFrame& d = panel();
    EXPECT_STREQ(d.call_sign, "CALLSIGN") << "a directory does not read as a settings file";
    testing::internal::CaptureStderr();
    EXPECT_EQ(d.DefaultsWrite(), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("ZT640.CFG"), std::string::npos) << err;
    EXPECT_EQ(readFile("ZTMEM.CFG").size(), 3802u);
    EXPECT_EQ(readFile("ZTRAM.CFG").size(), 900u);
    testing::internal::CaptureStderr();
    exitPanel();
    testing::internal::GetCapturedStderr();
}

TEST_F(Defaults, SnapshotOperationsOfTheWindow) {
    DFrame& d = panel();
    d.freq_a = 21300000;
    d.mode = LSB;
    d.SaveData(2);
    EXPECT_EQ(d.ResetData(17), 1);
    EXPECT_EQ(d.freq_a, 14200000);
    EXPECT_EQ(d.ResetData(2), 1);
    EXPECT_EQ(d.freq_a, 21300000);
    EXPECT_EQ(d.globals().cur_mode, LSB);
    EXPECT_EQ(d.ResetData(-1), 0);
    EXPECT_EQ(d.ResetData(19), 0);
    d.SaveHist();
    EXPECT_EQ(d.hist_cur, 1);
    EXPECT_EQ(d.fhist[1][0], 21300000);
}
