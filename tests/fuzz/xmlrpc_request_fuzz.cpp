// flrig's XML-RPC requests: any bytes are framed into whole requests no longer than the cap, and
// each is parsed into a call or refused, with replies that end as Hamlib's client needs.
#include <cstdint>
#include <string>

#include "flrig/rules/xmlrpc_message.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray pending(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (;;) {
        const qsizetype before = pending.size();
        const RemoteFrame f = xmlRpcFrame(pending);
        if (f.kind == RemoteFrame::Kind::Incomplete) {
            FUZZ_CHECK(pending.size() == before);
            break;
        }
        if (f.kind == RemoteFrame::Kind::Refused) {
            FUZZ_CHECK(f.bytes.endsWith("</methodResponse>\r\n"));
            break;
        }
        FUZZ_CHECK(f.bytes.size() <= kXmlRpcMaxRequest);
        FUZZ_CHECK(pending.size() == before - f.bytes.size());
        std::string why;
        const auto call = parseXmlRpcCall(f.bytes, why);
        FUZZ_CHECK(call ? !call->method.empty() : !why.empty());
        const std::string reply = call ? xmlRpcFault(call->method) : xmlRpcFault(why);
        FUZZ_CHECK(reply.rfind("HTTP/1.1 200 OK\r\n", 0) == 0);
    }
    return 0;
}
