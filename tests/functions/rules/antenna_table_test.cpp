#include "functions/rules/antenna_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
struct Row {
    const char *lower, *upper, *port;
};

// Ten clean rows, disjoint and ascending: 2000-2999, 3000-3999 ... 11000-11999 kHz.
TAntPortStruct cleanFields() {
    TAntPortStruct f{};
    for (int i = 0; i < kAntPorts; ++i) {
        std::snprintf(f.rows[i].lower, sizeof f.rows[i].lower, "%d", 2000 + 1000 * i);
        std::snprintf(f.rows[i].upper, sizeof f.rows[i].upper, "%d", 2999 + 1000 * i);
        std::strcpy(f.rows[i].port, "a");
    }
    return f;
}

void setRow(TAntPortStruct& f, int i, Row r) {
    std::strcpy(f.rows[i].lower, r.lower);
    std::strcpy(f.rows[i].upper, r.upper);
    std::strcpy(f.rows[i].port, r.port);
}

// Which fields of the ten rows are to be emptied, as "lu.": l lower, u upper, p port, '.' none,
// one group of three per row, rows separated by blanks.
std::string failures(const AntPortReading& r) {
    std::string s;
    for (int i = 0; i < kAntPorts; ++i) {
        if (i) s += ' ';
        s += r.lowerFailed[i] ? 'l' : '.';
        s += r.upperFailed[i] ? 'u' : '.';
        s += r.portFailed[i] ? 'p' : '.';
    }
    return s;
}

// The failures with only row `i` marked as `marks`.
std::string only(int i, const char* marks) {
    std::string s;
    for (int k = 0; k < kAntPorts; ++k) s += std::string(k ? " " : "") + (k == i ? marks : "...");
    return s;
}
}  // namespace

TEST(AntennaTableFields, FilledFromTheTableInKilohertz) {
    ANT_PORT table[kAntPorts]{};
    for (int i = 0; i < kAntPorts; ++i) table[i] = {1600000 + 100000 * i, 1699999 + 100000 * i, 1};
    table[3] = {14000000, 14350999, 2};
    table[9] = {24000000, 30000000, 1};
    const TAntPortStruct f = antPortFields(table);
    EXPECT_STREQ(f.rows[0].lower, " 1600");
    EXPECT_STREQ(f.rows[0].upper, " 1699");
    EXPECT_STREQ(f.rows[0].port, "a");
    EXPECT_STREQ(f.rows[3].lower, "14000");
    EXPECT_STREQ(f.rows[3].upper, "14350");  // whole kilohertz, truncated
    EXPECT_STREQ(f.rows[3].port, "b");
    EXPECT_STREQ(f.rows[9].upper, "30000");
}

TEST(AntennaTableFields, EachFieldIsCheckedOnItsOwn) {
    const struct {
        Row row;
        const char* failed;
        ANT_PORT value;
    } cases[] = {
        {{" 1600", " 2999", "a"}, "...", {1600000, 2999000, 1}},
        {{"30", "30000", "B"}, "...", {30000, 30000000, 2}},        // both limits; upper-case port
        {{"14000", "14000", "b"}, "...", {14000000, 14000000, 2}},  // a single kilohertz
        {{"29", "100", "a"}, "l..", {0, 100000, 1}},
        {{"30001", "30001", "a"}, "lu.", {0, 0, 1}},
        {{"5000", "4999", "a"}, ".u.", {5000000, 0, 1}},  // upper below lower
        {{"", "", ""}, "lup", {0, 0, 0}},                 // an empty row fails
        {{"abc", "-7", "c"}, "lup", {0, 0, 0}},
        {{"3000", "4000", "ab"}, "..p", {3000000, 4000000, 0}},
        {{"3000", "4000", " a"}, "..p", {3000000, 4000000, 0}},
    };
    for (const auto& c : cases) {
        TAntPortStruct f = cleanFields();
        setRow(f, 4, c.row);
        const AntPortReading r = readAntPortFields(f);
        EXPECT_EQ(failures(r), only(4, c.failed)) << c.row.lower << "|" << c.row.upper << "|" << c.row.port;
        EXPECT_EQ(r.rows[4].lower, c.value.lower) << c.row.lower;
        EXPECT_EQ(r.rows[4].upper, c.value.upper) << c.row.upper;
        EXPECT_EQ(r.rows[4].port, c.value.port) << c.row.port;
    }
}

