// The user guide's pure rules: the topic list, the topic choice, cutting a topic into lines,
// the search and where a found line is scrolled to.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "windows/rules/guide_text.h"

namespace {
std::vector<std::string> lines(const GuideTopic& t) {
    std::vector<std::string> out;
    for (int i = 0; i < t.numlines; ++i) out.emplace_back(t.line(i));
    return out;
}

std::unique_ptr<GuideTopic> topicOf(const std::string& guide, int index) {
    auto t = std::make_unique<GuideTopic>();
    loadTopic(*t, guide, index);
    return t;
}
}  // namespace

TEST(GuideTopicList, OneNameALine) {
    using V = std::vector<std::string>;
    EXPECT_EQ(readTopicNames("Introduction\nFrequency Tuning\nBands\n"),
              (V{"Introduction", "Frequency Tuning", "Bands"}));
    EXPECT_EQ(readTopicNames("One\nunfinished"), (V{"One"})) << "text after the last line feed is no name";
    EXPECT_EQ(readTopicNames("One\n\nTwo\n"), (V{"One", "\nTwo"})) << "a line feed starts an empty name";
    EXPECT_EQ(readTopicNames(""), V{});
    EXPECT_EQ(readTopicNames(std::string(45, 'n') + "\nNext\n"), (V{std::string(40, 'n'), "Next"}));
}

TEST(GuideTopicChoice, SelectionFirstThenTypedBeginning) {
    const std::vector<std::string> names = {"Introduction", "Frequency Tuning", "Typed Frequencies", "Bands"};
    const struct {
        int selection;
        const char* typed;
        int topic;
    } cases[] = {
        {2, "whatever", 2}, {0, "", 0},       {-1, "fre", 1}, {-1, "FREQ", 1},
        {-1, "typed f", 2}, {-1, "Bands", 3}, {-1, "zz", -1}, {-1, "Bands and more", -1},
        {7, "ba", 3},       {-1, "", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseTopic(names, c.selection, c.typed), c.topic) << c.selection << " " << c.typed;
    EXPECT_EQ(chooseTopic({}, 0, ""), -1);
}

TEST(GuideTopicText, TopicNIsTheTextAfterTheNPlusFirstAt) {
    const std::string guide =
        "preface, never shown\n"
        "@Introduction\nWelcome\tto the panel.\n"
        "@Tuning\nA\x01"
        "B\xe9"
        "C\x7f\nno line feed after this@"
        "@Empty topic above\n";
    auto t0 = topicOf(guide, 0);
    EXPECT_EQ(lines(*t0), (std::vector<std::string>{"Introduction", "Welcome to the panel."}));
    EXPECT_EQ(t0->maxline, 21);
    auto t1 = topicOf(guide, 1);
    EXPECT_EQ(lines(*t1), (std::vector<std::string>{"Tuning", "ABC\x7f"}))
        << "tabs become spaces, control and high bytes go";
    EXPECT_EQ(topicOf(guide, 2)->numlines, 0) << "two at signs in a row: an empty topic";
    EXPECT_EQ(lines(*topicOf(guide, 3)), (std::vector<std::string>{"Empty topic above"}));
    EXPECT_EQ(topicOf(guide, 4)->numlines, 0) << "beyond the last topic";
    EXPECT_EQ(topicOf("", 0)->numlines, 0);
}

TEST(GuideTopicText, StopsAt300LinesOr8000Characters) {
    std::string many = "@";
    for (int i = 0; i < 350; ++i) many += "line " + std::to_string(i) + "\n";
    auto t = topicOf(many, 0);
    EXPECT_EQ(t->numlines, kGuideLines);
    EXPECT_EQ(t->line(299), "line 299");

    // 99 characters a line: 80 whole lines fill 7920 characters, the 81st stops at 8000
    // without its line feed and forms no line.
    std::string full = "@";
    for (int i = 0; i < 100; ++i) full += std::string(99, static_cast<char>('a' + i % 26)) + "\n";
    auto f = topicOf(full, 0);
    EXPECT_EQ(f->numlines, 80);
    EXPECT_EQ(f->sbuf[79], 79 * 99);
    EXPECT_EQ(f->line(79), std::string(99, static_cast<char>('a' + 79 % 26)));
    EXPECT_EQ(f->maxline, 99);
}

TEST(GuideSearch, FindsOnlyInLinesAfterTheCurrentOne) {
    auto t = topicOf("@alpha\nbeta\nalpha beta\ngamma\nab\ncd\n", 0);
    const struct {
        int curline;
        const char* text;
        int found;
    } cases[] = {
        {-1, "alpha", 0}, {0, "alpha", 2}, {2, "alpha", -1}, {0, "beta", 1}, {1, "beta", 2},
        {0, "Beta", -1},  {0, "gamma", 3}, {3, "gamma", -1}, {0, "bc", -1},  {0, "", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findLineAfter(*t, c.curline, c.text), c.found) << c.curline << " " << c.text;
}

TEST(GuideSearch, FoundLineMidViewOrJustShownNearTheEnd) {
    const struct {
        int line, numlines, dsplines, top;
    } cases[] = {
        {50, 100, 9, 46},  // the middle of the view
        {2, 100, 9, 0},    // never above the first line
        {95, 100, 9, 91},  // four lines follow: still the middle
        {96, 100, 9, 89},  // three follow: scrolled only as far as needed, to the last whole row
        {99, 100, 9, 92}, {3, 4, 12, 0}, {99, 100, 2, 99},  // a view of one whole line shows the found one
        {50, 100, 2, 50},
    };
    for (const auto& c : cases) EXPECT_EQ(searchScrollTop(c.line, c.numlines, c.dsplines), c.top) << c.line;
}
