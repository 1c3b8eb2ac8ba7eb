// The callbook lookup: the 6-character form and sort key, the index header and scan, the block
// search in chunks, the fields of an entry, where the files are looked for, and lookups in
// small index and data files.
#include "logbook/callbook.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "logbook/rules/callbook_format.h"

namespace {
// Text read from memory, remembering how much each read asked for.
struct MemoryText {
    explicit MemoryText(std::string t) : text(std::move(t)) {}
    std::string text;
    std::size_t at = 0;
    std::vector<std::size_t> asked;

    ReadText reader() {
        return [this](char* into, std::size_t n) {
            asked.push_back(n);
            const std::size_t got = std::min(n, text.size() - at);
            text.copy(into, got, at);
            at += got;
            return got;
        };
    }
};

std::string headerText(const std::string& blockSize, const std::string& records, const std::string& length) {
    char head[kIndexHeaderSize + 1];
    std::snprintf(head, sizeof head, "%-16s%-8s%-8s%-8s%-8s", "QRZ CALLBOOK", blockSize.c_str(),
                  records.c_str(), length.c_str(), "");
    return head;
}

// An entry with every field the lookup reads and one more after them.
std::string entryLine(const std::string& six, const std::string& name = "HIRAM",
                      const std::string& eol = "\n") {
    return six + "," + name + ",P," + "MAXIM,1,2,3,4," + "225 MAIN ST,NEWINGTON,CT,06111,X" + eol;
}

// One data block of exactly `size` bytes: a first line that the search skips, the entries,
// then filler lines up to the block's end.
std::string dataBlock(const std::vector<std::string>& entries, std::size_t size, const std::string& eol) {
    std::string b = "-" + eol;
    for (const std::string& e : entries) b += e;
    while (b.size() + 80 < size) b += std::string(70, '.') + eol;
    b += std::string(size - b.size() - eol.size(), '.') + eol;
    EXPECT_EQ(b.size(), size);
    return b;
}
}  // namespace

TEST(Callbook, SixCharacterForm) {
    const struct {
        const char *call, *six;
    } cases[] = {
        {"W1AW", "W 1AW "},   {"K1ABC", "K 1ABC"},   {"DL1ABC", "DL1ABC"},  {"w1aw", "W 1AW "},
        {"dl1abc", "DL1ABC"}, {"DL1ABCD", "DL1ABC"}, {"K1ABCDE", "K 1ABC"}, {"", "      "},
        {"9A1A", "9A1A  "},   {"W10", "W10   "},     {"K", "K     "},
    };
    for (const auto& c : cases) EXPECT_EQ(callbookForm(c.call), c.six) << c.call;
}

TEST(Callbook, SortKeyIsSuffixDigitPrefix) {
    EXPECT_EQ(callbookSortKey("W 1AW "), "AW 1W ");
    EXPECT_EQ(callbookSortKey("DL1ABC"), "ABC1DL");
    EXPECT_EQ(callbookSortKey("K 1"), "   1K ") << "short text is padded with spaces";
    // The same suffix sorts by call area, then by prefix.
    EXPECT_LT(callbookSortKey("DL1ABC"), callbookSortKey("K 1ABC"));
    EXPECT_LT(callbookSortKey("K 1ABC"), callbookSortKey("K 2ABC"));
    EXPECT_LT(callbookSortKey("W 9ABC"), callbookSortKey("A 1ABD"));
}

