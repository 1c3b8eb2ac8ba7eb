#include "platform/telnet_codec.h"

#include <gtest/gtest.h>

#include "platform/remote_port.h"

namespace {
std::string b(std::initializer_list<int> list) {
    std::string s;
    for (int v : list) s += static_cast<char>(v);
    return s;
}
}  // namespace

TEST(TelnetCodec, DataByte255IsDoubledOnTheWayOutAndSinglyOnTheWayIn) {
    EXPECT_EQ(telnetData(255), b({255, 255}));
    EXPECT_EQ(telnetData(253), b({253}));
    EXPECT_EQ(telnetData(0x1FF), b({255, 255})) << "only the low 8 bits";

    TelnetReceiver r;
    r.greeting();
    std::string data, reply;
    // 255 doubled, split across two reads; a server notice between data bytes is skipped.
    r.feed(b({1, 255}), data, reply);
    r.feed(b({255, 254, 255, 250, 44, 107, 255, 255, 0, 255, 240, 253}), data, reply);
    EXPECT_EQ(data, b({1, 255, 254, 253}));
    EXPECT_EQ(reply, "");
}

TEST(TelnetCodec, LineSettingsAndPurgeAsComPortCommands) {
    // IAC SB COM-PORT-OPTION command value IAC SE; 255 inside a value is doubled too.
    EXPECT_EQ(lineSettingCommands({1200, 'n', 7, 1}),
              b({255, 250, 44,  1,  0, 0, 4,   176, 255, 240, 255, 250, 44, 2,   7,  255,
                 240, 255, 250, 44, 3, 1, 255, 240, 255, 250, 44,  4,   1,  255, 240}));
    EXPECT_EQ(lineSettingCommands({9600, 'e', 8, 2}).substr(17),
              b({255, 250, 44, 3, 3, 255, 240, 255, 250, 44, 4, 2, 255, 240}));
    EXPECT_EQ(lineSettingCommands({9600, 'o', 8, 1}).substr(17, 6), b({255, 250, 44, 3, 2, 255}));
    EXPECT_EQ(comPortCommand(1, b({0, 0, 0, 255})), b({255, 250, 44, 1, 0, 0, 0, 255, 255, 255, 240}));
    EXPECT_EQ(purgeCommand(true, false), b({255, 250, 44, 12, 1, 255, 240}));
    EXPECT_EQ(purgeCommand(false, true), b({255, 250, 44, 12, 2, 255, 240}));
    EXPECT_EQ(purgeCommand(true, true), b({255, 250, 44, 12, 3, 255, 240}));
    EXPECT_EQ(purgeCommand(false, false), "");
}

TEST(TelnetCodec, NegotiationAgreesOnceAndRefusesTheUnknown) {
    TelnetReceiver r;
    EXPECT_EQ(r.greeting(), b({255, 251, 0, 255, 253, 0, 255, 251, 44}));
    EXPECT_FALSE(r.comPortAccepted());
    const struct {
        std::string in, reply;
    } steps[] = {
        {b({255, 253, 44}), ""},                 // DO COM-PORT-OPTION: asked for, not answered
        {b({255, 253, 0, 255, 251, 0}), ""},     // binary both ways: asked for
        {b({255, 251, 1}), b({255, 254, 1})},    // WILL ECHO: DONT
        {b({255, 253, 24}), b({255, 252, 24})},  // DO TERMINAL-TYPE: WONT
        {b({255, 251, 3}), b({255, 253, 3})},    // WILL SUPPRESS-GO-AHEAD: DO, once
        {b({255, 251, 3}), ""},
        {b({255, 253, 3}), b({255, 251, 3})},
        {b({255, 254, 1}), ""},  // DONT for what was never on: no answer
    };
    for (const auto& s : steps) {
        std::string data, reply;
        r.feed(s.in, data, reply);
        EXPECT_EQ(reply, s.reply);
        EXPECT_EQ(data, "");
    }
    EXPECT_TRUE(r.comPortAccepted());
    std::string data, reply;
    r.feed(b({255, 254, 44}), data, reply);
    EXPECT_FALSE(r.comPortAccepted()) << "DONT COM-PORT-OPTION takes the line control away";
    EXPECT_EQ(reply, b({255, 252, 44}));
}

TEST(RemotePort, BothFormsWithHostAndPort) {
    const struct {
        const char* name;
        bool ok, rfc2217;
        const char* host;
        int port;
    } cases[] = {
        {"rfc2217://shack.local:3001", true, true, "shack.local", 3001},
        {"tcp://192.168.1.20:2000", true, false, "192.168.1.20", 2000},
        {"rfc2217://[fe80::1]:65535", true, true, "fe80::1", 65535},
        {"tcp://host:0", false, false, "", 0},
        {"tcp://host:65536", false, false, "", 0},
        {"tcp://host", false, false, "", 0},
        {"tcp://:3001", false, false, "", 0},
        {"tcp://host:30x1", false, false, "", 0},
        {"tcp://ho st:3001", false, false, "", 0},
        {"tcp://host:3001/path", false, false, "", 0},
        {"telnet://host:3001", false, false, "", 0},
        {"/dev/ttyUSB0", false, false, "", 0},
        {"rfc2217://[fe80::1:3001", false, false, "", 0},
    };
    for (const auto& c : cases) {
        const auto r = parseRemotePort(c.name);
        ASSERT_EQ(r.has_value(), c.ok) << c.name;
        if (!r) continue;
        EXPECT_EQ(r->rfc2217, c.rfc2217) << c.name;
        EXPECT_EQ(r->host, c.host) << c.name;
        EXPECT_EQ(r->port, c.port) << c.name;
    }
}

TEST(TelnetCodec, ASubnegotiationWithoutAnEndIsAnOverrunNotAnEndlessSwallow) {
    const std::size_t limit = TelnetReceiver::kMaxSubnegotiation;
    const struct {
        std::size_t length;  // bytes between IAC SB and IAC SE (or the end of the stream)
        bool ended, overrun;
    } cases[] = {
        {3, true, false},         {limit - 2, true, false},  // with its IAC SE, exactly the limit
        {limit, false, false},                               // not over yet
        {limit + 1, false, true}, {100000, false, true},
    };
    for (const auto& c : cases) {
        TelnetReceiver r;
        r.greeting();
        std::string data, reply;
        r.feed(b({255, 250, 44}) + std::string(c.length - 1, 'x') + (c.ended ? b({255, 240}) : ""), data,
               reply);
        if (c.ended) r.feed("ok", data, reply);
        EXPECT_EQ(r.overrun(), c.overrun) << c.length;
        EXPECT_EQ(data, c.ended ? "ok" : "") << c.length;
    }
    // A doubled 255 inside counts as it goes on the wire, and a new subnegotiation starts afresh.
    TelnetReceiver r;
    r.greeting();
    std::string data, reply;
    for (int i = 0; i < 10; ++i)
        r.feed(b({255, 250, 44}) + std::string(limit / 2, '\xff') + b({255, 240}), data, reply);
    EXPECT_FALSE(r.overrun());
    r.greeting();
    r.feed(b({255, 250, 44}) + std::string(limit + 2, '\xff'), data, reply);
    EXPECT_TRUE(r.overrun());
}
