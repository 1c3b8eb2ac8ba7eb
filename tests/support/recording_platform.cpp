#include "support/recording_platform.h"

#include <algorithm>

namespace {
class MemorySink : public PrintSink {
public:
    explicit MemorySink(std::string& out) : out_(out) {}
    void write(const std::string& text) override { out_ += text; }
    void close() override {}

private:
    std::string& out_;
};
}  // namespace

std::unique_ptr<PrintSink> MemoryPrinter::open(int port) {
    if (!available) return nullptr;
    return std::make_unique<MemorySink>(printed[port]);
}

bool RecordingDesktop::exists(const std::string& c) {
    return std::find(running.begin(), running.end(), c) != running.end();
}
bool RecordingDesktop::sendCommand(const std::string& c, int id) {
    if (!exists(c)) return false;
    commands.emplace_back(c, id);
    return true;
}
bool RecordingDesktop::sendKey(const std::string& c, int key) {
    if (!exists(c)) return false;
    keys.emplace_back(c, key);
    return true;
}
bool RecordingDesktop::giveFocus(const std::string& c) {
    focused.push_back(c);
    return exists(c);
}
bool RecordingDesktop::registerCaption(const std::string& c, std::function<void(int)> cmd,
                                       std::function<void(int)> key) {
    if (exists(c)) return false;
    registered = c;
    onCommand = std::move(cmd);
    onKey = std::move(key);
    return true;
}
