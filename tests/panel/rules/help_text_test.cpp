// The help file's page rules and the legend's window widths.
#include "panel/rules/help_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(HelpPage, PagesBetweenMarkerLines) {
    const std::string file = "not shown\n@\nFirst page\nsecond line\n@\nSecond page\n@\n";
    EXPECT_EQ(helpPage(file, 1), "First page\nsecond line");
    EXPECT_EQ(helpPage(file, 2), "Second page");
    EXPECT_EQ(helpPage(file, 3), "") << "after the last marker";
    EXPECT_EQ(helpPage(file, 4), "") << "beyond the file";
    EXPECT_EQ(helpPage(file, 0), "");
}

TEST(HelpPage, EdgesOfTheFormat) {
    const struct {
        const char* why;
        std::string file;
        int page;
        std::string text;
    } cases[] = {
        {"an empty page between two marker lines", "@\n@\nNext\n@", 1, ""},
        {"the page after an empty one", "@\n@\nNext\n@", 2, "Next"},
        {"two at signs side by side are one marker", "@@Text\n@\n", 1, "Text"},
        {"tabs close up", "@\na\tb\t\tc\n@", 1, "abc"},
        {"control and high bytes are skipped",
         std::string("@\nA\rB\x01"
                     "C\xe9"
                     "D\x7f"
                     "E\n@"),
         1, "ABCDE"},
        {"the last page runs to the end of the file", "@\nx\n@\nlast\n", 2, "last\n"},
        {"the character before the next marker goes", "@\nabc@", 1, "ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(helpPage(c.file, c.page), c.text) << c.why;
}

TEST(HelpPage, LongPageIsCutAt1199) {
    const std::string file = "@\n" + std::string(1300, 'x') + "\n@\nnext";
    EXPECT_EQ(helpPage(file, 1), std::string(1199, 'x'));
    // Skipped characters do not count towards the limit.
    const std::string tabs = "@\n" + std::string(50, '\t') + std::string(1199, 'y') + "z@";
    EXPECT_EQ(helpPage(tabs, 1), std::string(1199, 'y'));
}

TEST(LegendWidth, OnWidensToFitOffNarrowsToThePanel) {
    const struct {
        int width, on, off;
    } cases[] = {{600, 635, 550}, {634, 635, 550}, {635, 635, 550},
                 {636, 636, 636}, {700, 700, 700}, {400, 635, 550}};
    for (const auto& c : cases) {
        EXPECT_EQ(legendOnWidth(c.width), c.on) << c.width;
        EXPECT_EQ(legendOffWidth(c.width), c.off) << c.width;
    }
    EXPECT_EQ(legendOffWidth(legendOnWidth(600)), 550);
}
