// A full disk: the working directory on a 64 kB tmpfs filled to the last block. Every file the
// panel writes keeps its old contents, no half-written file is left beside it, and the operator
// is told. The mount needs root (as in CI); elsewhere the test is skipped and says so.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "logbook/adif.h"
#include "logbook/logging.h"
#include "logbook/rules/logbook_files.h"
#include "rigctl/rig_settings.h"
#include "support/panel_fixture.h"
#include "windows/help_files.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

class FullDisk : public PanelFixture {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount a 64 kB tmpfs for the full disk";
        mountPoint = QDir::currentPath().toStdString();
        if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
        mounted = true;
        ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(mountPoint)));  // into the mount
    }
    void TearDown() override {
        exitPanel();
        if (!mounted) return;
        ASSERT_TRUE(QDir::setCurrent("/"));
        EXPECT_EQ(::umount2(mountPoint.c_str(), MNT_DETACH), 0) << std::strerror(errno);
    }
    // Takes every block left.
    void fill() {
        std::FILE* f = std::fopen("filler", "wb");
        ASSERT_NE(f, nullptr);
        std::setvbuf(f, nullptr, _IONBF, 0);
        const std::vector<char> block(512, 'F');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
        }
        std::fclose(f);
        std::FILE* g = std::fopen("filler2", "wb");  // the last bytes, one at a time
        if (g) {
            std::setvbuf(g, nullptr, _IONBF, 0);
            while (std::fputc('F', g) != EOF) {
            }
            std::fclose(g);
        }
    }
    std::map<std::string, Bytes> snapshot() const {
        std::map<std::string, Bytes> m;
        for (const QString& name : QDir(QString::fromStdString(mountPoint)).entryList(QDir::Files))
            if (!name.startsWith("filler")) m[name.toStdString()] = readFile(name.toStdString());
        return m;
    }

    std::string mountPoint;
    bool mounted = false;
};
}  // namespace

TEST_F(FullDisk, EveryFileThePanelWritesKeepsItsOldContentsAndTheOperatorIsTold) {
    // The files of an earlier session, on a disk with room.
    {
        DFrame& d = panel();
        d.freq_a = 7050000;
        exitPanel();
    }
    writeFile(kRigSettingsFile, {'r', 'i', 'g', 'c', 't', 'l', ' ', 'o', 'f', 'f', '\n'});
    const auto head = encodeLogbookHeader({kLogRecordSize, 0});
    writeFile("zlog2601.DAT", Bytes(head.begin(), head.end()));
    writeFile("zlog2601.adi", {'o', 'l', 'd', '\n'});
    const auto before = snapshot();
    ASSERT_EQ(before.size(), 6u);
    fill();

    // A session that changes everything.
    DFrame& d = panel();
    d.show();  // the window is up: the operator is told in a box as well
    d.freq_a = 14250000;
    d.mode = CW;
    testing::internal::CaptureStderr();
    d.CmSpRigCtlOff();
    ASSERT_FALSE(pf.dlg.texts().empty());
    EXPECT_EQ(pf.dlg.texts().back().rfind("Unable to write ZTNET.CFG:\nNo space left on device.", 0), 0u)
        << pf.dlg.texts().back();
    const AdifExportResult adif = exportLogbookToAdif("zlog2601.DAT", "zlog2601.adi");
    EXPECT_FALSE(adif.ok());
    EXPECT_NE(adif.error.find("No space left on device"), std::string::npos) << adif.error;
    d.hide();
    exitPanel();
    const std::string err = testing::internal::GetCapturedStderr();
    for (const char* f : {"ZT640.CFG", "ZTMEM.CFG", "ZTRAM.CFG", "ZTNET.CFG"})
        EXPECT_NE(err.find(std::string(f) + ": No space left on device"), std::string::npos)
            << f << " is not named on standard error:\n"
            << err;
    EXPECT_EQ(snapshot(), before) << "a file changed, or a temporary one was left";
}

TEST_F(FullDisk, HelpFilesThatDoNotFitAreNotInstalledEmpty) {
    QTemporaryDir share;  // on the ordinary disk
    for (const char* name : kHelpFileNames) {
        QFile f(share.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'h'));
    }
    fill();
    testing::internal::CaptureStderr();
    installHelpFiles(share.path().toStdString());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(snapshot().empty()) << "an empty help file would stand for the help from then on";
    for (const char* name : kHelpFileNames) EXPECT_NE(err.find(name), std::string::npos) << err;
}

TEST_F(FullDisk, AFirstContactIsToldAndLeavesNoEmptyFileBehind) {
    fill();
    LogbookGlobals lb;
    DFrame& d = panel();
    std::strcpy(lb.log_data.contact, "W1AW");
    for (int attempt = 0; attempt < 2; ++attempt) {
        lb.log_update = 1;
        EXPECT_EQ(logContact(d, lb), 0);
        ASSERT_EQ(pf.dlg.texts().size(), attempt + 1u);
        EXPECT_EQ(pf.dlg.texts().back(), "Unable to open ./ZTLOG.CFG.\nNo space left on device.");
        EXPECT_EQ(lb.log_update, 1) << "the entry stays unlogged for the next try";
        EXPECT_TRUE(snapshot().empty()) << "nothing half-made is left";
    }
    // With room again the same entry is logged.
    ASSERT_EQ(::unlink("filler"), 0);
    EXPECT_EQ(logContact(d, lb), 1);
    EXPECT_EQ(readFile("ZTLOG.CFG").size(), static_cast<std::size_t>(kLogConfigSize));
}
