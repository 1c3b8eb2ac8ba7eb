#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/dframe.h"
#include "core/menu_table.h"
#include "support/panel_fixture.h"

namespace {

std::string withoutAmpersand(const QString& text) {
    return QString(text).remove('&').toStdString();
}

QChar accessLetter(const QString& text) {
    const int at = text.indexOf('&');
    return at >= 0 && at + 1 < text.size() ? text[at + 1].toLower() : QChar();
}

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (start <= path.size()) {
        const auto cut = path.find('>', start);
        parts.push_back(path.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    return parts;
}

QMenu* childPopup(const QList<QAction*>& actions, const std::string& name) {
    for (QAction* a : actions)
        if (a->menu() && withoutAmpersand(a->text()) == name) return a->menu();
    return nullptr;
}

// The popup at a path such as "CW>CW Keyer>Mode", found by the captions as the bar shows them.
QMenu* popupAt(QMenuBar* bar, const std::string& path) {
    QMenu* menu = nullptr;
    for (const std::string& name : splitPath(path)) {
        menu = childPopup(menu ? menu->actions() : bar->actions(), name);
        if (!menu) return nullptr;
    }
    return menu;
}

struct Shown {
    std::string path, text;
    int id;
    bool checkable;
    bool operator==(const Shown&) const = default;
};

// Every command item under a menu, depth first, as the operator meets them.
void walk(const QList<QAction*>& actions, const std::string& path, std::vector<Shown>& out) {
    for (QAction* a : actions) {
        if (QMenu* sub = a->menu()) {
            const std::string name = withoutAmpersand(a->text());
            walk(sub->actions(), path.empty() ? name : path + ">" + name, out);
        } else {
            out.push_back({path, a->text().toStdString(), a->data().toInt(), a->isCheckable()});
        }
    }
}

void PrintTo(const Shown& s, std::ostream* os) {
    *os << s.id << " " << s.path << " " << s.text;
}

}  // namespace

TEST(MenuTable, HoldsEveryItemOnceInMenuOrder) {
    ASSERT_EQ(kMainMenuCount, 165 + 3);  // the radio's own and: ADIF export, network rig control on and off
    std::set<std::pair<int, std::string>> seen;
    std::vector<std::string> tops;
    for (int i = 0; i < kMainMenuCount; ++i) {
        const MenuItem& m = kMainMenu[i];
        EXPECT_TRUE(seen.insert({m.id, m.path}).second) << m.id << " " << m.path;
        EXPECT_NE(std::strchr(m.text, '&'), nullptr) << m.id;
        EXPECT_EQ(std::string(m.handlerName).rfind("Cm", 0), 0u) << m.id;
        EXPECT_NE(m.handler, nullptr) << m.id;
        const std::string top = splitPath(m.path).front();
        if (tops.empty() || tops.back() != top) tops.push_back(top);
    }
    // Each top-level popup is one run of rows, and "&Quit!" closes the bar.
    const std::vector<std::string> expected = {"Filters", "Tx",       "Rx",      "Ant",  "CW",
                                               "Meters",  "Channels", "Special", "Help", ""};
    EXPECT_EQ(tops, expected);
    EXPECT_EQ(kMainMenu[kMainMenuCount - 1].id, 1000);

    std::vector<std::string> sidetone;
    for (int i = 0; i < kMainMenuCount; ++i)
        if (kMainMenu[i].id == 540) sidetone.push_back(kMainMenu[i].path);
    EXPECT_EQ(sidetone, (std::vector<std::string>{"Tx>Speech Monitor", "CW>CW Keyer"}));
}

TEST(MenuTable, RowsCarryTheirTextsAndHandlers) {
    const struct {
        int id;
        const char* path;
        const char* text;
        const char* handler;
        bool checkable;
    } rows[] = {
        {100, "Filters>BPF", "&1 3.5kHz", "CmFilBPF3p5kHz", true},
        {110, "Filters>BPF", "&b DAT Med", "CmFilBPFDATMed", true},
        {120, "Filters", "&IFShift", "CmFilIFShift", false},
        {142, "Filters>Notch Width", "&Narrow", "CmFilNotchNar", true},
        {200, "Tx", "Tx &Frequency...", "CmTxFreqB", false},
        {230, "Tx>Speech Processor", "O&ff", "CmTxSpecProcOff", true},
        {540, "Tx>Speech Monitor", "Side&tone", "CmSidetone", false},
        {298, "Tx>Tx BW", "&2 3.1kHz", "CmTxBW3p1kHz", true},
        {306, "Rx>Transverter", "O&n", "CmRxTvrOn", true},
        {318, "Rx>Bands", "&9 24000-30000kHz", "CmRxB10M", false},
        {350, "Rx>Squelch", "&Level Sensitive", "CmRxSquelchLev", true},
        {380, "Rx", "&RIT", "CmRxRIT", false},
        {400, "Ant", "&Retrieve and Display Impedance Data", "CmAntAIRet", false},
        {443, "Ant>Antenna Port Override", "Tx on port A, &Rx on port B", "CmAntPortHybrid", true},
        {451, "Ant>Clear Antenna Impedance Data", "Port &B", "CmAntPortBClr", false},
        {501, "CW>CW Keyer>QSK", "O&n", "CmCWKeyQSKOn", true},
        {540, "CW>CW Keyer", "Side&tone", "CmSidetone", false},
        {552, "CW>CW Keyer>Mode", "&Straight", "CmCWKeyModeST", true},
        {589, "CW>CW Tx Buffers", "Edit Buffer &9...", "CmCWBuf9", false},
        {590, "CW", "CW &Live Type", "CmCWLiveType", false},
        {602, "Meters>Receive", "&dBm", "CmMetRxDBm", true},
        {613, "Meters>Transmit>Right", "&VSWR", "CmMetTxVSWR", true},
        {711, "Channels>Save", "&Group...", "CmChanSavGrp", false},
        {741, "Channels>Scan", "&Band selection...", "CmChanScanBand", false},
        {750, "Channels>Squelch Hold", "O&ff", "CmChanSqHoldOff", true},
        {880, "Special", "Band &Sweep Display...", "CmSpBandSweep", false},
        {890, "Special>Built in test equip", "&Perform Frequency Reference Calibration...", "CmSpBITEFRCal",
         false},
        {872, "Special>Display Heat Sink Temp.", "&Celsius", "CmSpDspTmpCel", true},
        {855, "Special>Station Settings", "C&om Port Settings...", "CmSpComPort", false},
        {809, "Special>Station Settings>Interface To Other Logbooks", "O&n", "CmSpLogIOn", true},
        {815, "Special>Station Settings>Lock Radio Settings", "O&ff", "CmSpLockOff", true},
        {900, "Help>Shortcut Key Legend", "O&n", "CmHelpLegendOn", true},
        {902, "Help", "Fre&quency Tuning", "CmHelpFreq", false},
        {917, "Help", "Communication &Port", "CmHelpComPort", false},
        {1000, "", "&Quit!", "CmQuit", false},
    };
    for (const auto& r : rows) {
        const MenuItem* found = nullptr;
        for (int i = 0; i < kMainMenuCount; ++i)
            if (kMainMenu[i].id == r.id && std::strcmp(kMainMenu[i].path, r.path) == 0) found = &kMainMenu[i];
        ASSERT_NE(found, nullptr) << r.id << " " << r.path;
        EXPECT_STREQ(found->text, r.text) << r.id;
        EXPECT_STREQ(found->handlerName, r.handler) << r.id;
        EXPECT_EQ(found->checked != nullptr, r.checkable) << r.id;
    }
}

TEST(MenuTable, PopupCaptionsNameTheirPathAndKeepAccessLettersApart) {
    // Every popup a path passes through has a caption that reads as the path names it.
    std::map<std::string, std::vector<QString>> levels;  // the texts shown at each level
    std::set<std::pair<std::string, int>> counted;
    for (int i = 0; i < kMainMenuCount; ++i) {
        const MenuItem& m = kMainMenu[i];
        if (counted.insert({m.path, m.id}).second) levels[m.path].push_back(QString::fromUtf8(m.text));
        std::string prefix;
        for (const std::string& name : splitPath(m.path)) {
            if (name.empty()) break;
            const std::string parent = prefix;
            prefix = prefix.empty() ? name : prefix + ">" + name;
            const char* caption = popupCaption(prefix.c_str());
            ASSERT_NE(caption, nullptr) << prefix;
            EXPECT_EQ(withoutAmpersand(QString::fromUtf8(caption)), name) << prefix;
            EXPECT_EQ(QString::fromUtf8(caption).count('&'), 1) << prefix;
            if (counted.insert({prefix, -1}).second) levels[parent].push_back(QString::fromUtf8(caption));
        }
    }
    for (const auto& [level, texts] : levels) {
        std::map<QChar, QString> letters;
        for (const QString& t : texts) {
            const auto [it, fresh] = letters.emplace(accessLetter(t), t);
            EXPECT_TRUE(fresh) << "'" << level << "': " << t.toStdString() << " and "
                               << it->second.toStdString();
        }
    }
}

class MenuBar : public PanelFixture {
protected:
    QMenuBar* bar() {
        QMenuBar* b = panel().menuBar();
        if (!built) {
            b->clear();
            buildMainMenu(panel(), b);
            built = true;
        }
        return b;
    }
    QAction* item(const std::string& path, const std::string& text) {
        QMenu* menu = popupAt(bar(), path);
        if (!menu) return nullptr;
        for (QAction* a : menu->actions())
            if (!a->menu() && a->text().toStdString() == text) return a;
        return nullptr;
    }
    QAction* quitAction() {
        for (QAction* a : bar()->actions())
            if (!a->menu() && a->text() == QStringLiteral("&Quit!")) return a;
        return nullptr;
    }

private:
    bool built = false;
};

TEST_F(MenuBar, ShowsTheTableInOrder) {
    const QList<QAction*> top = bar()->actions();
    ASSERT_EQ(top.size(), 10);
    const char* names[] = {"Filters", "Tx", "Rx", "Ant", "CW", "Meters", "Channels", "Special", "Help"};
    for (int i = 0; i < 9; ++i) {
        ASSERT_NE(top[i]->menu(), nullptr) << i;
        EXPECT_EQ(withoutAmpersand(top[i]->text()), names[i]);
    }
    EXPECT_EQ(top[9]->menu(), nullptr);
    EXPECT_EQ(top[9]->text(), QStringLiteral("&Quit!"));

    std::vector<Shown> shown, expected;
    walk(top, "", shown);
    for (int i = 0; i < kMainMenuCount; ++i) {
        const MenuItem& m = kMainMenu[i];
        expected.push_back({m.path, m.text, m.id, m.checked != nullptr});
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(MenuBar, OpeningAMenuSetsEveryCheckMarkOfItsPopups) {
    using Setup = std::function<void(DFrame&, AppGlobals&)>;
    constexpr int kFactoryMeters = tx_meter::FwdPower | tx_meter::RefPower;
    constexpr int kAlcVswr = tx_meter::Alc | tx_meter::Swr;
    const struct {
        const char* what;
        Setup setup;
        const char* path;
        std::set<std::string> checked;  // the checkable items of the popup that carry a mark
    } cases[] = {
        {"syllabic squelch", [](DFrame& f, AppGlobals&) { f.squelch = 1; }, "Rx>Squelch", {"&Syllabic"}},
        {"level squelch", [](DFrame& f, AppGlobals&) { f.squelch = 0; }, "Rx>Squelch", {"&Level Sensitive"}},
        {"factory meters",
         [](DFrame& f, AppGlobals&) { f.meter_tx = kFactoryMeters; },
         "Meters>Transmit>Left",
         {"&Forward Power"}},
        {"factory meters",
         [](DFrame& f, AppGlobals&) { f.meter_tx = kFactoryMeters; },
         "Meters>Transmit>Right",
         {"&Reflected Power"}},
        {"alc and vswr",
         [](DFrame& f, AppGlobals&) { f.meter_tx = kAlcVswr; },
         "Meters>Transmit>Left",
         {"&ALC"}},
        {"alc and vswr",
         [](DFrame& f, AppGlobals&) { f.meter_tx = kAlcVswr; },
         "Meters>Transmit>Right",
         {"&VSWR"}},
        {"bpf 3", [](DFrame& f, AppGlobals&) { f.bpf = 3; }, "Filters>BPF", {"&3 2.4kHz"}},
        {"bpf 11", [](DFrame& f, AppGlobals&) { f.bpf = 11; }, "Filters>BPF", {"&b DAT Med"}},
        {"bpf out of range", [](DFrame& f, AppGlobals&) { f.bpf = 0; }, "Filters>BPF", {}},
        {"cw offset 600", [](DFrame& f, AppGlobals&) { f.cw_off = 600; }, "CW>CW Offsets", {"&600Hz"}},
        {"qsk on", [](DFrame& f, AppGlobals&) { f.cw_key_qsk = 1; }, "CW>CW Keyer>QSK", {"O&n"}},
        {"port table",
         [](DFrame& f, AppGlobals&) { f.ant_override = 4; },
         "Ant>Antenna Port Override",
         {"Use Antenna Port Bands &Table"}},
        {"hybrid ports",
         [](DFrame& f, AppGlobals&) { f.ant_override = 3; },
         "Ant>Antenna Port Override",
         {"Tx on port A, &Rx on port B"}},
        {"transverter on", [](DFrame&, AppGlobals& g) { g.trans_on_off = 1; }, "Rx>Transverter", {"O&n"}},
        {"temperature off",
         [](DFrame& f, AppGlobals&) { f.disp_temp = 0; },
         "Special>Display Heat Sink Temp.",
         {"&Off"}},
        {"demo on",
         [](DFrame& f, AppGlobals&) { f.demo = 1; },
         "Special>Station Settings>Demonstration Mode",
         {"O&n"}},
        {"unlocked",
         [](DFrame& f, AppGlobals&) { f.lockit = 0; },
         "Special>Station Settings>Lock Radio Settings",
         {"O&ff"}},
        {"locked",
         [](DFrame& f, AppGlobals&) { f.lockit = 1; },
         "Special>Station Settings>Lock Radio Settings",
         {"O&n"}},
        {"legend off",
         [](DFrame& f, AppGlobals&) { f.key_legend = 0; },
         "Help>Shortcut Key Legend",
         {"O&ff"}},
    };
    for (const auto& c : cases) {
        QMenu* popup = popupAt(bar(), c.path);
        ASSERT_NE(popup, nullptr) << c.path;
        // Marks start the wrong way round, so every one of them must be set.
        for (QAction* a : popup->actions())
            if (a->isCheckable()) a->setChecked(!c.checked.count(a->text().toStdString()));
        c.setup(panel(), g);
        // The check marks are refreshed as the top-level popup opens.
        QMenu* top = popupAt(bar(), splitPath(c.path).front());
        Q_EMIT top->aboutToShow();
        for (QAction* a : popup->actions()) {
            if (!a->isCheckable()) continue;
            const std::string text = a->text().toStdString();
            EXPECT_EQ(a->isChecked(), c.checked.count(text) == 1) << c.what << ": " << c.path << " " << text;
        }
    }
}

TEST_F(MenuBar, ItemsWithoutAConditionNeverCarryAMark) {
    QAction* sidetone = item("Tx>Speech Monitor", "Side&tone");
    QAction* compression = item("Tx>Speech Processor", "&Compression");
    ASSERT_NE(sidetone, nullptr);
    ASSERT_NE(compression, nullptr);
    panel().spec_proc = 1;
    Q_EMIT popupAt(bar(), "Tx")->aboutToShow();
    EXPECT_FALSE(sidetone->isCheckable());
    EXPECT_FALSE(sidetone->isChecked());
    EXPECT_FALSE(compression->isChecked());
    EXPECT_TRUE(item("Tx>Speech Processor", "O&n")->isChecked());
}

TEST_F(MenuBar, QuitClosesTheWindowWhileCommandsWithoutAnOperationDoNothing) {
    panel().show();
    ASSERT_TRUE(panel().isVisible());
    QAction* ifshift = item("Filters", "&IFShift");
    ASSERT_NE(ifshift, nullptr);
    ifshift->trigger();
    for (int id : {591, 801, 0, 999, 1001}) panel().command(id);
    EXPECT_TRUE(panel().isVisible());

    QAction* quit = quitAction();
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->data().toInt(), 1000);
    quit->trigger();
    EXPECT_FALSE(panel().isVisible());
}
