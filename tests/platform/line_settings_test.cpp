/*
 * Follows a settings text such as "9600,n,8,1" on its way to the termios of a serial line.
 * parseLineSettings splits the text into speed, parity, data bits and stop bits, or gives nothing;
 * lineTermios lays that result over an existing termios, and termiosSpeed finds the B constant for
 * a plain number. The cases are tables whose text is printed with a mismatch. No device is opened,
 * as the termios values are only built and read in memory.
 */
#include "platform/line_settings.h"

#include <gtest/gtest.h>

// The port prefix is optional and may lack its name, letters may be in either case, and blanks
// around a field are ignored: " 19200 , E , 5 , 2 " gives 19200, 'e', 5 and 2. Parity is reported
// in lower case.
TEST(LineSettings, ParsesTheTextsOfBothPorts) {
    const struct {
        const char* text;
        int speed;
        char parity;
        int bits, stop;
    } cases[] = {
        {"9600,n,8,1", 9600, 'n', 8, 1},      {"1200,n,7,1", 1200, 'n', 7, 1},
        {"COM1:9600,n,8,1", 9600, 'n', 8, 1}, {"com12:1200,N,7,1", 1200, 'n', 7, 1},
        {":9600,n,8,1", 9600, 'n', 8, 1},     {" 19200 , E , 5 , 2 ", 19200, 'e', 5, 2},
        {"115200,o,6,2", 115200, 'o', 6, 2},
    };
    for (const auto& c : cases) {
        const auto ls = parseLineSettings(c.text);
        // This has to stop the test, because the lines below dereference the result.
        ASSERT_TRUE(ls) << c.text;
        EXPECT_EQ(ls->speed, c.speed) << c.text;
        EXPECT_EQ(ls->parity, c.parity) << c.text;
        EXPECT_EQ(ls->dataBits, c.bits) << c.text;
        EXPECT_EQ(ls->stopBits, c.stop) << c.text;
    }
}

// Among the rules broken here are the count of four fields, a listed speed, parity n, e or o, 5 to
// 8 data bits, 1 or 2 stop bits, and a COM prefix with a number. 99999999999 does not fit a 32-bit
// int and must be refused, not wrapped.
TEST(LineSettings, RefusesIncompleteOrUnsupportedTexts) {
    const char* cases[] = {
        "",
        "9600",
        "9600,n,8",
        "9600,n,8,1,x",
        "9600,,8,1",
        "9601,n,8,1",
        "0,n,8,1",
        "-9600,n,8,1",
        "9600,m,8,1",
        "9600,s,8,1",
        "9600,n,4,1",
        "9600,n,9,1",
        "9600,n,8,0",
        "9600,n,8,1.5",
        "9600,n,8,3",
        "9600,no,8,1",
        "LPT1:9600,n,8,1",
        "COMx:9600,n,8,1",
        "COM1:",
        "9600;n;8;1",
        "99999999999,n,8,1",
    };
    for (const char* text : cases) EXPECT_FALSE(parseLineSettings(text)) << '"' << text << '"';
}

TEST(LineSettings, TermiosCarriesTheFramingOnARawLine) {
    // Start from a terminal in its most cooked state, with flow control and odd framing.
    termios cooked{};
    cooked.c_iflag = ICRNL | IXON | IXOFF | IXANY | ISTRIP | INLCR | IGNCR | BRKINT;
    cooked.c_oflag = OPOST | ONLCR;
    cooked.c_lflag = ICANON | ECHO | ECHOE | ISIG | IEXTEN;
    // The old size matters because CSIZE is a field of several bits. On Linux CS6 combined with
    // CS7 reads as CS8, so the "1200,n,7,1" row fails unless the field is cleared first.
    cooked.c_cflag = CS6 | PARENB | PARODD | CSTOPB | CRTSCTS | HUPCL;
    // With these two values a read would wait for a byte; both must become 0 so that a read
    // returns at once.
    cooked.c_cc[VMIN] = 1;
    cooked.c_cc[VTIME] = 5;
    // No row uses 300 baud, so a speed left over from the old state is noticed.
    cfsetspeed(&cooked, B300);

    const struct {
        const char* text;
        speed_t speed;
        tcflag_t size;
        bool parity, odd, twoStop;
    } cases[] = {
        {"1200,n,7,1", B1200, CS7, false, false, false},      {"9600,n,8,1", B9600, CS8, false, false, false},
        {"COM3:19200,e,8,2", B19200, CS8, true, false, true}, {"2400,o,5,1", B2400, CS5, true, true, false},
        {"110,n,6,2", B110, CS6, false, false, true},
    };
    for (const auto& c : cases) {
        // Each row starts again from the same cooked state. The parse result is dereferenced
        // unchecked, so a new row needs a text that parses.
        const termios tio = lineTermios(cooked, *parseLineSettings(c.text));
        EXPECT_EQ(cfgetospeed(&tio), c.speed) << c.text;
        EXPECT_EQ(cfgetispeed(&tio), c.speed) << c.text;
        EXPECT_EQ(tio.c_cflag & CSIZE, c.size) << c.text;
        EXPECT_EQ((tio.c_cflag & PARENB) != 0, c.parity) << c.text;
        EXPECT_EQ((tio.c_cflag & PARODD) != 0, c.odd) << c.text;
        EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, c.twoStop) << c.text;
        // CLOCAL makes the line ignore the modem control signals, and CREAD turns the receiver on.
        EXPECT_EQ(tio.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD)) << c.text;
        EXPECT_EQ(tio.c_cflag & CRTSCTS, 0u) << c.text;
        EXPECT_EQ(tio.c_iflag & (ICRNL | IXON | IXOFF | IXANY | ISTRIP | INLCR | IGNCR), 0u) << c.text;
        EXPECT_EQ(tio.c_oflag & OPOST, 0u) << c.text;
        EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u) << c.text;
        EXPECT_EQ(tio.c_cc[VMIN], 0) << c.text;
        EXPECT_EQ(tio.c_cc[VTIME], 0) << c.text;
    }
}

TEST(LineSettings, SpeedsMapToTermiosConstants) {
    EXPECT_EQ(termiosSpeed(9600), std::optional<speed_t>(B9600));
    EXPECT_EQ(termiosSpeed(1200), std::optional<speed_t>(B1200));
    EXPECT_EQ(termiosSpeed(115200), std::optional<speed_t>(B115200));
    EXPECT_FALSE(termiosSpeed(9601));
}
