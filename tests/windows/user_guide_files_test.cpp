// The shipped help text, user guide and topic list: installed into the working directory
// when missing, read as text, and laid out as the panel reads them.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <memory>

#include "panel/rules/help_text.h"
#include "support/panel_fixture.h"
#include "windows/help_files.h"
#include "windows/rules/guide_text.h"

namespace {
namespace fs = std::filesystem;

void put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string shipped(const char* name) {
    const fs::path share = fs::path(__FILE__).parent_path() / ".." / ".." / "share";
    const auto text = readTextFile((share / name).string());
    return text ? *text : std::string();
}

class HelpFiles : public PanelFixture {};
}  // namespace

TEST_F(HelpFiles, MissingFilesAreCopiedExistingOnesLeftAlone) {
    QTemporaryDir share;
    put(fs::path(share.path().toStdString()) / "ZT640.TXT", "shipped help");
    put(fs::path(share.path().toStdString()) / "ZT640.MAN", "shipped guide");
    put(fs::path(share.path().toStdString()) / "ZT640.LST", "shipped list\n");
    writeFile("ZT640.TXT", {'m', 'i', 'n', 'e'});

    installHelpFiles(share.path().toStdString());
    const auto text = [&](const char* name) {
        const auto b = readFile(name);
        return std::string(b.begin(), b.end());
    };
    EXPECT_EQ(text("ZT640.TXT"), "mine");
    EXPECT_EQ(text("ZT640.MAN"), "shipped guide");
    EXPECT_EQ(text("ZT640.LST"), "shipped list\n");

    fs::remove(path("ZT640.MAN"));
    installHelpFiles((fs::path(share.path().toStdString()) / "missing").string());
    EXPECT_FALSE(fileExists("ZT640.MAN")) << "nothing to copy from";
}

TEST_F(HelpFiles, ShareFolderBesideOrAboveTheProgram) {
    const fs::path root = fs::current_path();
    put(root / "build" / "share" / "ZT640.TXT", "x");
    put(root / "usr" / "share" / "zt640" / "ZT640.TXT", "x");
    put(root / "tree" / "share" / "ZT640.TXT", "x");
    fs::create_directories(root / "usr" / "bin");
    fs::create_directories(root / "tree" / "build");
    fs::create_directories(root / "nowhere" / "bin");
    EXPECT_EQ(fs::path(findShareDir((root / "build").string())), root / "build" / "share");
    EXPECT_EQ(fs::path(findShareDir((root / "usr" / "bin").string())), root / "usr" / "share" / "zt640");
    EXPECT_EQ(fs::path(findShareDir((root / "tree" / "build").string())), root / "tree" / "share");
    EXPECT_EQ(findShareDir((root / "nowhere" / "bin").string()), "");
}

TEST_F(HelpFiles, TextFilesReadCrLfAsLf) {
    writeFile("a.txt", {'a', '\r', '\n', 'b', '\r', 'c', '\n', '\r'});
    EXPECT_EQ(readTextFile("a.txt"), std::string("a\nb\rc\n\r"));
    EXPECT_EQ(readTextFile("absent.txt"), std::nullopt);
}

TEST(HelpFilesShipped, FifteenWholeHelpPages) {
    const std::string file = shipped("ZT640.TXT");
    ASSERT_FALSE(file.empty());
    for (int page = 1; page <= kHelpPages; ++page) {
        const std::string text = helpPage(file, page);
        EXPECT_GT(text.size(), 200u) << helpTitle(page) << " is nearly empty";
        EXPECT_LT(text.size(), static_cast<std::size_t>(kHelpPageMax)) << helpTitle(page) << " is cut";
        EXPECT_NE(text.front(), '\n') << helpTitle(page);
        EXPECT_NE(text.back(), '\n') << helpTitle(page);
        EXPECT_EQ(text.find('\t'), std::string::npos) << helpTitle(page);
    }
}

TEST(HelpFilesShipped, TopicListMatchesTheGuide) {
    const std::string list = shipped("ZT640.LST");
    const std::string guide = shipped("ZT640.MAN");
    const std::vector<std::string> names = readTopicNames(list);
    ASSERT_GE(names.size(), 10u);
    int topics = 0;
    for (const char c : guide) topics += c == '@';
    EXPECT_EQ(topics, static_cast<int>(names.size())) << "one topic per name";
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        const std::string& name = names[static_cast<std::size_t>(i)];
        EXPECT_LE(name.size(), 32u) << name << " does not fit the dialog's field";
        EXPECT_NE(name.front(), '\n') << "blank line before " << name;
        auto t = std::make_unique<GuideTopic>();
        loadTopic(*t, guide, i);
        ASSERT_GT(t->numlines, 3) << name;
        EXPECT_EQ(t->line(0), name) << "topic " << i << " opens with its own name";
        EXPECT_LT(t->numlines, kGuideLines) << name << " is cut";
        EXPECT_LT(t->sbuf[t->numlines - 1] + t->lbuf[t->numlines - 1], kGuideChars) << name << " is cut";
        EXPECT_LE(t->maxline, 60) << name << " is wider than the window";
    }
}
