// Loading and storing the three configuration files, and the snapshot operations of the main
// window. The layouts live in config_files, the snapshot rules in snapshots.
#include <algorithm>
#include <cstdio>

#include "core/dframe.h"
#include "platform/file_io.h"
#include "settings/rules/config_files.h"
#include "settings/rules/snapshots.h"

namespace {
// A file that is there but does not read is noted, so that the factory setting used instead
// is never written over it.
std::optional<std::vector<std::uint8_t>> readConfig(const char* path, std::vector<std::string>& unread) {
    FileContents c = readFileContents(path);
    if (c.status == ReadStatus::Read) return std::move(c.bytes);
    if (c.status == ReadStatus::Unreadable) unread.push_back(path);
    return std::nullopt;
}
}  // namespace

int DFrame::DefaultsRead() {
    RadioState& s = *this;
    config_unread.clear();

    if (const auto bytes = readConfig(kMainConfigPath, config_unread)) {
        decodeMainConfig(*bytes, s, g);
    } else {
        ResetData(kFactorySlot);
        mainConfigFactory(s, g);
    }

    // The factory tables first, and every function key with the setting just loaded, so that
    // what a short memory file does not reach holds them rather than zeros.
    memoryConfigFactory(s);
    for (int i = 0; i < kStoredFunctionKeys; ++i) SaveData(i);
    if (const auto bytes = readConfig(kMemoryConfigPath, config_unread)) decodeMemoryConfig(*bytes, s);

    antenna = 1;
    for (const ANT_PORT& range : ant_port) {
        if (range.lower <= freq_a && freq_a <= range.upper) {
            antenna = range.port;
            break;
        }
    }
    g.ai_ant = antenna;

    // The first undo entry: with the ring empty this makes entry 0 the only one.
    SaveHist();
    hist_old = 0;

    ramConfigFactory(s, g);
    if (const auto bytes = readConfig(kRamConfigPath, config_unread)) decodeRamConfig(*bytes, s, g);
    return 1;
}

int DFrame::DefaultsWrite() {
    // A file that cannot be written is reported and keeps its old contents; the others are
    // still written.
    const auto write = [this](const char* path, const std::vector<std::uint8_t>& bytes) {
        if (std::find(config_unread.begin(), config_unread.end(), path) != config_unread.end()) {
            std::fprintf(stderr, "zt640: %s could not be read at start and is left as it is\n", path);
            return;
        }
        if (const std::string why = replaceFile(path, bytes); !why.empty()) tellFileNotWritten(path, why);
    };
    write(kMainConfigPath, encodeMainConfig(*this, g));
    write(kMemoryConfigPath, encodeMemoryConfig(*this));
    write(kRamConfigPath, encodeRamConfig(*this, g));
    return 1;
}

void DFrame::tellFileNotWritten(const std::string& file, const std::string& why) {
    const std::string text = "Unable to write " + file + ":\n" + why + ".\nThe old file is kept.";
    std::fprintf(stderr, "zt640: could not write %s: %s; the old file is kept\n", file.c_str(), why.c_str());
    if (isVisible()) pf.dialogs().messageBox(text, caption, Buttons::Ok);
}

void DFrame::SaveData(int slot) {
    saveData(*this, slot);
}

void DFrame::SaveHist() {
    saveHist(*this);
}

int DFrame::ResetData(int slot) {
    if (slot == 18) return ResetHistory();
    if (slot < 0 || slot > kFactorySlot) return 0;
    resetData(*this, g, slot);
    return 1;
}
