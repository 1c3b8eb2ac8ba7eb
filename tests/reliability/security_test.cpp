// The outside surfaces: who may read the files the panel creates and its local sockets, what
// the logbook interface file may ask of the radio, and which names the logbook chooser takes
// from the working directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "logbook/logging.h"
#include "logbook/rules/logbook_files.h"
#include "platform/desktop_local.h"
#include "radio/rules/logbook_interface_file.h"
#include "support/panel_fixture.h"

namespace {

mode_t modeOf(const std::string& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return 0;
    return st.st_mode;
}

// Sets the umask for the life of a test step.
class Umask {
public:
    explicit Umask(mode_t m) : old_(::umask(m)) {}
    ~Umask() { ::umask(old_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t old_;
};

constexpr struct {
    mode_t umask;
    mode_t expected;
} kUmasks[] = {{022, 0644}, {077, 0600}};

class CreatedFiles : public PanelFixture {};

}  // namespace

TEST_F(CreatedFiles, ConfigurationFilesFollowTheUmask) {
    for (const auto& u : kUmasks) {
        for (const char* f : {"ZT640.CFG", "ZTMEM.CFG", "ZTRAM.CFG"}) std::filesystem::remove(path(f));
        {
            Umask m(u.umask);
            panel();
            exitPanel();
        }
        for (const char* f : {"ZT640.CFG", "ZTMEM.CFG", "ZTRAM.CFG"}) {
            const mode_t mode = modeOf(path(f));
            ASSERT_TRUE(S_ISREG(mode)) << f;
            EXPECT_EQ(mode & 0777, u.expected) << f << " under umask 0" << std::oct << u.umask;
        }
    }
}

TEST_F(CreatedFiles, LogbookInterfaceFileFollowsTheUmask) {
    const std::string name = "ZT640_02.DAT";
    for (const auto& u : kUmasks) {
        DFrame& d = connected(2);
        std::filesystem::remove(path(name));
        {
            Umask m(u.umask);
            ASSERT_EQ(d.LogiOpen(), 1);
        }
        d.LogiClose();
        EXPECT_EQ(modeOf(path(name)) & 0777, u.expected) << "umask 0" << std::oct << u.umask;
        exitPanel();
    }
}

TEST_F(CreatedFiles, LogbookAndItsConfigurationFollowTheUmask) {
    for (const auto& u : kUmasks) {
        std::filesystem::remove(path("ZTLOG.CFG"));
        std::filesystem::remove(path("zlog2601.DAT"));
        pf.clk.today = {2026, 1, 5, 0};
        DFrame& d = panel();
        LogbookGlobals lb;
        std::strcpy(lb.log_data.contact, "W1AW");
        {
            Umask m(u.umask);
            ASSERT_EQ(logContact(d, lb), 1);
        }
        for (const char* f : {"ZTLOG.CFG", "zlog2601.DAT"})
            EXPECT_EQ(modeOf(path(f)) & 0777, u.expected) << f << " under umask 0" << std::oct << u.umask;
        exitPanel();
    }
}

TEST(LocalSockets, OnlyTheUserMayConnectWhateverTheUmask) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A permissive umask: the socket's mode must come from the server, not from the umask.
    Umask m(0);
    LocalDesktop desk(dir.path());
    ASSERT_TRUE(desk.registerCaption(
        "Norwind ZT640R", [](int) {}, [](int) {}));
    const std::string socket = desk.socketPath("Norwind ZT640R").toStdString();
    const mode_t mode = modeOf(socket);
    ASSERT_TRUE(S_ISSOCK(mode)) << socket;
    EXPECT_EQ(mode & 077, 0u) << "group or others may connect: 0" << std::oct << (mode & 0777);
    EXPECT_NE(mode & S_IRUSR, 0u);
    EXPECT_NE(mode & S_IWUSR, 0u);
    desk.unregisterCaption();
}

namespace {
class InterfaceRequests : public PanelFixture {
protected:
    static constexpr const char* kFile = "ZT640_02.DAT";
    DFrame& on(int vfo) {
        DFrame& d = connected(2);
        d.vfo = vfo;
        d.CmSpLogIOn();
        EXPECT_EQ(d.logi, 1);
        pf.radio.clearRecord();
        return d;
    }
    void poke(int offset, i32 value, int size) const { pokeFile(kFile, offset, value, size); }
};
}  // namespace

TEST_F(InterfaceRequests, OutOfRangeRequestsSendNothing) {
    const struct {
        int offset, size, vfo;
        i32 value;
    } cases[] = {
        {kLogiReqFreqA, 4, 1, 0},         {kLogiReqFreqA, 4, 1, 29999},     {kLogiReqFreqA, 4, 1, 30000001},
        {kLogiReqFreqA, 4, 1, -14074000}, {kLogiReqFreqA, 4, 1, INT32_MIN}, {kLogiReqFreqB, 4, 2, 0},
        {kLogiReqFreqB, 4, 2, 29999},     {kLogiReqFreqB, 4, 2, 30000001},  {kLogiReqFreqB, 4, 2, -7040000},
        {kLogiReqMode, 2, 1, 0},          {kLogiReqMode, 2, 1, 6},          {kLogiReqMode, 2, 1, -1},
        {kLogiReqMode, 2, 1, 32767},
    };
    for (const auto& c : cases) {
        DFrame& d = on(c.vfo);
        const i32 a = d.freq_a, b = d.freq_b;
        const int mode = d.mode;
        poke(c.offset, c.value, c.size);
        d.logiExchange();
        EXPECT_TRUE(pf.radio.frames.empty()) << "field " << c.offset << " value " << c.value;
        EXPECT_EQ(d.freq_a, a) << c.value;
        EXPECT_EQ(d.freq_b, b) << c.value;
        EXPECT_EQ(d.mode, mode) << c.value;
        exitPanel();
    }
}

TEST_F(InterfaceRequests, InRangeRequestIsSent) {
    // The other side of the range check: a request just inside it reaches the radio.
    DFrame& d = on(1);
    poke(kLogiReqFreqA, 30000, 4);
    d.logiExchange();
    EXPECT_FALSE(pf.radio.frames.empty());
    EXPECT_EQ(d.freq_a, 30000);
}

namespace {
class LogbookListing : public PanelFixture {};
}  // namespace

TEST_F(LogbookListing, OnlyTwelveCharacterLogbookNamesAreListed) {
    panel();
    const char* files[] = {"ZLOG0001.DAT",  "zlog0002.dat", "ZLOG0001.DAT.bak", "ZLOG001.DAT",
                           "ZLOG00001.DAT", "XLOG0001.DAT", "ZLOG0001.TXT",     "ZLOG 1 ;.DAT",
                           "ZLOG$(x).DAT",  ".ZLOG001.DAT", "zlog0003.DA",      "ZT640.CFG"};
    for (const char* f : files) writeFile(f, {0, 0, 60, 0});
    std::filesystem::create_directory(path("ZLOG0009.DAT"));  // a directory is no logbook

    const std::vector<std::string> listed = findLogbooks();
    for (const std::string& n : listed) {
        EXPECT_EQ(n.size(), 12u) << n;
        EXPECT_TRUE(isLogbookFileName(n)) << n;
        EXPECT_EQ(n.find('/'), std::string::npos) << n;
    }
    // Odd characters within the form stay a name: no shell ever sees them.
    EXPECT_EQ(listed,
              (std::vector<std::string>{"ZLOG 1 ;.DAT", "ZLOG$(x).DAT", "ZLOG0001.DAT", "zlog0002.dat"}));
}
