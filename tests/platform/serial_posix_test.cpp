#include "platform/serial_posix.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/serial_by_name.h"

namespace {

// The far end of a pseudo-terminal: what the radio would be on the other side of the line.
class PtyTest : public ::testing::Test {
protected:
    void SetUp() override {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(grantpt(master_), 0);
        ASSERT_EQ(unlockpt(master_), 0);
        char name[128];
        ASSERT_EQ(ptsname_r(master_, name, sizeof name), 0);
        slave_ = name;
        // Attributes set on a Linux master land on the slave: leave them alone, so that the
        // device under test finds the cooked line a fresh pseudo-terminal starts with.
    }
    void TearDown() override { closeMaster(); }

    void closeMaster() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }

    void sendFromRadio(const std::vector<unsigned char>& bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Reads up to n bytes that reach the radio, giving up when none comes within waitMs.
    std::vector<unsigned char> receiveAtRadio(size_t n, int waitMs = 1000) {
        std::vector<unsigned char> got;
        while (got.size() < n) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, waitMs) <= 0) break;
            unsigned char b;
            if (::read(master_, &b, 1) != 1) break;
            got.push_back(b);
        }
        return got;
    }

    // Reads n bytes through the device, waiting for each as the protocol layer does.
    std::vector<int> readThroughDevice(PosixSerialDevice& dev, size_t n) {
        std::vector<int> got;
        for (int attempts = 0; got.size() < n && attempts < 100; ++attempts) {
            dev.waitReadable(50);
            if (const int b = dev.read(); b >= 0) got.push_back(b);
        }
        return got;
    }

    termios slaveTermios() {
        termios tio{};
        const int fd = ::open(slave_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(tcgetattr(fd, &tio), 0);
        ::close(fd);
        return tio;
    }

    int master_ = -1;
    std::string slave_;
};

// Line ends, XON/XOFF, interrupt and end-of-file characters, zero and 255 must all cross
// unchanged in both directions: nothing of a terminal's line discipline may stay on.
const std::vector<unsigned char> kAwkwardBytes = {0x0D, 0x0A, 0x00, 0xFF, 0x11, 0x13, 0x03, 0x04, 0x7F, 0x1B};

TEST_F(PtyTest, BytesCrossUnchangedBothWays) {
    PosixSerialDevice dev;
    ASSERT_TRUE(dev.open(slave_, 1024, 1024));
    ASSERT_TRUE(dev.apply("9600,n,8,1"));
    EXPECT_EQ(dev.read(), -1);

    for (unsigned char b : kAwkwardBytes) dev.write(b);
    dev.write(0x1A5);  // only the low 8 bits go out
    std::vector<unsigned char> expected = kAwkwardBytes;
    expected.push_back(0xA5);
    EXPECT_EQ(receiveAtRadio(expected.size()), expected);

    sendFromRadio(kAwkwardBytes);
    const std::vector<int> got = readThroughDevice(dev, kAwkwardBytes.size());
    EXPECT_EQ(got, std::vector<int>(kAwkwardBytes.begin(), kAwkwardBytes.end()));
    EXPECT_EQ(dev.read(), -1);
    EXPECT_FALSE(dev.lost());
}

TEST_F(PtyTest, RawBeforeAnySettingsAreApplied) {
    PosixSerialDevice dev;
    ASSERT_TRUE(dev.open(slave_, 1024, 128));
    sendFromRadio({'a', 0x0D, 0x03});
    EXPECT_EQ(readThroughDevice(dev, 3), (std::vector<int>{'a', 0x0D, 0x03}));
    EXPECT_TRUE(receiveAtRadio(1, 50).empty()) << "the line echoed";
}

TEST_F(PtyTest, DiscardDropsQueuedInput) {
    PosixSerialDevice dev;
    ASSERT_TRUE(dev.open(slave_, 1024, 1024));
    ASSERT_TRUE(dev.apply("9600,n,8,1"));
    sendFromRadio({1, 2, 3});
    dev.waitReadable(1000);
    dev.discard(true, false);
    EXPECT_EQ(dev.read(), -1);
    sendFromRadio({9});
    EXPECT_EQ(readThroughDevice(dev, 1), std::vector<int>{9});
}

// The telemetry tick's read: the first byte waiting, whatever else is queued behind it dropped,
// however long the queue; an empty queue gives nothing and loses nothing that comes after.
TEST_F(PtyTest, FirstByteTakenAndTheRestDiscarded) {
    PosixSerialDevice dev;
    ASSERT_TRUE(dev.open(slave_, 1024, 1024));
    ASSERT_TRUE(dev.apply("9600,n,8,1"));
    EXPECT_EQ(dev.readFirstDiscardingRest(), -1);
    for (const std::size_t queued : {std::size_t{1}, std::size_t{3}, std::size_t{255}, std::size_t{256},
                                     std::size_t{257}, std::size_t{1000}}) {
        std::vector<unsigned char> bytes(queued);
        for (std::size_t i = 0; i < queued; ++i) bytes[i] = static_cast<unsigned char>(0x80 + i % 64);
        sendFromRadio(bytes);
        ::usleep(20000);  // the whole queue across the pseudo-terminal
        EXPECT_EQ(dev.readFirstDiscardingRest(), 0x80) << queued << " bytes queued";
        EXPECT_EQ(dev.read(), -1) << "left behind of " << queued;
    }
    sendFromRadio({9});
    EXPECT_EQ(readThroughDevice(dev, 1), std::vector<int>{9});
}