TEST(Callbook, IndexHeaderNumbers) {
    const struct {
        std::string head;
        int block, records, length;
    } cases[] = {
        {headerText("2000", "3", "6"), 2000, 3, 6},
        {headerText("  512", "+7", "-6"), 512, 7, -6},
        {headerText("abc", "", "6x"), 0, 0, 6},
        {headerText("12345678", "40000", "6"), -10617, -25536, 6},  // 1234567 and 40000 kept in 16 bits
        {headerText("2000", "3", "6").substr(0, 26), 2000, 3, 0},   // the file ends in the record count
        {"", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const CallbookIndexHeader h = parseIndexHeader(c.head);
        EXPECT_EQ(h.block_size, c.block) << c.head;
        EXPECT_EQ(h.records, c.records) << c.head;
        EXPECT_EQ(h.record_length, c.length) << c.head;
    }
}

TEST(Callbook, IndexScanFindsTheLastBlockNotAfterTheCallsign) {
    const std::string records = "DL1ABCK 1ABCW 1AW ";  // three 6-character records, in key order
    const struct {
        const char* call;
        int records, length;
        std::string text;
        int block;
    } cases[] = {
        {"A1AA", 3, 6, records, 0},    // before the first record: block 0
        {"DL1ABC", 3, 6, records, 0},  // equal to a record: that record's block
        {"N1ABC", 3, 6, records, 1},   // after K1ABC's key, before W1AW's
        {"W1AW", 3, 6, records, 2},
        {"Z9ZZZ", 3, 6, records, 2},                    // after the last: the last block
        {"Z9ZZZ", 2, 6, records, 1},                    // no more records than the header says
        {"Z9ZZZ", 9, 6, records, 2},                    // the file ends first
        {"Z9ZZZ", 3, 6, records.substr(0, 15), 1},      // a part record at the end does not count
        {"W1AW", 2, 9, "DL1ABC\n\n\nW 1AW \n\n\n", 1},  // longer records: their first 6 characters
        {"W1AW", 3, 0, records, 0},
    };
    for (const auto& c : cases) {
        MemoryText m(c.text);
        const CallbookIndexHeader h{2000, c.records, c.length};
        EXPECT_EQ(indexBlock(m.reader(), h, callbookForm(c.call)), c.block) << c.call << " " << c.records;
    }
}

TEST(Callbook, ChunkSearchSkipsTheFirstLineAndLinesCutByTheEnd) {
    const std::string w = entryLine("W 1AW ");
    const struct {
        std::string chunk;
        int length;
        std::optional<std::size_t> at;
    } cases[] = {
        {"xx\n" + w, 6, 3},
        {w + w, 6, w.size()},  // the first line is skipped even when it matches
        {w, 6, std::nullopt},
        {"xx\n" + w.substr(0, w.size() - 1), 6, std::nullopt},  // no line feed: the line is cut
        {"xx\n" + entryLine("W 1AWX") + w, 6, 3 + w.size()},
        {"xx\nw 1aw ,lower\n", 6, std::nullopt},  // the data is upper case; the key is compared exactly
        {"xx\nW 1AW\n", 6, std::nullopt},         // too short a line
        {"xx\n" + w, 7, std::nullopt},            // the key ends after six characters
        {"xx\n" + w, 3, 3},                       // never fewer than six are compared
        {"xx\nW 1AWX\n", 3, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(findInChunk(c.chunk, "W 1AW ", c.length), c.at) << c.chunk;
}

TEST(Callbook, EntryFieldsAndTheirLimits) {
    const QRZ q = callbookEntry("W 1AW ,HIRAM,P,MAXIM,a,b,c,d,225 MAIN ST,NEWINGTON,CT,06111,X\nK 1ABC,...");
    EXPECT_STREQ(q.contact, "W1AW ") << "the inner space is taken out";
    EXPECT_STREQ(q.name, "HIRAM, MAXIM");
    EXPECT_STREQ(q.street, "225 MAIN ST");
    EXPECT_STREQ(q.city, "NEWINGTON, CT  06111");

    EXPECT_STREQ(callbookEntry("DL1ABC,A,,B").contact, "DL1ABC");
    EXPECT_STREQ(callbookEntry("DL1ABC,A,,B").name, "A, B");
    EXPECT_STREQ(callbookEntry("K 1ABC").city, ",   ") << "missing fields are empty";

    const std::string x100(100, 'x'), y100(100, 'y'), z100(100, 'z');
    const QRZ l = callbookEntry(std::string(25, 'C') + "," + x100 + ",," + y100 + ",4,5,6,7," + z100 + "," +
                                x100 + "," + y100 + "," + z100 + ",");
    EXPECT_EQ(std::string(l.contact), std::string(19, 'C'));
    EXPECT_EQ(std::string(l.name), std::string(77, 'x') + ", ");
    EXPECT_EQ(std::string(l.street), std::string(79, 'z'));
    EXPECT_EQ(std::string(l.city), std::string(75, 'x') + ",   ");

    const QRZ m = callbookEntry("K 1ABC," + std::string(73, 'n') + ",,SMITH,4,5,6,7,S," +
                                std::string(70, 'c') + ",REGION,POSTCODE,");
    EXPECT_EQ(std::string(m.name), std::string(73, 'n') + ", SMIT");
    EXPECT_EQ(std::string(m.city), std::string(70, 'c') + ", REGIO  ");
}

TEST(Callbook, BlockIsReadInChunksWithATailForALateEntry) {
    const std::string w = entryLine("W 1AW ");
    std::string early = "-\n" + w;
    early.resize(2050, '.');
    // A first chunk of whole lines; in the second the entry starts after character 1900 and
    // its line feed is the chunk's last character.
    std::string lines;
    for (int i = 0; i < 20; ++i) lines += std::string(99, '.') + "\n";
    const std::string late = lines + std::string(1999 - w.size(), '.') + "\n" + w + std::string(200, '.');
    // The entry's line runs over the end of the first chunk.
    const std::string cut = std::string(1979, '.') + "\n" + w + std::string(3000, '.');

    const struct {
        std::string text;
        int blockSize;
        std::vector<std::size_t> asked;
        bool found;
    } cases[] = {
        {early, 2000, {2000}, true},
        {late, 4000, {2000, 2000, 100}, true},
        {late, 2000, {2000}, false},  // the chunks have reached the block size
        {late, 2001, {2000, 2000, 100}, true},
        {cut, 4000, {2000, 2000}, true},                       // looked at whole with the second chunk
        {std::string(3000, '\n'), 9000, {2000, 2000}, false},  // the file ends
        {early, 0, {}, false},
        {early, -2000, {}, false},
    };
    for (const auto& c : cases) {
        MemoryText m(c.text);
        const auto q = searchBlock(m.reader(), c.blockSize, "W 1AW ", 6);
        EXPECT_EQ(q.has_value(), c.found) << c.blockSize;
        EXPECT_EQ(m.asked, c.asked) << c.blockSize;
        if (q) {
            EXPECT_STREQ(q->city, "NEWINGTON, CT  06111");
        }
    }
}

TEST(Callbook, SearchOrderOfTheIndexLocations) {
    const auto entries = [](const std::string& folder) -> std::vector<std::string> {
        if (folder == "/media/op") return {"usb", "CDROM"};
        if (folder == "/run/media/op") return {"disc"};
        if (folder == "/mnt") return {"c", "b"};
        return {};
    };
    EXPECT_EQ(callbookIndexLocations("/opt/qrz/index.idx", "op", "/home/op", entries),
              (std::vector<std::string>{"/opt/qrz/index.idx", "/media/op/CDROM/callbk/callbkc.idx",
                                        "/media/op/usb/callbk/callbkc.idx",
                                        "/run/media/op/disc/callbk/callbkc.idx", "/mnt/b/callbk/callbkc.idx",
                                        "/mnt/c/callbk/callbkc.idx", "/home/op/callbk/callbkc.idx"}));
    EXPECT_EQ(callbookIndexLocations("", "", "", entries),
              (std::vector<std::string>{"/mnt/b/callbk/callbkc.idx", "/mnt/c/callbk/callbkc.idx"}));
}

TEST(Callbook, DataFileNameStaysInTheIndexFolder) {
    const struct {
        const char* index;
        std::optional<std::string> data;
    } cases[] = {
        {"callbkc.idx", "callbkc.dat"}, {"mycall.IDX", "mycall.dat"}, {"idx", "dat"},
        {"ab", std::nullopt},           {"..idx", std::nullopt},      {"a..b.idx", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(callbookDataName(c.index), c.data) << c.index;
}

namespace {
class CallbookFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string root() const { return dir.path().toStdString(); }
    std::string index() const { return root() + "/callbk/callbkc.idx"; }

    void write(const std::string& path, const std::string& bytes) {
        QDir().mkpath(QString::fromStdString(path.substr(0, path.rfind('/'))));
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Block 0: A1AA (ahead of what the index names for it), DL1ABC, K1ABC; block 1: W1AW.
    void install(const std::string& eol, const std::string& blockSize = "2000") {
        write(index(), headerText(blockSize, "2", "6") + "DL1ABCW 1AW ");
        write(root() + "/callbk/callbkc.dat",
              dataBlock({entryLine("A 1AA ", "ALPHA", eol), entryLine("DL1ABC", "DORA", eol),
                         entryLine("K 1ABC", "KARL", eol)},
                        2000, eol) +
                  dataBlock({entryLine("W 1AW ", "HIRAM", eol)}, 2000, eol));
    }
    CallbookResult find(const char* call) { return lookupCallbook(call, {index()}); }
};
}  // namespace

TEST_F(CallbookFiles, FindsEachCallsignInTheBlockTheIndexNames) {
    for (const std::string eol : {"\n", "\r\n"}) {
        install(eol);
        const struct {
            const char *call, *contact, *name;
        } cases[] = {
            {"w1aw", "W1AW ", "HIRAM, MAXIM"},
            {"K1ABC", "K1ABC", "KARL, MAXIM"},
            {"DL1ABC", "DL1ABC", "DORA, MAXIM"},
            {"A1AA", "A1AA ", "ALPHA, MAXIM"},
        };
        for (const auto& c : cases) {
            const CallbookResult r = find(c.call);
            ASSERT_EQ(r.outcome, CallbookOutcome::Found) << c.call << (eol.size() == 2 ? " CR LF" : " LF");
            EXPECT_STREQ(r.entry.contact, c.contact);
            EXPECT_STREQ(r.entry.name, c.name);
            EXPECT_STREQ(r.entry.street, "225 MAIN ST");
            EXPECT_STREQ(r.entry.city, "NEWINGTON, CT  06111") << "no carriage return is left in a field";
        }
        EXPECT_EQ(find("N1XYZ").outcome, CallbookOutcome::NotFound);
    }
}

// Entries around the end of the block's first 2000 characters: the middle one of three either
// crosses it or starts right at it. Each is found, with CR LF line ends as with LF.
TEST_F(CallbookFiles, EntriesAcrossTheReadBoundaryAreFound) {
    const std::string before = entryLine("DL1ABC", "DORA"), across = entryLine("K 1ABC", "KARL"),
                      after = entryLine("W 1AW ", "HIRAM");
    for (const std::size_t acrossAt : {std::size_t{1988}, std::size_t{2000}})
        for (const std::string eol : {"\n", "\r\n"}) {
            // In the text as read (CR LF as one LF): filler lines, then the three entries.
            std::string text = "-\n";
            while (text.size() + 80 + before.size() < acrossAt) text += std::string(70, '.') + "\n";
            text += std::string(acrossAt - before.size() - text.size() - 1, '.') + "\n";
            const std::size_t afterAt = acrossAt + across.size();
            text += before + across + after;
            ASSERT_EQ(text.find(across), acrossAt);
            text += std::string(4000 - text.size() - 1, '.') + "\n";
            std::string bytes;
            for (char c : text) bytes += c == '\n' ? eol : std::string(1, c);
            write(index(), headerText("4000", "1", "6") + "DL1ABC");
            write(root() + "/callbk/callbkc.dat", bytes);
            SCOPED_TRACE(testing::Message() << "across at " << acrossAt << ", after at " << afterAt
                                            << (eol.size() == 2 ? ", CR LF" : ", LF"));
            for (const char* call : {"DL1ABC", "K1ABC", "W1AW"}) {
                const CallbookResult r = find(call);
                EXPECT_EQ(r.outcome, CallbookOutcome::Found) << call;
                EXPECT_STREQ(r.entry.city, "NEWINGTON, CT  06111") << call;
            }
        }
}

TEST_F(CallbookFiles, ACallsignInAnotherBlockIsNotSeen) {
    // The index sends everything to block 0, whose one chunk ends before W1AW's entry.
    write(index(), headerText("2000", "1", "6") + "DL1ABC");
    write(root() + "/callbk/callbkc.dat",
          dataBlock({entryLine("DL1ABC")}, 2000, "\n") + dataBlock({entryLine("W 1AW ")}, 2000, "\n"));
    EXPECT_EQ(find("DL1ABC").outcome, CallbookOutcome::Found);
    EXPECT_EQ(find("W1AW").outcome, CallbookOutcome::NotFound);
}

TEST_F(CallbookFiles, NoBlockSizeFindsNothing) {
    for (const char* size : {"0", "none"}) {
        install("\n", size);
        EXPECT_EQ(find("K1ABC").outcome, CallbookOutcome::NotFound) << size;
    }
}

TEST_F(CallbookFiles, MissingFilesAndTheSearchOrder) {
    EXPECT_EQ(find("W1AW").outcome, CallbookOutcome::NoDatabase) << "nothing installed";
    write(index(), headerText("2000", "2", "6") + "DL1ABCW 1AW ");
    EXPECT_EQ(find("W1AW").outcome, CallbookOutcome::NoDatabase) << "an index without its data file";

    install("\n");
    QDir().mkpath(QString::fromStdString(root() + "/folder/callbkc.idx"));
    const CallbookResult r =
        lookupCallbook("W1AW", {root() + "/absent/callbkc.idx", root() + "/folder/callbkc.idx", index()});
    EXPECT_EQ(r.outcome, CallbookOutcome::Found) << "missing files and folders are passed over";

    write(root() + "/other/mycall.idx", headerText("2000", "2", "6") + "DL1ABCW 1AW ");
    EXPECT_EQ(lookupCallbook("W1AW", {root() + "/other/mycall.idx"}).outcome, CallbookOutcome::NoDatabase)
        << "the data file is the one beside the index that was found";
    write(root() + "/other/mycall.dat", dataBlock({entryLine("W 1AW ")}, 2000, "\n"));
    write(root() + "/other/mycall.idx", headerText("2000", "1", "6") + "W 1AW ");
    EXPECT_EQ(lookupCallbook("W1AW", {root() + "/other/mycall.idx"}).outcome, CallbookOutcome::Found);
}
