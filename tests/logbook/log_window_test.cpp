// The logbook entry window driven as the operator does: keys and clicks into its fields,
// LOG into a logbook file through the main window, the logbook buttons and chooser, and the
// callbook lookup behind "QRZ?".
#include "logbook/log_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cstring>
#include <fstream>

#include "logbook/rules/log_record.h"
#include "logbook/rules/logbook_files.h"
#include "panel/colours.h"
#include "support/panel_fixture.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kAlreadyLogged = "Data already logged, no entry made.";
constexpr const char* kNoLogbooks =
    "Currently no logbooks. Log an entry and a\nlogbook will automatically be created, or\n"
    "use the logbook program to create a logbook.";

class LogWin : public PanelFixture {
protected:
    TLogCallsign& open() {
        panel().CmSpLogContact();
        EXPECT_NE(g.LogCallsignPtr, nullptr);
        return *g.LogCallsignPtr;
    }
    TLogCallsign& win() { return *g.LogCallsignPtr; }

    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent e(QEvent::KeyPress, k, m, text);
        QCoreApplication::sendEvent(&win(), &e);
    }
    // Types text as a US keyboard sends it: Shift for capitals and '+'.
    void type(const std::string& s) {
        for (char c : s) {
            const QString t(QChar::fromLatin1(c));
            if (c >= 'a' && c <= 'z')
                key(Qt::Key_A + (c - 'a'), Qt::NoModifier, t);
            else if (c >= 'A' && c <= 'Z')
                key(Qt::Key_A + (c - 'A'), Qt::ShiftModifier, t);
            else if (c >= '0' && c <= '9')
                key(Qt::Key_0 + (c - '0'), Qt::NoModifier, t);
            else if (c == '+')
                key(Qt::Key_Plus, Qt::ShiftModifier, t);
            else if (c == ' ')
                key(Qt::Key_Space, Qt::NoModifier, t);
            else
                ADD_FAILURE() << "no key for " << c;
        }
    }
    void mouse(QEvent::Type type, QPoint at) {
        QMouseEvent e(type, QPointF(at), QPointF(win().mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&win(), &e);
    }
    void click(QPoint at) {
        mouse(QEvent::MouseButtonPress, at);
        mouse(QEvent::MouseButtonRelease, at);
    }
    void doubleClick(QPoint at) {
        click(at);
        mouse(QEvent::MouseButtonDblClick, at);
        mouse(QEvent::MouseButtonRelease, at);
    }
    static QPoint inside(const TLogCallsign::Rect& r) { return {r.left + 3, r.top + 3}; }
    QColor pixel(int x, int y) { return win().surface().pixelColor(x, y); }

    int records(const std::string& book) {
        const Bytes b = readFile(book);
        return b.size() < 4 ? -1 : static_cast<std::int16_t>(b[2] | (b[3] << 8));
    }
    LOG_DATA record(const std::string& book, int i) {
        const Bytes b = readFile(book);
        return decodeLogRecord(std::span(b).subspan(4 + 60 * static_cast<std::size_t>(i), 60));
    }
    void logConfig() {
        const auto c = newLogConfig(2026);
        writeFile("ZTLOG.CFG", Bytes(c.begin(), c.end()));
    }
    std::string configName() {
        const Bytes b = readFile("ZTLOG.CFG");
        return std::string(b.begin(), b.begin() + 8);
    }
};
}  // namespace

TEST_F(LogWin, OpensOnceWhereItWasAndNotDuringAScan) {
    panel().scan = 1;
    panel().CmSpLogContact();
    EXPECT_EQ(g.LogCallsignPtr, nullptr) << "a running scan keeps the window closed";
    panel().scan = 0;

    g.log_win_x = 210;
    g.log_win_y = 120;
    g.log_update = 0;
    TLogCallsign& w = open();
    EXPECT_EQ(w.windowTitle(), "LOG CALLSIGN");
    EXPECT_EQ(w.pos(), QPoint(210, 120));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.field, 1);
    EXPECT_EQ(g.log_update, -1);

    panel().CmSpLogContact();
    EXPECT_EQ(g.LogCallsignPtr, &w) << "the open window is brought forward, not made again";

    w.move(300, 200);
    w.EvKillFocus();
    EXPECT_EQ(g.log_win_x, 300);
    EXPECT_EQ(g.log_win_y, 200);

    w.close();
    EXPECT_EQ(g.LogCallsignPtr, nullptr);
    TLogCallsign& again = open();
    EXPECT_EQ(again.log.contact[0], '\0') << "a new window starts empty";
}

