// ZT640.LST (topic names) and ZT640.MAN (the topics): any pair loads within the topic buffers.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "windows/rules/guide_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // First byte: topic chosen; then the list up to the first NUL, the guide after it.
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t cut = rest.find('\0');
    const std::string_view list = rest.substr(0, cut);
    const std::string_view guide = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);

    const auto names = readTopicNames(list);
    for (const auto& n : names) FUZZ_CHECK(n.size() <= static_cast<std::size_t>(kTopicNameMax));
    const int index = names.empty() ? 0 : data[0] % static_cast<int>(names.size());
    (void)chooseTopic(names, index, guide.substr(0, std::min<std::size_t>(guide.size(), kSearchTextMax)));

    auto topic = std::make_unique<GuideTopic>();
    loadTopic(*topic, guide, index);
    FUZZ_CHECK(topic->numlines >= 0 && topic->numlines <= kGuideLines);
    int longest = 0;
    for (int i = 0; i < topic->numlines; ++i) {
        FUZZ_CHECK(topic->lbuf[i] >= 0 && topic->sbuf[i] >= 0);
        FUZZ_CHECK(topic->sbuf[i] + topic->lbuf[i] <= kGuideChars);
        longest = std::max(longest, topic->lbuf[i]);
    }
    FUZZ_CHECK(topic->maxline >= longest);
    const int found = findLineAfter(*topic, 0, "A");
    FUZZ_CHECK(found >= -1 && found < std::max(topic->numlines, 1));
    return 0;
}
