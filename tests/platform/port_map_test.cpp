#include "platform/port_map.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

TEST(PortMap, NumbersAndTypesNameDevices) {
    const std::map<int, std::string> overrides = {{3, "/dev/serial/by-id/usb-FTDI-if00"}, {0, "/dev/pts/9"}};
    const struct {
        int port, type;
        const char* path;
    } cases[] = {
        {1, 1, "/dev/ttyS0"},
        {4, 1, "/dev/ttyS3"},
        {1, 2, "/dev/ttyUSB0"},
        {12, 2, "/dev/ttyUSB11"},
        {3, 1, "/dev/serial/by-id/usb-FTDI-if00"},
        {3, 2, "/dev/serial/by-id/usb-FTDI-if00"},
        {0, 1, ""},
        {-1, 2, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(portDevicePath(c.port, c.type, overrides), c.path) << c.port << '/' << c.type;
}

TEST(PortMap, PortsFileKeepsWellFormedLines) {
    const std::string text =
        "# port device\n"
        "1 /dev/serial/by-id/usb-FTDI_A1-if00-port0\n"
        "\n"
        "   2\t/dev/ttyACM0   # the knob\r\n"
        "3 /dev/a /dev/b\n"  // two paths
        "4 dev/ttyS9\n"      // relative
        "0 /dev/ttyS0\n"     // out of range
        "128 /dev/ttyS0\n"
        "127 /dev/ttyS126\n"
        "x5 /dev/ttyS4\n"
        "-6 /dev/ttyS5\n"
        "7\n"
        "/dev/ttyS7\n"
        "1 /dev/ttyUSB7\n"  // a later line wins
        "9 /dev/tty#S8\n"   // the comment cuts the path to a valid one
        "10 rfc2217://shack:3001\n"
        "11 tcp://10.0.0.5:2001 # the knob\n"
        "12 http://shack:3001\n"
        "13 tcp://shack\n";
    // Lines for ports 3, 4, 7, 12 and 13 cannot be read: those ports open nothing.
    const std::map<int, std::string> expected = {{1, "/dev/ttyUSB7"},
                                                 {2, "/dev/ttyACM0"},
                                                 {127, "/dev/ttyS126"},
                                                 {9, "/dev/tty"},
                                                 {10, "rfc2217://shack:3001"},
                                                 {11, "tcp://10.0.0.5:2001"},
                                                 {3, ""},
                                                 {4, ""},
                                                 {7, ""},
                                                 {12, ""},
                                                 {13, ""}};
    EXPECT_EQ(parsePortsFile(text), expected);
    EXPECT_TRUE(parsePortsFile("").empty());
}

TEST(PortMap, LoadsTheFileWhenThereIsOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("ZT640.PORTS").toStdString();
    EXPECT_TRUE(loadPortsFile(path).empty());
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("2 /dev/ttyACM1\n");
    file.close();
    EXPECT_EQ(loadPortsFile(path), (std::map<int, std::string>{{2, "/dev/ttyACM1"}}));
}

// Every line not taken is named, with why.
TEST(PortMap, EveryBadLineIsNamed) {
    const struct {
        const char* line;
        const char* why;  // nullptr: taken
    } cases[] = {
        {"1 /dev/ttyUSB0", nullptr},
        {"# 1 /dev/ttyUSB0", nullptr},
        {"", nullptr},
        {"2 tcp://10.0.0.5:2001 # the knob", nullptr},
        {"0 /dev/ttyS0", "not a port number from 1 to 127"},
        {"128 /dev/ttyS0", "not a port number from 1 to 127"},
        {"x /dev/ttyS0", "not a port number from 1 to 127"},
    };  // a good number with a bad device makes its port unavailable: the test below
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        parsePortsFile(std::string("5 /dev/ttyACM0\n") + c.line + "\n", &problems);
        if (c.why == nullptr) {
            EXPECT_TRUE(problems.empty()) << c.line << ": " << (problems.empty() ? "" : problems[0]);
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << c.line;
        EXPECT_EQ(problems[0], std::string("ZT640.PORTS line 2 \"") + c.line + "\" ignored: " + c.why);
    }
}

TEST(PortMap, AMistypedLineLeavesItsPortUnavailableAndIsNamed) {
    const struct {
        const char* line;
    } cases[] = {
        {"rfc2217://shack.local:300l"},   {"rfc2217://[::1:46160"},       {"rfc2217://shack.local:0"},
        {"tcp://shack.local:65536"},      {"RFC2217://shack.local:3001"}, {"rfc2217://shack.local:3001/"},
        {"rfc2217://shack.local: 46160"}, {"shack.local:3001"},           {""},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("# the radio\n") + "2 /dev/ttyUSB1\n" + "1 " + c.line + "\n";
        std::vector<std::string> problems;
        const auto ports = parsePortsFile(text, &problems);
        EXPECT_EQ(portDevicePath(1, 1, ports), "") << c.line << ": no fallback to /dev/ttyS0";
        EXPECT_EQ(portDevicePath(1, 2, ports), "") << c.line << ": no fallback to /dev/ttyUSB0";
        EXPECT_EQ(portDevicePath(2, 2, ports), "/dev/ttyUSB1") << c.line;
        ASSERT_EQ(problems.size(), 1u) << c.line;
        EXPECT_EQ(
            problems[0].rfind("cannot open port 1: ZT640.PORTS line 3 \"1 " + std::string(c.line) + "\"", 0),
            0u)
            << problems[0];
    }
    // A later good line for the port wins, as any later line does.
    std::vector<std::string> problems;
    const auto ports = parsePortsFile("1 tcp://shack:300l\n1 tcp://shack:3001\n", &problems);
    EXPECT_EQ(portDevicePath(1, 1, ports), "tcp://shack:3001");
    EXPECT_EQ(problems.size(), 1u);

    // The program's reading says it on standard error.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("ZT640.PORTS"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1 rfc2217://shack.local:300l\n");
    file.close();
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadPortsFile(file.fileName().toStdString()), (std::map<int, std::string>{{1, ""}}));
    EXPECT_EQ(
        testing::internal::GetCapturedStderr().rfind("zt640: cannot open port 1: ZT640.PORTS line 1 ", 0),
        0u);
}
