// Whole-file reads and atomic replacement.
#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <iterator>

namespace {
// Each test gets a fresh directory, which QTemporaryDir deletes again with the fixture. Files are
// laid and inspected with plain streams, so a fault in the functions under test cannot hide
// itself.
class FileIo : public ::testing::Test {
protected:
    std::string path(const char* name) const { return (dir.path() + "/" + name).toStdString(); }
    void lay(const std::string& p, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A file that cannot be opened also comes back as an empty vector, so this alone does not tell
    // a missing file from an empty one.
    std::vector<std::uint8_t> contents(const std::string& p) const {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    QTemporaryDir dir;
};
}  // namespace

TEST_F(FileIo, ReadsWhatOpensAndNothingElse) {
    EXPECT_FALSE(readWholeFile(path("absent")).has_value());
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    // Linux lets a directory be opened read-only, so a successful open does not prove that there
    // is a file to read.
    EXPECT_FALSE(readWholeFile(path("sub")).has_value()) << "a directory is not a file";

    lay(path("empty"), {});
    const auto empty = readWholeFile(path("empty"));
    // An empty file is a successful read of no bytes, unlike the absent file above, which gives no
    // value at all.
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());

    // Zeros at both ends and bytes above 0x7F would show up a read that stops at a NUL or treats
    // the data as text.
    const std::vector<std::uint8_t> bytes = {0, 1, 0xFF, 0x80, 0};
    lay(path("some"), bytes);
    EXPECT_EQ(readWholeFile(path("some")), bytes);
}

TEST_F(FileIo, AHugeFileIsReadOnlyUpToTheCap) {
    std::vector<std::uint8_t> big(kMaxReadBytes + 4096, 0x5A);
    // The marker in the first byte shows that the start of the file is kept and the 4096 bytes
    // past the cap are dropped.
    big[0] = 1;
    lay(path("big"), big);
    const auto read = readWholeFile(path("big"));
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), kMaxReadBytes);
    EXPECT_EQ((*read)[0], 1);
}

TEST_F(FileIo, WriteReplacesTheWholeFile) {
    const std::string p = path("ZT640.CFG");
    // Writing 3 bytes over these 300 without truncating would leave 297 bytes of 0xEE behind.
    lay(p, std::vector<std::uint8_t>(300, 0xEE));
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    EXPECT_TRUE(writeFileAtomically(p, bytes));
    EXPECT_EQ(contents(p), bytes) << "nothing of the longer old file is left";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ZT640.CFG"}) << "no temporary file left";
}

TEST_F(FileIo, AFailedWriteWarnsNamingTheFileAndKeepsWhatWasThere) {
    const std::string blocked = path("blocked");
    ASSERT_TRUE(QDir(dir.path()).mkdir("blocked"));
    const std::string nowhere = path("no/such/dir/ZTMEM.CFG");
    // Two ways to fail: the target name is taken by a directory, or the parent directory does not
    // exist.
    for (const std::string& p : {blocked, nowhere}) {
        testing::internal::CaptureStderr();
        const std::vector<std::uint8_t> bytes = {9};
        EXPECT_FALSE(writeFileAtomically(p, bytes));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(p), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    EXPECT_TRUE(QFileInfo(QString::fromStdString(blocked)).isDir());
}
