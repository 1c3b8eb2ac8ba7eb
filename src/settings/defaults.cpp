// Loading and storing the three configuration files, and the snapshot operations of the main
// window. The layouts live in config_files, the snapshot rules in snapshots.
#include "core/dframe.h"
#include "settings/config_files.h"
#include "settings/file_io.h"
#include "settings/snapshots.h"

int DFrame::DefaultsRead() {
    RadioState& s = *this;

    if (const auto bytes = readWholeFile(kMainConfigPath)) {
        decodeMainConfig(*bytes, s, g);
    } else {
        ResetData(kFactorySlot);
        mainConfigFactory(s, g);
    }

    // The factory tables first, and every function key with the setting just loaded, so that
    // what a short memory file does not reach holds them rather than zeros.
    memoryConfigFactory(s);
    for (int i = 0; i < kStoredFunctionKeys; ++i) SaveData(i);
    if (const auto bytes = readWholeFile(kMemoryConfigPath)) decodeMemoryConfig(*bytes, s);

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
    if (const auto bytes = readWholeFile(kRamConfigPath)) decodeRamConfig(*bytes, s, g);
    return 1;
}

int DFrame::DefaultsWrite() {
    // A file that cannot be written is reported and skipped; the others are still written.
    writeFileAtomically(kMainConfigPath, encodeMainConfig(*this, g));
    writeFileAtomically(kMemoryConfigPath, encodeMemoryConfig(*this));
    writeFileAtomically(kRamConfigPath, encodeRamConfig(*this, g));
    return 1;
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
