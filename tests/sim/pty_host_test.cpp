// The simulator on a pseudo-terminal, opened the way the panel opens its radio port.
#include "sim/pty_host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>

#include "sim_test_util.h"

using namespace simtest;

namespace {

int openPort(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    termios t{};
    tcgetattr(fd, &t);
    cfmakeraw(&t);
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    t.c_cflag = (t.c_cflag & ~(PARENB | CSTOPB | CSIZE)) | CS8 | CLOCAL | CREAD;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &t);
    tcflush(fd, TCIOFLUSH);
    return fd;
}

// Reads until the wanted byte arrives; the limit only bounds a failing run.
bool awaitByte(int fd, std::uint8_t wanted) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < limit) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        std::uint8_t buf[64];
        const ssize_t n = read(fd, buf, sizeof buf);
        for (ssize_t i = 0; i < n; ++i)
            if (buf[i] == wanted) return true;
    }
    return false;
}

}  // namespace

TEST(PtyHost, AnswersAFrameWrittenToTheSlaveAndSurvivesAReopen) {
    SimOptions o;
    o.autostart = false;  // only the acknowledgement can be 255 on this line
    PtyHost host(o);
    ASSERT_TRUE(host.start());
    ASSERT_EQ(host.devicePath().rfind("/dev/pts/", 0), 0u) << host.devicePath();

    for (int round = 0; round < 2; ++round) {
        const int fd = openPort(host.devicePath());
        ASSERT_GE(fd, 0);
        const Bytes frame = valueFrame('B', 6 + round);
        ASSERT_EQ(write(fd, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
        EXPECT_TRUE(awaitByte(fd, 255)) << "round " << round;
        close(fd);
        EXPECT_EQ(host.withSim([](RadioSim& sim) { return sim.bpf(); }), 6 + round);
    }
    host.stop();
    EXPECT_FALSE(host.running());
}
