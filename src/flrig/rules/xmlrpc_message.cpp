#include "flrig/rules/xmlrpc_message.h"

#include <QXmlStreamReader>
#include <charconv>
#include <cstdio>

namespace {
// The header's end: the blank line after it, and where the body begins.
std::optional<std::pair<qsizetype, qsizetype>> headerEnd(const QByteArray& b) {
    const qsizetype crlf = b.indexOf("\r\n\r\n");
    const qsizetype lf = b.indexOf("\n\n");
    if (crlf >= 0 && (lf < 0 || crlf < lf)) return std::make_pair(crlf, crlf + 4);
    if (lf >= 0) return std::make_pair(lf, lf + 2);
    return std::nullopt;
}

// The value of header field `name` (lower case, with its colon), if it is there once.
std::optional<QByteArray> field(const QByteArray& header, const QByteArray& name, bool& twice) {
    std::optional<QByteArray> found;
    twice = false;
    for (const QByteArray& raw : header.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.size() < name.size() || line.left(name.size()).toLower() != name) continue;
        if (found) twice = true;
        found = line.mid(name.size()).trimmed();
    }
    return found;
}

std::optional<qsizetype> contentLength(const QByteArray& header, bool& bad) {
    bool twice = false;
    const auto v = field(header, "content-length:", twice);
    bad = false;
    if (!v) return std::nullopt;
    qsizetype n = 0;
    const auto [p, ec] = std::from_chars(v->constData(), v->constData() + v->size(), n);
    if (twice || v->isEmpty() || ec != std::errc() || p != v->constData() + v->size() || n < 0) bad = true;
    return n;
}

RemoteFrame refuse(const std::string& why) {
    return {RemoteFrame::Kind::Refused, QByteArray::fromStdString(xmlRpcFault(why))};
}

// Processing instructions before the root element other than the XML declaration, left out.
QByteArray withoutForeignInstructions(const QByteArray& body) {
    QByteArray out;
    qsizetype i = 0;
    for (;;) {
        while (i < body.size() && (body[i] == ' ' || body[i] == '\t' || body[i] == '\r' || body[i] == '\n'))
            out += body[i++];
        if (!body.mid(i, 2).startsWith("<?")) break;
        const qsizetype end = body.indexOf("?>", i);
        if (end < 0) break;
        const QByteArray pi = body.mid(i, end + 2 - i);
        const bool declaration = pi.startsWith("<?xml") && pi.size() > 5 && (pi[5] == ' ' || pi[5] == '?');
        if (declaration) out += pi;
        i = end + 2;
    }
    out += body.mid(i);
    return out;
}