TEST_F(LogWin, TypingReplacesTheSelectedFieldThenAppends) {
    TLogCallsign& w = open();
    type("w1aw");
    key(Qt::Key_Tab);
    type("59+10");
    key(Qt::Key_Tab);
    type("5 9 9");
    EXPECT_STREQ(w.log.contact, "w1aw");
    EXPECT_STREQ(w.log.rsts, "59+10");
    EXPECT_STREQ(w.log.rstr, "5 9 9");
    EXPECT_EQ(g.log_update, 1);

    click(inside(w.contact));
    EXPECT_EQ(w.field, 1);
    type("k1");
    EXPECT_STREQ(w.log.contact, "k1") << "the first character replaced the old callsign";
    key(Qt::Key_Backspace);
    key(Qt::Key_Left);
    type("dl");
    EXPECT_STREQ(w.log.contact, "dl") << "Backspace and Left erase; what follows is appended";
    key(Qt::Key_Delete);
    key(Qt::Key_Right);
    key(Qt::Key_Home);
    EXPECT_STREQ(w.log.contact, "d");

    // Shift+Tab goes back and the selection wraps round through the two buttons.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(w.field, 7);
    type("x");
    EXPECT_STREQ(w.log.contact, "d") << "a button takes no text";
    key(Qt::Key_Tab);
    EXPECT_EQ(w.field, 1);
    type("g");
    EXPECT_STREQ(w.log.contact, "g") << "Tab starts the field afresh";
}

TEST_F(LogWin, TheEighthCallsignCharacterIsRefusedWithTheSound) {
    TLogCallsign& w = open();
    type("dl1abcd");
    EXPECT_TRUE(pf.snd.played.empty());
    type("e");
    EXPECT_STREQ(w.log.contact, "dl1abcd");
    EXPECT_EQ(pf.snd.played, std::vector<std::string>{"./ding.wav"});

    click(inside(w.qth));
    type(std::string(15, 'q'));
    pf.snd.canPlay = false;  // then the system beep
    type("q");
    EXPECT_EQ(std::strlen(w.log.qth), 15u);
    EXPECT_EQ(pf.snd.played.size(), 2u);
}

