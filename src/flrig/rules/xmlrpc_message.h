#pragma once
// flrig's XML-RPC over HTTP/1.1 as its clients speak it: a POST with a Content-length, an XML
// method call, and replies in the layout flrig's own server writes (Hamlib's client reads them
// line by line and wants "HTTP/1.1 200 OK" first and "</methodResponse>" and a newline last).
#include <QByteArray>
#include <optional>
#include <string>
#include <vector>

#include "remote/remote_protocol.h"

constexpr qsizetype kXmlRpcMaxHeader = 8 * 1024;
constexpr qsizetype kXmlRpcMaxRequest = 64 * 1024;  // header and body together

// One whole request (header and body) off the front of `pending`. A request without a
// Content-length, or longer than kXmlRpcMaxRequest, is refused with a fault and the connection
// closes: where its body ends cannot be told, or it is not worth reading.
RemoteFrame xmlRpcFrame(QByteArray& pending);

// A parameter of a call, with the type its XML said: an untyped <value> is a string.
struct XmlRpcParam {
    enum class Type { String, Int, Double, Boolean, Other };
    Type type = Type::Other;
    std::string text;
};

struct XmlRpcCall {
    std::string method;
    std::vector<XmlRpcParam> params;
    bool close = false;  // HTTP/1.0 without keep-alive, or "Connection: close"
};

// The call in one framed request; nothing with `why` set when it is not a well-formed call.
// The XML is read by a real reader: a DTD or an entity of its own makes the request refused,
// so nothing is ever expanded. A processing instruction before the root other than the XML
// declaration (clients send <?clientid="..."?>, which no XML reader takes) is left out.
std::optional<XmlRpcCall> parseXmlRpcCall(const QByteArray& request, std::string& why);

// A reply value as flrig writes it: strings untyped, integers <i4>.
struct XmlRpcValue {
    enum class Kind { String, Int, Double, Array, Empty };
    Kind kind = Kind::Empty;
    std::string text;
    int i = 0;
    double d = 0;
    std::vector<XmlRpcValue> items;

    static XmlRpcValue string(std::string s);
    static XmlRpcValue integer(int v);
    static XmlRpcValue real(double v);
    static XmlRpcValue array(std::vector<XmlRpcValue> v);
    static XmlRpcValue empty() { return {}; }
};

// Whole HTTP replies.
std::string xmlRpcResponse(const XmlRpcValue& v);
std::string xmlRpcFault(const std::string& text);
