// fldigi's flrig client against the panel's XML-RPC server, byte for byte as fldigi sends its
// calls, on one kept-alive connection: each reply's exact bytes or its XML-RPC type, faults
// that keep the connection, and hostile requests that reach nothing.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTcpSocket>
#include <string>

#include "flrig/rules/flrig_session.h"
#include "remote/remote_server.h"
#include "support/event_loop.h"
#include "support/panel_fixture.h"

namespace {
// A call as fldigi's XmlRpc++ client writes it.
std::string fldigiCall(const std::string& method, const std::string& params = "") {
    std::string body = "<?xml version=\"1.0\"?>\r\n<?clientid=\"fldigi 4242\"?>\r\n<methodCall><methodName>" +
                       method + "</methodName>\r\n";
    if (!params.empty()) body += "<params><param><value>" + params + "</value></param></params>";
    body += "</methodCall>\r\n";
    return "POST /RPC2 HTTP/1.1\r\nUser-Agent: XMLRPC++ 0.8\r\nHost: 127.0.0.1:12345\r\nContent-Type: "
           "text/xml\r\nContent-length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string reply(const std::string& valueLine) {
    const std::string body = "<?xml version=\"1.0\"?>\r\n<methodResponse><params><param>\r\n\t" + valueLine +
                             "\r\n</param></params></methodResponse>\r\n";
    return "HTTP/1.1 200 OK\r\nServer: XMLRPC++ 0.8\r\nContent-Type: text/xml\r\nContent-length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

class FldigiCalls : public PanelFixture {
protected:
    DFrame& d = connected();
    QTcpSocket s;

    void SetUp() override {
        d.freq_a = d.freq_b = 14074000;
        d.vfo = vfo::Simplex;
        d.mode = USB;
        d.bpf = 3;
        d.rig_settings.flrig_port = 0;
        d.startFlrig();
        ASSERT_TRUE(d.flrigOn());
        s.connectToHost(QHostAddress::LocalHost, d.flrigServer()->port());
        ASSERT_TRUE(s.waitForConnected(2000));
        pf.radio.clearRecord();
    }
    // One whole reply (its header's Content-length decides where it ends), or what came.
    std::string exchange(const std::string& request, QTcpSocket& on) {
        on.write(request.data(), static_cast<qint64>(request.size()));
        std::string got;
        spinUntil([&] {
            got += on.readAll().toStdString();
            const auto end = got.find("\r\n\r\n");
            const auto at = got.find("Content-length: ");
            if (end == std::string::npos || at == std::string::npos) return false;
            return got.size() >= end + 4 + std::stoul(got.substr(at + 16));
        });
        return got;
    }
    std::string exchange(const std::string& request) { return exchange(request, s); }
    // The value line of a reply ("\t<value>...</value>"), or "fault: TEXT".
    static std::string valueOf(const std::string& r) {
        const QString text = QString::fromStdString(r);
        const auto fault =
            QRegularExpression("<name>faultString</name><value>(.*)</value></member>").match(text);
        if (fault.hasMatch()) return "fault: " + fault.captured(1).toStdString();
        const auto v = QRegularExpression("<param>\r\n\t(.*)\r\n</param>").match(text);
        return v.hasMatch() ? v.captured(1).toStdString() : "no value in: " + r;
    }
};
}  // namespace

TEST_F(FldigiCalls, RequestsAreBuiltAsFldigiSendsThem) {
    // The Content-lengths of the exchanges fldigi was seen to send.
    const struct {
        std::string request;
        int length;
    } cases[] = {{fldigiCall("system.listMethods"), 123},
                 {fldigiCall("rig.set_ptt", "<i4>1</i4>"), 173},
                 {fldigiCall("rig.set_vfo", "<double>7074000.000000</double>"), 194},
                 {fldigiCall("rig.set_bw", "<i4>5</i4>"), 172}};
    for (const auto& c : cases)
        EXPECT_NE(c.request.find("Content-length: " + std::to_string(c.length) + "\r\n"), std::string::npos)
            << c.request;
}

// fldigi's connect, then its poll on receive and on transmit, typed as it casts each reply.
TEST_F(FldigiCalls, ConnectAndPollAreAnsweredWithTheTypesFldigiCasts) {
    d.dbm = -76 + 10;  // S9 + 10 dB
    const QString array = "<value><array><data>(<value>[^<]*</value>)+</data></array></value>";
    const struct {
        std::string request;
        std::string exact;  // the whole value line, or
        QString pattern;    // its shape
    } calls[] = {
        {fldigiCall("system.listMethods"), "", array},
        {fldigiCall("rig.get_xcvr"), "<value>zt640</value>", ""},
        {fldigiCall("rig.get_modes"),
         "<value><array><data><value>USB</value><value>LSB</value><value>CW</value><value>AM</value>"
         "<value>FM</value><value>DATA-U</value><value>DATA-L</value></data></array></value>",
         ""},
        {fldigiCall("rig.get_bws"), "",
         "<value><array><data><value><array><data><value>Bandwidth</value>(<value>\\d+</value>)+</data></"
         "array></value></data></array></value>"},
        {fldigiCall("rig.get_mode"), "<value>USB</value>", ""},
        {fldigiCall("rig.get_sideband"), "<value>U</value>", ""},
        {fldigiCall("rig.get_bw"),
         "<value><array><data><value>2400</value><value></value></data></array></value>", ""},
        {fldigiCall("rig.set_ptt", "<i4>0</i4>"), "<value></value>", ""},
        // The poll.
        {fldigiCall("rig.get_vfo"), "<value>14074000</value>", ""},
        {fldigiCall("rig.get_smeter"), "<value>64</value>", ""},
        {fldigiCall("rig.get_notch"), "<value><i4>0</i4></value>", ""},
        {fldigiCall("rig.cwio_get_wpm"), "fault: rig.cwio_get_wpm: unknown method name", ""},
        {fldigiCall("rig.get_mode"), "<value>USB</value>", ""},
        {fldigiCall("rig.get_bw"),
         "<value><array><data><value>2400</value><value></value></data></array></value>", ""},
        {fldigiCall("rig.get_ptt"), "<value><i4>0</i4></value>", ""},
        // Transmitting.
        {fldigiCall("rig.set_ptt", "<i4>1</i4>"), "<value></value>", ""},
        {fldigiCall("rig.get_ptt"), "<value><i4>1</i4></value>", ""},
        {fldigiCall("rig.get_pwrmeter"), "", "<value>\\d+</value>"},
        {fldigiCall("rig.set_ptt", "<i4>0</i4>"), "<value></value>", ""},
        // A frequency typed, a bandwidth chosen from the table, a mode from the list.
        {fldigiCall("rig.set_vfo", "<double>7074000.000000</double>"), "<value></value>", ""},
        {fldigiCall("rig.get_vfo"), "<value>7074000</value>", ""},
        {fldigiCall("rig.set_bw", "<i4>5</i4>"), "<value><i4>1</i4></value>", ""},
        {fldigiCall("rig.set_mode", "DATA-U"), "<value><i4>1</i4></value>", ""},
        {fldigiCall("rig.get_mode"), "<value>DATA-U</value>", ""},
        {fldigiCall("rig.get_bws"), "",
         "<value><array><data><value><array><data><value>Bandwidth</value><value>\\d+</value><value>\\d+</"
         "value></data></array></value></data></array></value>"},
        {fldigiCall("rig.set_mode", "USB"), "<value><i4>1</i4></value>", ""},
        // Wrong types and unknown methods: a fault, and the connection stays.
        {fldigiCall("rig.set_vfo", "<i4>7074000</i4>"), "fault: type error", ""},
        {fldigiCall("rig.set_ptt", "<double>1</double>"), "fault: type error", ""},
        {fldigiCall("rig.cat_string", "FA;"), "fault: rig.cat_string: unknown method name", ""},
        {fldigiCall("rig.shutdown"), "fault: rig.shutdown: unknown method name", ""},
        {fldigiCall("rig.set_mode", "RTTY"), "fault: rig.set_mode: no such mode: RTTY", ""},
        {fldigiCall("rig.get_vfo"), "<value>7074000</value>", ""},
    };
    for (const auto& c : calls) {
        const std::string r = exchange(c.request);
        ASSERT_TRUE(r.rfind("HTTP/1.1 200 OK\r\n", 0) == 0) << c.request << "\n" << r;
        ASSERT_TRUE(r.size() > 19 && r.substr(r.size() - 19) == "</methodResponse>\r\n") << r;
        const std::string v = valueOf(r);
        if (!c.exact.empty())
            EXPECT_EQ(v, c.exact) << c.request;
        else
            EXPECT_TRUE(QRegularExpression("^" + c.pattern + "$").match(QString::fromStdString(v)).hasMatch())
                << c.request << "\n"
                << v;
        // A normal value never holds the word Hamlib reads as a missing method.
        if (v.rfind("fault", 0) != 0) {
            EXPECT_EQ(v.find("unknown"), std::string::npos) << v;
        }
    }
    EXPECT_EQ(s.state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(pf.radio.values('x'), (std::vector<int>{1, 0}));
    EXPECT_EQ(pf.radio.frequencies('R'), std::vector<long>{7074000});
    EXPECT_EQ(d.freq_a, 7074000);
    EXPECT_EQ(d.bpf, 3);  // back to USB's normal filter after the data mode
}

// Whole replies as flrig writes them.
TEST_F(FldigiCalls, RepliesAreFlrigsBytes) {
    EXPECT_EQ(exchange(fldigiCall("rig.get_vfo")), reply("<value>14074000</value>"));
    EXPECT_EQ(exchange(fldigiCall("rig.get_ptt")), reply("<value><i4>0</i4></value>"));
    EXPECT_EQ(exchange(fldigiCall("rig.get_AB")), reply("<value>A</value>"));
    EXPECT_EQ(exchange(fldigiCall("rig.set_ptt", "<i4>0</i4>")), reply("<value></value>"));
    EXPECT_EQ(
        exchange(fldigiCall("rig.set_bwA")),
        "HTTP/1.1 200 OK\r\nServer: XMLRPC++ 0.8\r\nContent-Type: text/xml\r\nContent-length: 263\r\n\r\n"
        "<?xml "
        "version=\"1.0\"?>\r\n<methodResponse><fault>\r\n\t<value><struct><member><name>faultCode</name>"
        "<value><i4>-1</i4></value></member><member><name>faultString</name><value>rig.set_bwA: unknown "
        "method "
        "name</value></member></struct></value>\r\n</fault></methodResponse>\r\n");
    EXPECT_EQ(reply("<value>14074000</value>").find("Content-length: 118\r\n") != std::string::npos, true);
}

// What a hostile or broken client sends gets a fault or a closed connection, and nothing of
// it reaches the radio.
TEST_F(FldigiCalls, HostileRequestsReachNothing) {
    const std::string setVfo = fldigiCall("rig.set_vfo", "<double>7000000.000000</double>");
    const std::string laughs =
        "<?xml version=\"1.0\"?>\r\n<!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 "
        "\"&lol;&lol;&lol;&lol;\">"
        "<!ENTITY lol3 "
        "\"&lol2;&lol2;&lol2;&lol2;\">]>\r\n<methodCall><methodName>rig.set_vfo&lol3;</methodName>\r\n"
        "<params><param><value><double>7000000</double></value></param></params></methodCall>\r\n";
    const std::string external =
        "<?xml "
        "version=\"1.0\"?>\r\n<methodCall><methodName>rig.set_vfo&xxe;</methodName>\r\n</methodCall>\r\n";
    const auto post = [](const std::string& body) {
        return "POST /RPC2 HTTP/1.1\r\nContent-Type: text/xml\r\nContent-length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    const struct {
        const char* what;
        std::string request;
        const char* fault;  // the fault's text; the connection then closes
    } cases[] = {
        {"no Content-length",
         setVfo.substr(0, setVfo.find("Content-length")) + "\r\n" + setVfo.substr(setVfo.find("<?xml")),
         "request without Content-length"},
        {"a 10 MB body announced", "POST /RPC2 HTTP/1.1\r\nContent-length: 10485760\r\n\r\n<?xml",
         "request too long"},
        {"a DTD with entities", post(laughs), "a DTD is not accepted"},
        {"an entity of its own", post(external), "not well-formed XML"},
        {"not XML", post("rig.set_vfo 7000000"), "not well-formed XML"},
        {"a GET", "GET /RPC2 HTTP/1.1\r\nContent-length: 0\r\n\r\n", "not a POST request"},
    };
    for (const auto& c : cases) {
        QTcpSocket h;
        h.connectToHost(QHostAddress::LocalHost, d.flrigServer()->port());
        ASSERT_TRUE(h.waitForConnected(2000));
        const std::string r = exchange(c.request, h);
        EXPECT_EQ(valueOf(r), std::string("fault: ") + c.fault) << c.what;
        EXPECT_TRUE(spinUntil([&] { return h.state() == QAbstractSocket::UnconnectedState; })) << c.what;
    }
    // A 10 MB body sent whole: the connection closes long before it is read.
    {
        QTcpSocket h;
        h.connectToHost(QHostAddress::LocalHost, d.flrigServer()->port());
        ASSERT_TRUE(h.waitForConnected(2000));
        const std::string big(10 * 1024 * 1024, 'x');
        h.write(post(big).c_str());
        EXPECT_TRUE(spinUntil([&] { return h.state() == QAbstractSocket::UnconnectedState; }, 10000));
    }
    // A request cut off: nothing until it is whole, and nothing when its client goes.
    {
        QTcpSocket h;
        h.connectToHost(QHostAddress::LocalHost, d.flrigServer()->port());
        ASSERT_TRUE(h.waitForConnected(2000));
        h.write(setVfo.substr(0, setVfo.size() - 20).c_str());
        spinUntil([] { return false; }, 300);
        EXPECT_EQ(h.bytesAvailable(), 0);
        h.disconnectFromHost();
        spinUntil([] { return false; }, 300);
    }
    EXPECT_TRUE(pf.radio.frames.empty()) << pf.radio.letters();
    EXPECT_EQ(d.freq_a, 14074000);
    EXPECT_EQ(valueOf(exchange(fldigiCall("rig.get_vfo"))), "<value>14074000</value>")
        << "the server still serves";
}