TEST(AntennaTableOverlaps, ThreePassesFromTheLastRowDown) {
    const struct {
        const char* why;
        int i;
        Row a;
        int j;
        Row b;
        std::string failed;
    } cases[] = {
        {"shared endpoint: the later row's lower",
         8,
         {"14000", "14350", "a"},
         9,
         {"14350", "14500", "b"},
         only(9, "l..")},
        {"the later row's upper inside an earlier row",
         8,
         {"14000", "14350", "a"},
         9,
         {"13900", "14000", "b"},
         only(9, ".u.")},
        {"both ends inside", 8, {"14000", "14350", "a"}, 9, {"14100", "14200", "a"}, only(9, "lu.")},
        {"the later row encloses an earlier one",
         8,
         {"14100", "14200", "a"},
         9,
         {"14000", "14350", "a"},
         only(9, "lu.")},
        {"clean neighbours", 8, {"14000", "14349", "a"}, 9, {"14350", "14500", "b"}, only(0, "...")},
    };
    for (const auto& c : cases) {
        TAntPortStruct f = cleanFields();
        setRow(f, c.i, c.a);
        setRow(f, c.j, c.b);
        AntPortReading r = readAntPortFields(f);
        ASSERT_FALSE(r.anyFailed()) << c.why;
        markAntPortOverlaps(r);
        EXPECT_EQ(failures(r), c.failed) << c.why;
    }
}

TEST(AntennaTableOverlaps, EmptiedFieldsTakePartAsZero) {
    TAntPortStruct f = cleanFields();
    // Row 8's lower (21000) touches row 7 and is emptied by the first pass; from then on row 8
    // reaches down to 0, so the second pass finds row 9's upper (1700) inside it.
    setRow(f, 7, {"20000", "21000", "a"});
    setRow(f, 8, {"21000", "22999", "a"});
    setRow(f, 9, {"1600", "1700", "b"});
    AntPortReading r = readAntPortFields(f);
    ASSERT_FALSE(r.anyFailed());
    markAntPortOverlaps(r);
    EXPECT_EQ(failures(r), "... ... ... ... ... ... ... ... l.. .u.");
    EXPECT_EQ(r.rows[8].lower, 0);
    EXPECT_EQ(r.rows[9].upper, 0);
}

TEST(AntennaTableOverlaps, EnclosurePassSkipsRowsAlreadyEmptied) {
    TAntPortStruct f = cleanFields();
    // Row 9 encloses row 8 and its lower also lies in row 0: the first pass empties the lower,
    // and the enclosure pass leaves the upper alone.
    setRow(f, 0, {"1600", "1999", "a"});
    setRow(f, 8, {"25000", "26000", "a"});
    setRow(f, 9, {"1900", "29000", "a"});
    AntPortReading r = readAntPortFields(f);
    ASSERT_FALSE(r.anyFailed());
    markAntPortOverlaps(r);
    EXPECT_EQ(failures(r), only(9, "l.."));
}

TEST(AntennaTableAccept, CleanTableIsTakenAndFaultyFieldsAreEmptied) {
    TAntPortStruct f = cleanFields();
    std::strcpy(f.rows[2].port, "B");
    const auto accepted = acceptAntPortFields(f);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->rows[2].port, 2);
    EXPECT_EQ(accepted->rows[9].upper, 11999000);

    // A field error stops before the overlap passes: row 9 overlaps row 8, yet only row 3's
    // bad port is emptied this round.
    f = cleanFields();
    std::strcpy(f.rows[3].port, "x");
    setRow(f, 9, {"10500", "10600", "a"});
    EXPECT_FALSE(acceptAntPortFields(f));
    EXPECT_STREQ(f.rows[3].port, "");
    EXPECT_STREQ(f.rows[3].lower, "5000");
    EXPECT_STREQ(f.rows[9].lower, "10500");

    std::strcpy(f.rows[3].port, "a");
    EXPECT_FALSE(acceptAntPortFields(f));
    EXPECT_STREQ(f.rows[9].lower, "");
    EXPECT_STREQ(f.rows[9].upper, "");
    EXPECT_STREQ(f.rows[9].port, "a");
}