std::string escaped(const std::string& s) {
    std::string out;
    for (const char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

std::string valueXml(const XmlRpcValue& v) {
    switch (v.kind) {
        case XmlRpcValue::Kind::String:
            return "<value>" + escaped(v.text) + "</value>";
        case XmlRpcValue::Kind::Int:
            return "<value><i4>" + std::to_string(v.i) + "</i4></value>";
        case XmlRpcValue::Kind::Double: {
            char text[64];
            std::snprintf(text, sizeof text, "%f", v.d);
            return std::string("<value><double>") + text + "</double></value>";
        }
        case XmlRpcValue::Kind::Array: {
            std::string out = "<value><array><data>";
            for (const XmlRpcValue& item : v.items) out += valueXml(item);
            return out + "</data></array></value>";
        }
        case XmlRpcValue::Kind::Empty:
            break;
    }
    return "<value></value>";
}

std::string http(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nServer: XMLRPC++ 0.8\r\nContent-Type: text/xml\r\nContent-length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The text of the element the reader is on, refusing anything but text inside it.
std::optional<std::string> textOnly(QXmlStreamReader& r) {
    const QString t = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (r.hasError()) return std::nullopt;
    return t.toStdString();
}

// One <value> the reader has just entered.
std::optional<XmlRpcParam> readValue(QXmlStreamReader& r) {
    XmlRpcParam p;
    QString untyped;
    for (;;) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::Characters) {
            untyped += r.text();
        } else if (token == QXmlStreamReader::StartElement) {
            const QStringView name = r.name();
            if (name == u"i4" || name == u"int")
                p.type = XmlRpcParam::Type::Int;
            else if (name == u"double")
                p.type = XmlRpcParam::Type::Double;
            else if (name == u"string")
                p.type = XmlRpcParam::Type::String;
            else if (name == u"boolean")
                p.type = XmlRpcParam::Type::Boolean;
            else
                p.type = XmlRpcParam::Type::Other;
            if (p.type == XmlRpcParam::Type::Other) {
                r.skipCurrentElement();
            } else {
                const auto t = textOnly(r);
                if (!t) return std::nullopt;
                p.text = *t;
            }
            // Only white space may follow the typed element.
            for (;;) {
                const auto next = r.readNext();
                if (next == QXmlStreamReader::EndElement) return p;
                if (next != QXmlStreamReader::Characters || !r.isWhitespace()) return std::nullopt;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            p.type = XmlRpcParam::Type::String;
            p.text = untyped.toStdString();
            return p;
        } else {
            return std::nullopt;  // a comment, an entity of its own, an error
        }
    }
}
}  // namespace

RemoteFrame xmlRpcFrame(QByteArray& pending) {
    const auto end = headerEnd(pending);
    if (!end) {
        if (pending.size() > kXmlRpcMaxHeader) return refuse("request header too long");
        return {};
    }
    bool bad = false;
    const auto length = contentLength(pending.left(end->first), bad);
    if (!length) return refuse("request without Content-length");
    if (bad) return refuse("bad Content-length");
    if (end->second + *length > kXmlRpcMaxRequest) return refuse("request too long");
    if (pending.size() < end->second + *length) return {};
    RemoteFrame f{RemoteFrame::Kind::Request, pending.left(end->second + *length)};
    pending.remove(0, end->second + *length);
    return f;
}

std::optional<XmlRpcCall> parseXmlRpcCall(const QByteArray& request, std::string& why) {
    const auto end = headerEnd(request);
    if (!end) {
        why = "no request header";
        return std::nullopt;
    }
    const QByteArray header = request.left(end->first);
    XmlRpcCall call;
    const QByteArray requestLine = header.left(header.indexOf('\n')).trimmed();
    if (!requestLine.startsWith("POST ")) {
        why = "not a POST request";
        return std::nullopt;
    }
    bool twice = false;
    const auto connection = field(header, "connection:", twice);
    const QByteArray how = connection ? connection->toLower() : QByteArray();
    call.close = how == "close" || (requestLine.endsWith("HTTP/1.0") && how != "keep-alive");

    QXmlStreamReader r(withoutForeignInstructions(request.mid(end->second)));
    enum class In { Top, Call, Params, Param } in = In::Top;
    bool haveName = false;
    while (!r.atEnd()) {
        const auto token = r.readNext();
        switch (token) {
            case QXmlStreamReader::DTD:
                why = "a DTD is not accepted";
                return std::nullopt;
            case QXmlStreamReader::EntityReference:
                why = "entities are not accepted";
                return std::nullopt;
            case QXmlStreamReader::StartElement: {
                const QStringView name = r.name();
                if (in == In::Top && name == u"methodCall") {
                    in = In::Call;
                } else if (in == In::Call && name == u"methodName" && !haveName) {
                    const auto t = textOnly(r);
                    if (!t) break;
                    call.method = *t;
                    haveName = true;
                } else if (in == In::Call && name == u"params") {
                    in = In::Params;
                } else if (in == In::Params && name == u"param") {
                    in = In::Param;
                } else if (in == In::Param && name == u"value") {
                    const auto v = readValue(r);
                    if (!v) {
                        why = "bad value";
                        return std::nullopt;
                    }
                    call.params.push_back(*v);
                } else {
                    why = "unexpected element";
                    return std::nullopt;
                }
                break;
            }
            case QXmlStreamReader::EndElement:
                if (in == In::Param)
                    in = In::Params;
                else if (in == In::Params)
                    in = In::Call;
                else if (in == In::Call)
                    in = In::Top;
                break;
            case QXmlStreamReader::Characters:
                if (!r.isWhitespace()) {
                    why = "unexpected text";
                    return std::nullopt;
                }
                break;
            default:
                break;
        }
    }
    if (r.hasError() || !haveName || call.method.empty()) {
        why = r.hasError() ? "not well-formed XML" : "no method name";
        return std::nullopt;
    }
    return call;
}

XmlRpcValue XmlRpcValue::string(std::string s) {
    XmlRpcValue v;
    v.kind = Kind::String;
    v.text = std::move(s);
    return v;
}

XmlRpcValue XmlRpcValue::integer(int i) {
    XmlRpcValue v;
    v.kind = Kind::Int;
    v.i = i;
    return v;
}

XmlRpcValue XmlRpcValue::real(double d) {
    XmlRpcValue v;
    v.kind = Kind::Double;
    v.d = d;
    return v;
}

XmlRpcValue XmlRpcValue::array(std::vector<XmlRpcValue> items) {
    XmlRpcValue v;
    v.kind = Kind::Array;
    v.items = std::move(items);
    return v;
}

std::string xmlRpcResponse(const XmlRpcValue& v) {
    return http("<?xml version=\"1.0\"?>\r\n<methodResponse><params><param>\r\n\t" + valueXml(v) +
                "\r\n</param></params></methodResponse>\r\n");
}

std::string xmlRpcFault(const std::string& text) {
    return http(
        "<?xml "
        "version=\"1.0\"?>\r\n<methodResponse><fault>\r\n\t<value><struct><member><name>faultCode</name>"
        "<value><i4>-1</i4></value></member><member><name>faultString</name><value>" +
        escaped(text) + "</value></member></struct></value>\r\n</fault></methodResponse>\r\n");
}
