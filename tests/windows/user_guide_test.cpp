// The user guide command and its viewer, driven as the operator does: the topic dialog, the
// keys of the viewer, the search, printing and the reopening through the one-second tick.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <set>
#include <string>

#include "support/panel_fixture.h"
#include "windows/user_guide_window.h"

namespace {
std::vector<std::uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

constexpr unsigned kHome = 36, kDown = 40, kF12 = 123, kP = 80;

class GuideTest : public PanelFixture {
protected:
    // Three topics, CR LF line ends as the files are shipped.
    void writeGuide() {
        writeFile("ZT640.LST", bytes("Introduction\r\nFrequency Tuning\r\nBands\r\n"));
        writeFile("ZT640.MAN", bytes("The guide\r\n@Introduction\r\nWelcome.\r\n@Frequency Tuning\r\n"
                                     "Use the arrows.\r\n@Bands\r\nNine bands.\r\n"));
    }
    // One topic of 100 lines, each with its number in angle brackets; "needle" on some.
    void writeLongTopic() {
        std::string man = "@";
        for (int i = 0; i < 100; ++i) {
            man += "Line <" + std::to_string(i) + ">";
            if (i == 30 || i == 45 || i == 99) man += " needle";
            man += "\n";
        }
        writeFile("ZT640.LST", bytes("Long topic\n"));
        writeFile("ZT640.MAN", bytes(man));
    }
    // Opens the viewer as the operator would: the dialog answered by `choose`.
    TUserGuide* open(std::function<bool(TUGuideStruct&)> choose = [](TUGuideStruct&) { return true; }) {
        pf.dlg.userGuideTopicsAnswers.push_back(std::move(choose));
        panel().CmUserGuide();
        return g.UserGuidePtr;
    }
    void search(TUserGuide* v, const std::string& text) {
        pf.dlg.inputs.push_back(text);
        v->EvKeyDown(kF12);
    }
    int notFound() const {
        int n = 0;
        for (const auto& s : pf.dlg.shown)
            n += s.text == "Text not found." && s.caption == TUserGuide::kCaption;
        return n;
    }
};
}  // namespace

TEST_F(GuideTest, FirstTopicIsTheTextBetweenTheFirstTwoAtSigns) {
    writeGuide();
    TUserGuide* v = open();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(pf.dlg.userGuideTopicsShown.size(), 1u);
    const TUGuideStruct& shown = pf.dlg.userGuideTopicsShown[0];
    EXPECT_EQ(shown.topics, (std::vector<std::string>{"Introduction", "Frequency Tuning", "Bands"}));
    EXPECT_EQ(shown.selection, 0) << "the first entry is preselected";
    EXPECT_EQ(g.combo_select, 0);
    ASSERT_EQ(v->numlines, 2);
    EXPECT_EQ(v->line(0), "Introduction");
    EXPECT_EQ(v->line(1), "Welcome.");
    EXPECT_EQ(v->windowTitle().toStdString(), "ZT640R User Guide      F12 = Text Search      P = Print");
    EXPECT_TRUE(v->isVisible());
}

TEST_F(GuideTest, TypedBeginningPicksTheTopicInAnyCase) {
    writeGuide();
    TUserGuide* v = open([](TUGuideStruct& r) {
        r.selection = -1;
        std::snprintf(r.text, sizeof r.text, "fre");
        return true;
    });
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(g.combo_select, 1);
    EXPECT_EQ(v->line(1), "Use the arrows.");
}

TEST_F(GuideTest, NoMatchingTopicOrCancelOpensNothing) {
    writeGuide();
    EXPECT_EQ(open([](TUGuideStruct& r) {
                  r.selection = -1;
                  std::snprintf(r.text, sizeof r.text, "Smith");
                  return true;
              }),
              nullptr);
    EXPECT_EQ(g.combo_select, -1);
    EXPECT_EQ(open([](TUGuideStruct&) { return false; }), nullptr);
}

TEST_F(GuideTest, SecondRequestClosesTheViewerAndTheNextTickAsksAgain) {
    writeGuide();
    ASSERT_NE(open(), nullptr);
    std::remove("ZT640.LST");  // the list is read once per run
    panel().CmUserGuide();
    EXPECT_EQ(g.UserGuidePtr, nullptr);
    EXPECT_EQ(panel().detail_ug, 1);
    EXPECT_EQ(pf.dlg.userGuideTopicsShown.size(), 1u) << "the dialog waits for the tick";

    pf.dlg.userGuideTopicsAnswers.push_back([](TUGuideStruct& r) {
        r.selection = 2;
        return true;
    });
    panel().EvTimer(timer_id::Housekeeping);
    EXPECT_EQ(panel().detail_ug, 0);
    ASSERT_EQ(pf.dlg.userGuideTopicsShown.size(), 2u);
    EXPECT_EQ(pf.dlg.userGuideTopicsShown[1].topics.size(), 3u);
    ASSERT_NE(g.UserGuidePtr, nullptr);
    EXPECT_EQ(g.UserGuidePtr->line(1), "Nine bands.");
}

TEST_F(GuideTest, MissingFilesGiveAnEmptyListAndTopic) {
    TUserGuide* v = open([](TUGuideStruct& r) {
        EXPECT_TRUE(r.topics.empty());
        std::snprintf(r.text, sizeof r.text, "anything");
        return true;
    });
    EXPECT_EQ(v, nullptr) << "nothing to match the typed text";
    EXPECT_EQ(g.combo_select, -1);
}