TEST_F(LogWin, KeysTypeWhatAUsKeyboardShows) {
    TLogCallsign& w = open();
    click(inside(w.comment));
    key(Qt::Key_Exclam, Qt::ShiftModifier, "!");
    key(Qt::Key_Semicolon, Qt::NoModifier, ";");
    key(Qt::Key_Colon, Qt::ShiftModifier, ":");
    key(Qt::Key_5, Qt::KeypadModifier, "5");
    key(Qt::Key_Asterisk, Qt::KeypadModifier, "*");
    key(Qt::Key_QuoteDbl, Qt::ShiftModifier, "\"");
    key(Qt::Key_BraceLeft, Qt::ShiftModifier, "{");
    key(Qt::Key_A, Qt::ShiftModifier, "A");
    key(Qt::Key_A, Qt::NoModifier, "a");
    key(Qt::Key_F1);
    key(Qt::Key_NumLock);
    key(Qt::Key_Shift, Qt::ShiftModifier);
    pf.kbd.caps = true;
    key(Qt::Key_B, Qt::NoModifier, "B");
    key(Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_STREQ(w.log.comment, "!;:5*\"{AaB ");
}

TEST_F(LogWin, LogTwiceWithoutAChangeIsRefused) {
    TLogCallsign& w = open();
    type("w1aw");
    key(Qt::Key_Tab);
    type("59+10");
    key(Qt::Key_Tab);
    type("5 9 9");
    key(Qt::Key_Tab);
    type("Newington");
    click(inside(w.logbtn));
    ASSERT_EQ(records("zlog2601.DAT"), 1) << "the first logbook of 2026";
    const LOG_DATA r = record("zlog2601.DAT", 0);
    EXPECT_STREQ(r.contact, "W1AW");
    EXPECT_STREQ(r.qth, "Newington");
    EXPECT_EQ(r.rst_s, 59);
    EXPECT_EQ(r.snd_over, 10);
    EXPECT_EQ(r.rst_r, 599);
    EXPECT_EQ(r.rcv_over, 0);
    EXPECT_TRUE(pf.dlg.shown.empty());
    EXPECT_STREQ(w.log.contact, "w1aw") << "the entry stays after logging";

    click(inside(w.logbtn));
    ASSERT_EQ(pf.dlg.shown.size(), 1u);
    EXPECT_EQ(pf.dlg.shown[0].text, kAlreadyLogged);
    EXPECT_EQ(pf.dlg.shown[0].caption, "");
    EXPECT_EQ(records("zlog2601.DAT"), 1);

    // Any edit makes the entry loggable again; Enter logs from a field.
    click(inside(w.comment));
    type("QSL");
    key(Qt::Key_Return);
    ASSERT_EQ(records("zlog2601.DAT"), 2);
    EXPECT_STREQ(record("zlog2601.DAT", 1).comment, "QSL");
    EXPECT_EQ(pf.dlg.shown.size(), 1u);
}

TEST_F(LogWin, LogRightAfterOpeningDoesNothing) {
    TLogCallsign& w = open();
    click(inside(w.logbtn));
    key(Qt::Key_Return);
    EXPECT_TRUE(pf.dlg.shown.empty());
    EXPECT_FALSE(fileExists("ZTLOG.CFG"));
    EXPECT_EQ(w.field, 6);
}

TEST_F(LogWin, PressedButtonAndSelectedFieldAreDrawn) {
    TLogCallsign& w = open();
    const QPoint face(w.logbtn.left + 3, w.logbtn.bottom - 3);
    EXPECT_EQ(pixel(face.x(), face.y()), LtRed);
    mouse(QEvent::MouseButtonPress, inside(w.logbtn));
    EXPECT_EQ(pixel(face.x(), face.y()), LtBlue) << "held down";
    mouse(QEvent::MouseButtonRelease, inside(w.logbtn));
    EXPECT_EQ(pixel(face.x(), face.y()), LtRed);

    // The selected field's text cell is light cyan, the others light gray.
    click(inside(w.contact));
    const QPoint callText(w.contact.left + 2, w.contact.top + 5), rstsText(w.rsts.left + 2, w.rsts.top + 5);
    EXPECT_EQ(pixel(callText.x(), callText.y()), LtCyan);
    EXPECT_EQ(pixel(rstsText.x(), rstsText.y()), LtGray);
    key(Qt::Key_Tab);
    EXPECT_EQ(pixel(callText.x(), callText.y()), LtGray);
    EXPECT_EQ(pixel(rstsText.x(), rstsText.y()), LtCyan);
    EXPECT_EQ(pixel(w.contact.left, w.contact.top), Black) << "the field's frame";
}

TEST_F(LogWin, BookButtonsChooseTheCurrentLogbook) {
    logConfig();
    pf.desk.running.push_back(kLogbookProgramCaption);
    TLogCallsign& w = open();  // the configuration is read first
    std::strcpy(g.logB, "zlog2607.DAT");
    click(inside(w.bookB));
    EXPECT_EQ(g.logABC_select, 2);
    EXPECT_STREQ(g.log_name, "zlog2607.DAT");
    EXPECT_EQ(configName(), "zlog2607");
    EXPECT_EQ(pf.desk.commands, (std::vector<std::pair<std::string, int>>{{kLogbookProgramCaption, 160}}));
    EXPECT_EQ(pixel(w.bookB.left + 1, w.bookB.top + 1), Black);
}

TEST_F(LogWin, DoubleClickWithoutLogbooksSaysSo) {
    TLogCallsign& w = open();
    doubleClick(inside(w.bookC));
    EXPECT_EQ(g.logABC_select, 3);
    ASSERT_EQ(pf.dlg.shown.size(), 1u);
    EXPECT_EQ(pf.dlg.shown[0].text, kNoLogbooks);
    EXPECT_EQ(pf.dlg.shown[0].caption, "LOG CALLSIGN");
    EXPECT_TRUE(pf.dlg.logbookNameShown.empty());
}

TEST_F(LogWin, DoubleClickChoosesALogbookFromTheList) {
    logConfig();
    writeFile("zlog2602.DAT", {60, 0, 0, 0});
    writeFile("ZLOG2601.DAT", {60, 0, 0, 0});
    writeFile("zlog26.DAT", {60, 0, 0, 0});
    TLogCallsign& w = open();
    std::strcpy(g.logB, "ZLOG2602.DAT");

    pf.dlg.logbookNameAnswers.push_back([](LogbookNameStruct& r) {
        r.selection = 0;
        return true;
    });
    doubleClick(inside(w.bookB));
    ASSERT_EQ(pf.dlg.logbookNameShown.size(), 1u);
    const LogbookNameStruct& shown = pf.dlg.logbookNameShown[0];
    EXPECT_EQ(shown.names, (std::vector<std::string>{"ZLOG2601.DAT", "zlog2602.DAT"}));
    EXPECT_EQ(shown.selection, 1) << "the current book's logbook is preselected";
    EXPECT_STREQ(g.logA, "ZLOG2601.DAT") << "an empty book gets the first logbook";
    EXPECT_STREQ(g.logC, "ZLOG2601.DAT");
    EXPECT_STREQ(g.logB, "ZLOG2601.DAT") << "the chosen one";
    EXPECT_STREQ(g.log_name, "ZLOG2601.DAT");
    EXPECT_EQ(configName(), "ZLOG2601");

    // A name typed by hand that is not 12 characters long leaves the book empty.
    pf.dlg.logbookNameAnswers.push_back([](LogbookNameStruct& r) {
        r.selection = -1;
        std::strcpy(r.text, "zlog26.DAT");
        return true;
    });
    doubleClick(inside(w.bookB));
    EXPECT_STREQ(g.logB, "");
    EXPECT_STREQ(g.log_name, "");
    EXPECT_STREQ(g.logA, "ZLOG2601.DAT");

    // Cancel changes nothing further.
    std::strcpy(g.logA, "zlog2602.DAT");
    doubleClick(inside(w.bookA));
    EXPECT_EQ(pf.dlg.logbookNameShown.back().selection, 1);
    EXPECT_STREQ(g.logA, "zlog2602.DAT");
    EXPECT_STREQ(g.logB, "ZLOG2601.DAT") << "the emptied book got the first logbook again";
}

TEST_F(LogWin, QrzLooksTheCallsignUpAndEscClears) {
    // A callbook of one block holding W1AW.
    const std::string root = QDir::currentPath().toStdString() + "/callbk";
    QDir().mkpath(QString::fromStdString(root));
    std::string head(48, ' ');
    head.replace(16, 4, "2000");
    head.replace(24, 1, "1");
    head.replace(32, 1, "6");
    std::ofstream(root + "/callbkc.idx", std::ios::binary) << head << "W 1AW ";
    std::string data = "header\nW 1AW ,HIRAM,P,MAXIM,1,2,3,4,225 MAIN ST,NEWINGTON,CT,06111,X\n";
    data.resize(2000, '.');
    std::ofstream(root + "/callbkc.dat", std::ios::binary) << data;

    TLogCallsign& w = open();
    std::vector<std::string> locations;
    w.callbookLocations = [&] { return locations; };
    type("w1aw");
    click(inside(w.qrzbtn));
    ASSERT_EQ(pf.dlg.texts(), std::vector<std::string>{"QRZ database not found"});
    EXPECT_EQ(pf.dlg.shown[0].caption, "") << "the system's default caption";
    EXPECT_EQ(pf.dlg.shown[0].buttons, Buttons::Ok);

    locations = {root + "/absent.idx", root + "/callbkc.idx"};
    click(inside(w.qrzbtn));
    EXPECT_EQ(pf.dlg.shown.size(), 1u);
    EXPECT_STREQ(w.qrz.contact, "W1AW ") << "shown without the inner space";
    EXPECT_STREQ(w.qrz.name, "HIRAM, MAXIM");
    EXPECT_STREQ(w.qrz.street, "225 MAIN ST");
    EXPECT_STREQ(w.qrz.city, "NEWINGTON, CT  06111");
    const QRect panel(w.qrzdisp.left + 5, w.qrzdisp.top + 30, 60, 12);
    bool green = false;
    for (int x = panel.left(); x <= panel.right(); ++x)
        for (int y = panel.top(); y <= panel.bottom(); ++y) green = green || pixel(x, y) == LtGreen;
    EXPECT_TRUE(green) << "the name is drawn in the result panel";

    // Not found: the message, and the last result stays. Enter on "QRZ?" looks up too.
    click(inside(w.contact));
    type("k1abc");
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(w.field, 7);
    key(Qt::Key_Return);
    EXPECT_EQ(pf.dlg.texts().back(), "Callsign not found in QRZ database");
    EXPECT_EQ(pf.dlg.shown.back().caption, "");
    EXPECT_EQ(pf.dlg.shown.back().buttons, Buttons::Ok);
    EXPECT_STREQ(w.qrz.name, "HIRAM, MAXIM");

    key(Qt::Key_Escape);
    EXPECT_STREQ(w.qrz.contact, "");
    EXPECT_STREQ(w.qrz.name, "");
    EXPECT_STREQ(w.qrz.city, "");
    for (int x = panel.left(); x <= panel.right(); ++x)
        for (int y = panel.top(); y <= panel.bottom(); ++y) ASSERT_EQ(pixel(x, y), Black);
}
