// The logbook interface file: its layout rules, opening, publication after acknowledged
// commands, the busy word and the once-a-second pick-up of requests.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>

#include "radio/rules/logbook_interface_file.h"
#include "support/panel_fixture.h"

TEST(LogiFileRules, NameCarriesThePortInTwoDigits) {
    const struct {
        int port;
        const char* name;
    } cases[] = {
        {2, "./ZT640_02.DAT"}, {10, "./ZT640_10.DAT"}, {1, "./ZT640_01.DAT"}, {12, "./ZT640_12.DAT"}};
    for (const auto& c : cases) EXPECT_EQ(logiFileName(c.port), c.name) << c.port;
}

TEST(LogiFileRules, PublishedFrequencyFieldsFollowSimplexAndSplit) {
    const struct {
        int letter, vfo, fields;
    } cases[] = {{'R', 1, 3}, {'T', 1, 3}, {'t', 1, 3}, {'R', 2, 1}, {'T', 2, 2}, {'t', 2, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(logiFrequencyFields(c.letter, c.vfo), c.fields) << char(c.letter) << c.vfo;
}

TEST(LogiFileRules, RequestRanges) {
    const struct {
        i32 hz;
        bool taken;
    } freqs[] = {{0, false},       {20000, false},   {29999, false},    {30000, true},
                 {14074000, true}, {30000000, true}, {30000001, false}, {-14074000, false}};
    for (const auto& c : freqs) EXPECT_EQ(logiFrequencyRequest(c.hz), c.taken) << c.hz;
    const struct {
        int mode;
        bool taken;
    } modes[] = {{0, false}, {1, true}, {5, true}, {6, false}, {7, false}, {-1, false}};
    for (const auto& c : modes) EXPECT_EQ(logiModeRequest(c.mode), c.taken) << c.mode;
}

namespace {
constexpr const char* kFile = "ZT640_02.DAT";

class LogbookInterface : public PanelFixture {
protected:
    // The radio on port 2 with the interface switched on.
    DFrame& on() {
        DFrame& d = connected(2);
        d.CmSpLogIOn();
        EXPECT_EQ(d.logi, 1);
        pf.radio.clearRecord();
        return d;
    }
    std::vector<std::uint8_t> bytes() const { return readFile(kFile); }
    int field16(int offset) const {
        const auto b = bytes();
        return static_cast<std::int16_t>(b.at(offset) | (b.at(offset + 1) << 8));
    }
    i32 field32(int offset) const {
        const auto b = bytes();
        return static_cast<i32>(b.at(offset) | (b.at(offset + 1) << 8) | (b.at(offset + 2) << 16) |
                                (static_cast<std::uint32_t>(b.at(offset + 3)) << 24));
    }
    // Another program writing a field in place, as the partners do; it takes no lock.
    void poke(int offset, i32 value, int size) const { pokeFile(kFile, offset, value, size); }
    void second() { panel().EvTimer(timer_id::Housekeeping); }
};
}  // namespace

TEST_F(LogbookInterface, OpeningWritesTheStateInPlaceAndClearsTheRequests) {
    // A longer file left by a partner, with stale requests: the first 22 bytes are rewritten,
    // the rest stays (the file is never truncated).
    std::vector<std::uint8_t> old(30, 0xEE);
    writeFile(kFile, old);
    DFrame& d = connected(2);
    d.freq_a = 7040000;
    d.freq_b = 7050000;
    d.mode = CW;
    ASSERT_EQ(d.LogiOpen(), 1);
    EXPECT_GT(d.logi_fd, 0);
    const std::vector<std::uint8_t> expected = {0,    0,                 // busy
                                                0x00, 0x6C, 0x6B, 0x00,  // 7040000
                                                0x10, 0x93, 0x6B, 0x00,  // 7050000
                                                2,    0,                 // CW
                                                0,    0,    0,    0,    0,    0,    0,    0,    0,
                                                0,    0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(bytes(), expected);
}

TEST_F(LogbookInterface, CreatedFileFollowsTheUmask) {
    const mode_t old = ::umask(027);
    DFrame& d = connected(10);
    const int opened = d.LogiOpen();
    ::umask(old);
    ASSERT_EQ(opened, 1);
    struct stat st {};
    ASSERT_EQ(::stat(path("ZT640_10.DAT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(readFile("ZT640_10.DAT").size(), 22u);
}

TEST_F(LogbookInterface, OnAndOff) {
    DFrame& d = connected(2);
    d.lockit = 1;
    d.CmSpLogIOn();
    EXPECT_EQ(d.logi, 0) << "nothing while locked";
    EXPECT_FALSE(fileExists(kFile));
    d.lockit = 0;
    d.CmSpLogIOn();
    EXPECT_EQ(d.logi, 1);
    const int fd = d.logi_fd;
    d.CmSpLogIOn();
    EXPECT_EQ(d.logi_fd, fd) << "already on: not opened again";
    d.CmSpLogIOff();
    EXPECT_EQ(d.logi, 0);
    EXPECT_LE(d.logi_fd, 0);
    EXPECT_TRUE(fileExists(kFile)) << "the file is never deleted";
    EXPECT_TRUE(pf.dlg.shown.empty());
}

TEST_F(LogbookInterface, UnopenableFileLeavesTheInterfaceOff) {
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(path(kFile))));
    DFrame& d = connected(2);
    d.CmSpLogIOn();
    EXPECT_EQ(d.logi, 0);
    EXPECT_LE(d.logi_fd, 0);
    ASSERT_EQ(pf.dlg.shown.size(), 1u);
    EXPECT_EQ(pf.dlg.shown[0].text, "Unable to open logbook interface file.");
    EXPECT_EQ(pf.dlg.shown[0].caption, d.title());
    EXPECT_EQ(pf.dlg.shown[0].buttons, Buttons::Ok);
}

TEST_F(LogbookInterface, AcknowledgedFrequenciesArePublished) {
    DFrame& d = on();
    ASSERT_EQ(d.Send_frq('R', 7040000.0), 1);
    EXPECT_EQ(field32(kLogiFreqA), 7040000);
    EXPECT_EQ(field32(kLogiFreqB), 7040000) << "simplex: both";

    d.vfo = vfo::Split;
    ASSERT_EQ(d.Send_frq('R', 14074000.0), 1);
    EXPECT_EQ(field32(kLogiFreqA), 14074000);
    EXPECT_EQ(field32(kLogiFreqB), 7040000) << "split: 'R' is frequency A only";
    ASSERT_EQ(d.Send_frq('t', 14076000.0), 1);
    EXPECT_EQ(field32(kLogiFreqA), 14074000);
    EXPECT_EQ(field32(kLogiFreqB), 14076000);
    ASSERT_EQ(d.Send_frq('R', 35000000.7), 1);
    EXPECT_EQ(field32(kLogiFreqA), 29999700) << "the clamped whole-hertz value";
    ASSERT_EQ(d.Send_frq('r', 10000000.0), 1);
    EXPECT_EQ(field32(kLogiFreqA), 29999700) << "'r' is not published";

    ASSERT_EQ(d.Send_cmd('M', 3), 1);
    EXPECT_EQ(field16(kLogiMode), 3);
    EXPECT_EQ(field16(kLogiBusy), 0);
    EXPECT_EQ(d.logi_update, 0);
}

TEST_F(LogbookInterface, UnacknowledgedCommandsAreNotPublished) {
    DFrame& d = on();
    const auto before = bytes();
    pf.radio.onFrame = ScriptedSerial::refuseAll();
    EXPECT_EQ(d.Send_frq('R', 7040000.0), 0);
    EXPECT_EQ(d.Send_cmd('M', 2), 0);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(d.logi_update, 0);
}

TEST_F(LogbookInterface, BusyPartnerDefersPublicationToTheNextFreeSecond) {
    DFrame& d = on();
    poke(kLogiBusy, 1, 2);
    const auto held = bytes();
    ASSERT_EQ(d.Send_frq('R', 7040000.0), 1);
    d.freq_a = d.freq_b = 7040000;  // as the caller stores it
    ASSERT_EQ(d.Send_cmd('M', 2), 1);
    d.mode = CW;
    EXPECT_EQ(bytes(), held) << "nothing is written while the partner holds the file";
    EXPECT_EQ(d.logi_update, 7);

    second();
    EXPECT_EQ(bytes(), held) << "a busy second is skipped whole";
    EXPECT_EQ(d.logi_update, 7);

    poke(kLogiBusy, 0, 2);
    second();
    EXPECT_EQ(field32(kLogiFreqA), 7040000);
    EXPECT_EQ(field32(kLogiFreqB), 7040000);
    EXPECT_EQ(field16(kLogiMode), 2);
    EXPECT_EQ(field16(kLogiBusy), 0);
    EXPECT_EQ(d.logi_update, 0);
}

TEST_F(LogbookInterface, FrequencyARequestTunesWithinASecond) {
    DFrame& d = on();
    poke(kLogiReqFreqA, 14074000, 4);
    second();
    EXPECT_NE(pf.radio.letters().find('R'), std::string::npos);
    EXPECT_EQ(d.freq_a, 14074000);
    EXPECT_EQ(d.freq_b, 14074000) << "simplex: B follows";
    EXPECT_EQ(d.fClick, 3);
    EXPECT_EQ(field32(kLogiReqFreqA), 0);
    EXPECT_EQ(field16(kLogiBusy), 0);
    EXPECT_EQ(field32(kLogiFreqA), 14200000) << "published the second after";
    second();
    EXPECT_EQ(field32(kLogiFreqA), 14074000);
    EXPECT_EQ(field32(kLogiFreqB), 14074000);
}

TEST_F(LogbookInterface, RequestOutsideTheRangeStaysInTheFile) {
    DFrame& d = on();
    poke(kLogiReqFreqA, 20000, 4);
    poke(kLogiReqMode, 7, 2);
    second();
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(d.freq_a, 14200000);
    EXPECT_EQ(field32(kLogiReqFreqA), 20000);
    EXPECT_EQ(field16(kLogiReqMode), 7);
    EXPECT_EQ(field16(kLogiBusy), 0);
}

TEST_F(LogbookInterface, RefusedRequestIsStillCleared) {
    DFrame& d = on();
    pf.radio.onFrame = ScriptedSerial::refuse("R");
    poke(kLogiReqFreqA, 14074000, 4);
    second();
    EXPECT_EQ(d.freq_a, 14200000);
    EXPECT_EQ(field32(kLogiReqFreqA), 0);
}

TEST_F(LogbookInterface, FrequencyBRequestOnlyInSplit) {
    DFrame& d = on();
    poke(kLogiReqFreqB, 7050000, 4);
    second();
    EXPECT_EQ(pf.radio.letters().find('t'), std::string::npos);
    EXPECT_EQ(d.freq_b, 14200000);
    EXPECT_EQ(field32(kLogiReqFreqB), 7050000) << "simplex: left for later";

    d.vfo = vfo::Split;
    second();
    EXPECT_NE(pf.radio.letters().find('t'), std::string::npos);
    EXPECT_EQ(d.freq_b, 7050000);
    EXPECT_EQ(d.freq_a, 14200000);
    EXPECT_EQ(field32(kLogiReqFreqB), 0);
    second();
    EXPECT_EQ(field32(kLogiFreqB), 7050000);
    EXPECT_EQ(field32(kLogiFreqA), 14200000);
}

TEST_F(LogbookInterface, ModeRequestGoesThroughTheModeChange) {
    DFrame& d = on();
    ASSERT_EQ(d.mode, USB);
    poke(kLogiReqMode, 2, 2);
    second();
    EXPECT_EQ(d.mode, CW);
    EXPECT_EQ(d.globals().cur_mode, CW) << "the whole mode change ran, not just the state";
    EXPECT_NE(pf.radio.letters().find('M'), std::string::npos);
    EXPECT_EQ(field16(kLogiReqMode), 0);
    second();
    EXPECT_EQ(field16(kLogiMode), 2);
}

// The top of the range is above what the radio takes: the panel keeps, shows and publishes
// what it sent.
TEST_F(LogbookInterface, ARequestAboveTheRadiosTopIsKeptAsSent) {
    const struct {
        int vfo, offset;
        char letter;
    } cases[] = {{1, kLogiReqFreqA, 'R'}, {2, kLogiReqFreqA, 'R'}, {2, kLogiReqFreqB, 't'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "vfo " << c.vfo << " " << c.letter);
        DFrame& d = on();
        d.vfo = c.vfo;
        d.freq_a = d.freq_b = 14200000;
        poke(c.offset, 30000000, 4);
        second();
        const std::vector<long> sent = pf.radio.frequencies(c.letter);  // every hertz the word stands for
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front(), 29999700) << "the radio's top";
        const i32 tuned = c.letter == 'R' ? d.freq_a : d.freq_b;
        EXPECT_EQ(tuned, 29999700);
        if (c.vfo == vfo::Simplex) {
            EXPECT_EQ(d.freq_b, 29999700) << "simplex: B follows";
        }
        second();
        EXPECT_EQ(field32(c.letter == 'R' ? kLogiFreqA : kLogiFreqB), 29999700);
    }
}

// A message box the exchange opens stays as long as the operator likes: the partner has the
// file back before it opens.
TEST_F(LogbookInterface, TheBusyWordIsFreeUnderAnyBoxTheExchangeOpens) {
    const struct {
        const char* name;
        int vfo, Rx_Tx, offset, value, size;
        const char* refused;
    } cases[] = {
        {"frequency with the radio refusing the listening side", 1, 0, kLogiReqFreqA, 7040000, 4, "F"},
        {"frequency A while transmitting in split", 2, 1, kLogiReqFreqA, 7040000, 4, ""},
        {"mode while transmitting", 1, 1, kLogiReqMode, CW, 2, ""},
        {"mode with the radio refusing it", 1, 0, kLogiReqMode, CW, 2, "M"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DFrame& d = on();
        d.vfo = c.vfo;
        d.Rx_Tx = c.Rx_Tx;
        pf.radio.onFrame = ScriptedSerial::refuse(c.refused);
        pf.dlg.shown.clear();
        std::vector<int> busyUnderBox;
        pf.dlg.whileShown = [&] { busyUnderBox.push_back(field16(kLogiBusy)); };
        poke(c.offset, c.value, c.size);
        second();
        pf.dlg.whileShown = nullptr;
        ASSERT_FALSE(busyUnderBox.empty()) << "a box opened";
        EXPECT_EQ(busyUnderBox, std::vector<int>(busyUnderBox.size(), 0));
        EXPECT_EQ(field16(kLogiBusy), 0);
        EXPECT_EQ(c.size == 4 ? field32(c.offset) : field16(c.offset), 0) << "the request taken";
        d.Rx_Tx = 0;
        d.vfo = vfo::Simplex;
        pf.radio.onFrame = ScriptedSerial::acknowledgeAll();
    }
}

// A partner that holds a lock on the busy word has the file: the claim never waits for it (the
// window would hang as long as the partner likes), it counts as busy.
TEST_F(LogbookInterface, APartnersLockCountsAsBusyWithoutWaiting) {
    writeFile(kFile, std::vector<std::uint8_t>(kLogiFileSize, 0));
    const int fd = ::open(path(kFile).c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int cfd = ::open(path(kFile).c_str(), O_RDWR);
        struct flock l {};
        l.l_type = F_WRLCK;
        l.l_whence = SEEK_SET;
        l.l_len = 2;
        if (cfd < 0 || ::fcntl(cfd, F_SETLKW, &l) != 0) ::_exit(1);
        const char go = 1;
        if (::write(ready[1], &go, 1) != 1) ::_exit(1);
        // Holds the lock until told, or for 3 s: a claim that waits gets the file only then.
        pollfd p{done[0], POLLIN, 0};
        ::poll(&p, 1, 3000);
        ::_exit(0);  // exiting releases the lock
    }
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    EXPECT_FALSE(logiClaimBusy(fd));
    EXPECT_EQ(logiRead16(fd, kLogiBusy), 0) << "the word is left to the partner";
    const char stop = 1;
    ASSERT_EQ(::write(done[1], &stop, 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(fd);
    for (int f : {ready[0], ready[1], done[0], done[1]}) ::close(f);

    // Free again: the claim takes the file and the release gives it back.
    const int fd2 = ::open(path(kFile).c_str(), O_RDWR);
    ASSERT_TRUE(logiWrite16(fd2, kLogiBusy, 0));
    EXPECT_TRUE(logiClaimBusy(fd2));
    EXPECT_EQ(logiRead16(fd2, kLogiBusy), 1);
    EXPECT_FALSE(logiClaimBusy(fd2)) << "held: a second claim fails";
    logiReleaseBusy(fd2);
    EXPECT_EQ(logiRead16(fd2, kLogiBusy), 0);
    ::close(fd2);
}