TEST_F(GuideTest, SearchSkipsTheMiddleLineAndFindsFurtherDown) {
    writeLongTopic();
    TUserGuide* v = open();
    ASSERT_NE(v, nullptr);
    const int half = v->dsplines / 2;
    ASSERT_GT(v->dsplines, 3);
    ASSERT_LT(half, 30);

    v->EvKeyDown(kHome);
    EXPECT_EQ(v->curline, half) << "any key puts the search start at the middle of the view";
    search(v, "<" + std::to_string(half) + ">");
    EXPECT_EQ(notFound(), 1) << "the middle line itself is not searched";
    EXPECT_EQ(v->highlight, 0);

    search(v, "needle");
    EXPECT_EQ(v->curline, 30);
    EXPECT_EQ(v->highlight, 1);
    EXPECT_EQ(v->highlightedLine(), 30);
    EXPECT_EQ(v->scrollY(), 30 - half) << "the found line in the middle of the view";
    EXPECT_EQ(std::string(v->tstring), "needle");

    search(v, "needle");
    EXPECT_EQ(v->curline, 45);
    EXPECT_EQ(v->scrollY(), 45 - half);

    search(v, "needle");
    EXPECT_EQ(v->curline, 99);
    EXPECT_EQ(v->scrollY(), 99 - (v->dsplines - 1) + 1) << "near the end, scrolled only as far as needed";
    EXPECT_LE((99 - v->scrollY() + 1) * v->charheight, v->viewport()->height())
        << "the found line shown whole";
    EXPECT_EQ(v->highlightedLine(), 99);

    search(v, "needle");
    EXPECT_EQ(notFound(), 2);
    EXPECT_EQ(v->curline, 99);

    v->EvKeyDown(kDown);
    EXPECT_EQ(v->highlight, 0) << "any other key clears the highlight";
}

TEST_F(GuideTest, FoundLineIsDrawnWhiteOnBlue) {
    writeLongTopic();
    TUserGuide* v = open();
    ASSERT_NE(v, nullptr);
    const auto rowsOf = [&](const QColor& c) {
        const QImage img = v->viewport()->grab().toImage();
        std::set<int> rows;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == c) rows.insert(y / v->charheight);
        return rows;
    };
    EXPECT_TRUE(rowsOf(QColor(0, 0, 255)).empty());
    EXPECT_TRUE(rowsOf(QColor(0, 0, 0)).count(0)) << "black text on the first row";

    search(v, "needle");
    ASSERT_EQ(v->highlightedLine(), 30);
    EXPECT_EQ(rowsOf(QColor(0, 0, 255)), std::set<int>{30 - v->scrollY()});
    v->EvKeyDown(kDown);
    EXPECT_TRUE(rowsOf(QColor(0, 0, 255)).empty());
}

TEST_F(GuideTest, CancelledSearchAndCaseSensitiveText) {
    writeLongTopic();
    TUserGuide* v = open();
    ASSERT_NE(v, nullptr);
    v->EvKeyDown(kF12);  // the input box is cancelled
    EXPECT_TRUE(pf.dlg.shown.empty());
    search(v, "NEEDLE");
    EXPECT_EQ(notFound(), 1);
    search(v, "a much longer text");
    EXPECT_EQ(std::string(v->tstring), "a much longer t") << "at most 15 characters";
}

TEST_F(GuideTest, ScrollKeysMoveTheViewAndTheSearchStart) {
    writeLongTopic();
    TUserGuide* v = open();
    ASSERT_NE(v, nullptr);
    const int half = v->dsplines / 2;
    for (int i = 0; i < 3; ++i) v->EvKeyDown(kDown);
    EXPECT_EQ(v->scrollY(), 3);
    EXPECT_EQ(v->curline, 3 + half);
    v->EvKeyDown(35);  // End
    EXPECT_GT(v->scrollY(), 80);
    EXPECT_LE(v->scrollY(), 100 - (v->dsplines - 1));
    v->EvKeyDown(kHome);
    EXPECT_EQ(v->scrollY(), 0);
    v->EvKeyDown(34);  // Page Down
    EXPECT_EQ(v->scrollY(), v->dsplines - 1);
}

TEST_F(GuideTest, PrintWritesEveryLineThenAFormFeed) {
    writeGuide();
    panel();  // the configuration is read first
    g.lpt_port = 2;
    TUserGuide* v = open([](TUGuideStruct& r) {
        r.selection = 1;
        return true;
    });
    ASSERT_NE(v, nullptr);
    v->EvKeyDown(kP);
    EXPECT_EQ(pf.prn.printed[2], "Frequency Tuning\r\nUse the arrows.\r\n\f");
    EXPECT_EQ(pf.prn.printed.count(1), 0u);
}

TEST_F(GuideTest, PrintWithoutAPrinterDoesNothing) {
    writeGuide();
    pf.prn.available = false;
    TUserGuide* v = open();
    ASSERT_NE(v, nullptr);
    v->EvKeyDown(kP);
    EXPECT_TRUE(pf.prn.printed.empty());
    EXPECT_TRUE(pf.dlg.shown.empty());
}

TEST_F(GuideTest, ClosingStoresThePositionAndClearsThePointer) {
    writeGuide();
    panel();
    g.uguide_win_x = 150;
    g.uguide_win_y = 90;
    TUserGuide* v = open();
    EXPECT_EQ(v->frameGeometry().topLeft(), QPoint(150, 90));
    ASSERT_NE(v, nullptr);
    v->move(210, 130);
    v->close();
    EXPECT_EQ(g.UserGuidePtr, nullptr);
    EXPECT_EQ(g.uguide_win_x, v->frameGeometry().x());
    EXPECT_EQ(g.uguide_win_y, v->frameGeometry().y());
    EXPECT_NE(g.uguide_win_x, 150);
}
