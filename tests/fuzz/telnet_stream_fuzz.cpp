// What a network serial server sends: any bytes, read in any pieces, decode without fault; and
// the radio's bytes, escaped as on the wire and cut anywhere, come out exactly as they went in.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "platform/telnet_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t cut = data[0] % (size + 1);
    const std::string in(reinterpret_cast<const char*>(data) + 1, size - 1);

    TelnetReceiver any;
    any.greeting();
    std::string out, reply;
    any.feed(in.substr(0, cut), out, reply);
    any.feed(in.substr(std::min(cut, in.size())), out, reply);
    FUZZ_CHECK(out.size() <= in.size());

    std::string wire;
    for (const char c : in) wire += telnetData(static_cast<std::uint8_t>(c));
    TelnetReceiver radio;
    radio.greeting();
    std::string back, none;
    const std::size_t at = std::min(cut * 2, wire.size());
    radio.feed(wire.substr(0, at), back, none);
    radio.feed(wire.substr(at), back, none);
    FUZZ_CHECK(back == in);
    FUZZ_CHECK(none.empty());
    return 0;
}
