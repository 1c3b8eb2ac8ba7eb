// Something other than a file in a file's place: a FIFO, a device, an endless source, a file
// that cannot be read, a folder. Every reader returns at once with nothing, the exit save
// replaces only regular files and leaves alone what it could not read, and random bytes in
// the settings file never stop the panel.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_io.h"
#include "platform/port_map.h"
#include "rigctl/rig_settings.h"
#include "support/panel_fixture.h"
#include "windows/help_files.h"

namespace fs = std::filesystem;

namespace {
using Bytes = std::vector<std::uint8_t>;

// Watches FIFOs while a reader runs: a FIFO that some reader holds open is given an end (a
// writer that opens and closes), so that a blocked reader comes back and the test can say so
// instead of hanging.
class FifoWatch {
public:
    explicit FifoWatch(std::vector<std::string> fifos) : fifos_(std::move(fifos)) {
        thread_ = std::thread([this] {
            while (!done_) {
                for (const std::string& f : fifos_) {
                    const int fd = ::open(f.c_str(), O_WRONLY | O_NONBLOCK);
                    if (fd < 0) continue;  // no reader holds it
                    ::close(fd);
                    rescued_ = true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~FifoWatch() { stop(); }
    // True when a reader had opened a FIFO.
    bool stop() {
        done_ = true;
        if (thread_.joinable()) thread_.join();
        return rescued_;
    }

private:
    std::vector<std::string> fifos_;
    std::atomic<bool> done_{false}, rescued_{false};
    std::thread thread_;
};

class SpecialFiles : public PanelFixture {
protected:
    std::string fifo(const std::string& name) {
        EXPECT_EQ(::mkfifo(path(name).c_str(), 0600), 0) << name;
        return path(name);
    }
    bool isFifo(const std::string& name) const {
        struct stat st {};
        return ::lstat(path(name).c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
    }
};
}  // namespace

TEST_F(SpecialFiles, EveryReaderReturnsAtOnceFromAFifoAnEndlessDeviceOrAFolder) {
    const struct {
        const char* reader;
        std::function<bool(const std::string&)> readsSomething;
    } readers[] = {
        {"configuration file", [](const std::string& p) { return readWholeFile(p).has_value(); }},
        {"ZTNET.CFG", [](const std::string& p) { return readRigSettings(p).port != RigSettings{}.port; }},
        {"ZT640.PORTS", [](const std::string& p) { return !loadPortsFile(p).empty(); }},
        {"help and guide", [](const std::string& p) { return readTextFile(p).has_value(); }},
    };
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(path("folder"))));
    for (const auto& r : readers) {
        const std::string pipe = fifo("pipe");
        const std::string zero = path("zero");
        fs::create_symlink("/dev/zero", zero);  // endless: read until memory runs out
        {
            FifoWatch watch({pipe});
            for (const std::string& p : {pipe, zero, path("folder")})
                EXPECT_FALSE(r.readsSomething(p)) << r.reader << " " << p;
            EXPECT_FALSE(watch.stop()) << r.reader << " opened the FIFO and waited for a writer";
        }
        fs::remove(pipe);
        fs::remove(zero);
    }
}

TEST_F(SpecialFiles, TheSettingsFilesAsFifosDoNotHoldUpTheStart) {
    std::vector<std::string> fifos;
    for (const char* f : {"ZT640.CFG", "ZTMEM.CFG", "ZTRAM.CFG"}) fifos.push_back(fifo(f));
    FifoWatch watch(fifos);
    DFrame& d = panel();
    EXPECT_STREQ(d.call_sign, "CALLSIGN") << "the factory setting";
    EXPECT_FALSE(watch.stop()) << "the start waited on a FIFO";
    testing::internal::CaptureStderr();
    exitPanel();
    const std::string err = testing::internal::GetCapturedStderr();
    for (const char* f : {"ZT640.CFG", "ZTMEM.CFG", "ZTRAM.CFG"}) {
        EXPECT_TRUE(isFifo(f)) << f << " was replaced";
        EXPECT_NE(err.find(std::string(f) + ": it is not a regular file"), std::string::npos) << err;
    }
}

TEST_F(SpecialFiles, OnlyRegularFilesAreReplacedAndALinkedFileIsWrittenThroughItsLink) {
    const Bytes bytes = {1, 2, 3};
    fifo("pipe");
    fs::create_symlink(path("pipe"), path("to-pipe"));
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(path("folder"))));
    std::vector<std::string> refused = {"pipe", "to-pipe", "folder"};
    if (::geteuid() == 0) {  // a device node, as only root can make one: the null device
        ASSERT_EQ(::mknod(path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
        fs::create_symlink(path("null"), path("to-null"));
        refused.insert(refused.end(), {"null", "to-null"});
    }
    for (const std::string& name : refused) {
        const auto type = fs::symlink_status(path(name)).type();
        EXPECT_EQ(replaceFile(path(name), bytes), "it is not a regular file") << name;
        EXPECT_EQ(fs::symlink_status(path(name)).type(), type) << name << " was replaced";
    }
    if (::geteuid() == 0) {
        EXPECT_TRUE(fs::is_character_file(path("null")));
    }

    writeFile("real.CFG", {9, 9, 9, 9});
    ::chmod(path("real.CFG").c_str(), 0640);
    fs::create_symlink("real.CFG", path("ZT640.CFG"));
    EXPECT_EQ(replaceFile(path("ZT640.CFG"), bytes), "");
    EXPECT_TRUE(fs::is_symlink(path("ZT640.CFG")));
    EXPECT_EQ(readFile("real.CFG"), bytes);
    EXPECT_EQ(fs::status(path("real.CFG")).permissions(), fs::perms(0640))
        << "the old file's access rights stay";
    std::set<std::string> names, expected(refused.begin(), refused.end());
    expected.insert({"real.CFG", "ZT640.CFG"});
    for (const auto& e : fs::directory_iterator(path("."))) names.insert(e.path().filename().string());
    EXPECT_EQ(names, expected) << "no temporary file is left";
}

TEST_F(SpecialFiles, AFileThatIsThereButDoesNotReadIsLeftAloneAtExit) {
    // A link that leads round in a circle reads for everyone; access rights stop all but root.
    fs::create_symlink("ZTMEM.CFG", path("ZTMEM.CFG"));
    const bool root = ::geteuid() == 0;
    if (!root) {
        writeFile("ZT640.CFG", Bytes(254, 0x41));
        ::chmod(path("ZT640.CFG").c_str(), 0200);
    }
    panel();
    testing::internal::CaptureStderr();
    exitPanel();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::is_symlink(path("ZTMEM.CFG")));
    EXPECT_NE(err.find("ZTMEM.CFG could not be read at start and is left as it is"), std::string::npos)
        << err;
    if (!root) {
        ::chmod(path("ZT640.CFG").c_str(), 0600);
        EXPECT_EQ(readFile("ZT640.CFG"), Bytes(254, 0x41));
    }
    EXPECT_EQ(readFile("ZTRAM.CFG").size(), 900u) << "a file that was missing is still saved";
}

TEST_F(SpecialFiles, ACopyThatEndsAtStartBecauseAnotherRunsWritesNothing) {
    writeFile("ZT640.CFG", Bytes(254, 0));  // read at start by this copy
    panel().com_port = 1;
    pf.desk.running.push_back("Norwind ZT640R Com1");  // the first copy
    panel().startupBlock();
    ASSERT_FALSE(pf.dlg.texts().empty());
    EXPECT_EQ(pf.dlg.texts().back(), "Norwind ZT640R Com1 already running.");
    // Meanwhile the first copy quits and saves its session.
    const Bytes first(254, 0x5A);
    writeFile("ZT640.CFG", first);
    exitPanel();
    EXPECT_EQ(readFile("ZT640.CFG"), first);
    EXPECT_FALSE(fileExists("ZTMEM.CFG"));
    EXPECT_FALSE(fileExists("ZTRAM.CFG"));
}

TEST_F(SpecialFiles, RandomBytesInTheSettingsFileNeverStopThePanel) {
    std::mt19937 random(640);
    for (int run = 0; run < 50; ++run) {
        Bytes b(254);
        for (auto& x : b) x = static_cast<std::uint8_t>(random());
        writeFile("ZT640.CFG", b);
        DFrame& d = panel();
        d.show();
        d.Paint();
        d.EvTimer(timer_id::Housekeeping);
        d.hide();
        exitPanel();
        EXPECT_EQ(readFile("ZT640.CFG").size(), 254u) << run;
    }
}
