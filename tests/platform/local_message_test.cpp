/*
 * Checks the one-line text form of a LocalMessage and the making of server names from free text.
 * formatLocalMessage ends its line with a newline while parseLocalMessage is given the line
 * without it, so the round trip cuts the last character in between.
 */
#include "platform/local_message.h"

#include <gtest/gtest.h>

using Kind = LocalMessage::Kind;

TEST(LocalMessage, LinesRoundTrip) {
    const LocalMessage messages[] = {{Kind::Command, 110}, {Kind::Command, 130}, {Kind::Key, 82},
                                     {Kind::Key, 35},      {Kind::Command, -1},  {Kind::Focus, 0}};
    for (const auto& m : messages) {
        const std::string line = formatLocalMessage(m);
        ASSERT_EQ(line.back(), '\n');
        const auto back = parseLocalMessage(line.substr(0, line.size() - 1));
        ASSERT_TRUE(back) << line;
        EXPECT_EQ(back->kind, m.kind) << line;
        EXPECT_EQ(back->value, m.value) << line;
    }
    EXPECT_EQ(formatLocalMessage({Kind::Command, 801}), "command 801\n");
    EXPECT_EQ(formatLocalMessage({Kind::Key, 82}), "key 82\n");
    EXPECT_EQ(formatLocalMessage({Kind::Focus, 0}), "focus\n");
    // A carriage return left at the end of the line is tolerated.
    EXPECT_TRUE(parseLocalMessage("key 35\r"));
}

TEST(LocalMessage, RefusesOtherLines) {
    // Case, spacing and argument count are all strict. 1234567890 would still fit a 32-bit int, so
    // the limit on the number is tighter than overflow.
    const char* lines[] = {"",           "command",        "command ",  "command x", "command 1 2",
                           "command  1", "key 12a",        "Key 12",    "focus now", "FOCUS",
                           "beep 3",     "key 1234567890", "command -", " key 1"};
    for (const char* line : lines) EXPECT_FALSE(parseLocalMessage(line)) << '"' << line << '"';
}

TEST(LocalMessage, ServerNamesAreSafe) {
    EXPECT_EQ(localServerName("Norwind ZT640R Com2"), "zt640-Norwind_ZT640R_Com2");
    EXPECT_EQ(localServerName("Norwind Dialer Com12"), "zt640-Norwind_Dialer_Com12");
    EXPECT_EQ(localServerName("../a/b:c-d_e"), "zt640-___a_b_c-d_e");
    // Replacement goes byte by byte: the accented letter is two bytes in UTF-8 and gives two
    // underscores.
    EXPECT_EQ(localServerName("Caf\xc3\xa9"), "zt640-Caf__");
    // The prefix "zt640-" takes 6 characters, and the rest is cut to 64.
    EXPECT_EQ(localServerName(std::string(300, 'x')).size(), 6u + 64u);
}