// The program's line hands out the device's descriptor, so that a loop waiting for the knob
// sleeps on it instead of polling every few milliseconds.
TEST_F(PtyTest, NamedLineGivesTheDevicesDescriptor) {
    NamedSerialDevice dev;
    EXPECT_EQ(dev.descriptor(), -1);
    ASSERT_TRUE(dev.open(slave_, 1024, 1024));
    const int fd = dev.descriptor();
    ASSERT_GE(fd, 0);
    sendFromRadio({7});
    pollfd p{fd, POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 1000), 1);
    EXPECT_EQ(dev.read(), 7);
    sendFromRadio({8, 9});
    EXPECT_EQ(::poll(&p, 1, 1000), 1);
    ::usleep(20000);
    EXPECT_EQ(dev.readFirstDiscardingRest(), 8) << "the tick's read reaches the device";
    EXPECT_EQ(dev.read(), -1);
    dev.close();
    EXPECT_EQ(dev.descriptor(), -1);
}

// A pseudo-terminal keeps the speed and the modes but forces 8 bits without parity, so the
// framing itself is checked on lineTermios().
TEST_F(PtyTest, AppliesSpeedAndRawMode) {
    const struct {
        const char* text;
        speed_t speed;
    } cases[] = {{"1200,n,7,1", B1200}, {"9600,n,8,1", B9600}, {"COM3:19200,e,8,2", B19200}};
    PosixSerialDevice dev;
    ASSERT_TRUE(dev.open(slave_, 1024, 1024));
    for (const auto& c : cases) {
        ASSERT_TRUE(dev.apply(c.text)) << c.text;
        const termios tio = slaveTermios();
        EXPECT_EQ(cfgetospeed(&tio), c.speed) << c.text;
        EXPECT_EQ(cfgetispeed(&tio), c.speed) << c.text;
        EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u) << c.text;
        EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | ICRNL), 0u) << c.text;
        EXPECT_EQ(tio.c_cc[VMIN], 0) << c.text;
        EXPECT_EQ(tio.c_cc[VTIME], 0) << c.text;
    }
}

TEST_F(PtyTest, BadSettingsAreRefusedAndKeepTheLine) {
    PosixSerialDevice dev;
    ASSERT_TRUE(dev.open(slave_, 1024, 1024));
    ASSERT_TRUE(dev.apply("1200,n,7,1"));
    EXPECT_FALSE(dev.apply("9600,x,8,1"));
    const termios tio = slaveTermios();
    EXPECT_EQ(cfgetospeed(&tio), B1200);
}

TEST_F(PtyTest, FarEndGoneReadsNothingAndIsLost) {
    PosixSerialDevice dev;
    ASSERT_TRUE(dev.open(slave_, 1024, 1024));
    ASSERT_TRUE(dev.apply("9600,n,8,1"));
    closeMaster();
    dev.waitReadable(1000);  // returns at once on the hang-up
    EXPECT_EQ(dev.read(), -1);
    EXPECT_TRUE(dev.lost());
    dev.write('x');  // dropped, no crash, no signal
    EXPECT_EQ(dev.read(), -1);
    EXPECT_TRUE(dev.isOpen());

    dev.close();
    EXPECT_FALSE(dev.lost());
    EXPECT_FALSE(dev.isOpen());
}

TEST_F(PtyTest, LostIsNoticedByReadAlone) {
    PosixSerialDevice dev;
    ASSERT_TRUE(dev.open(slave_, 1024, 1024));
    closeMaster();
    EXPECT_EQ(dev.read(), -1);
    EXPECT_TRUE(dev.lost());
}

TEST_F(PtyTest, ReopenAfterClose) {
    PosixSerialDevice dev;
    ASSERT_TRUE(dev.open(slave_, 1024, 1024));
    dev.close();
    ASSERT_TRUE(dev.open(slave_, 1024, 128));
    EXPECT_EQ(dev.device(), slave_);
    EXPECT_EQ(dev.txQueueSize(), 128);
    sendFromRadio({42});
    EXPECT_EQ(readThroughDevice(dev, 1), std::vector<int>{42});
}

TEST(PosixSerialDevice, ClosedOrMissingDeviceDoesNothing) {
    PosixSerialDevice dev;
    EXPECT_FALSE(dev.open("/dev/zt640-no-such-port", 1024, 1024));
    EXPECT_FALSE(dev.isOpen());
    EXPECT_FALSE(dev.apply("9600,n,8,1"));
    dev.write('x');
    EXPECT_EQ(dev.read(), -1);
    dev.discard(true, true);
    dev.clearErrors();
    dev.waitReadable(0);
    EXPECT_FALSE(dev.lost());
}

TEST(PosixSerialDevice, NonTerminalRefusesSettings) {
    PosixSerialDevice dev;
    ASSERT_TRUE(dev.open("/dev/null", 1024, 1024));
    EXPECT_FALSE(dev.apply("9600,n,8,1"));
}

}  // namespace
