#include "core/rules/tables.h"

#include <cstddef>
#include <iterator>

#include "radio/radio_description.h"

static_assert(kRadioAm == AM && kRadioCw == CW && kRadioFm == FM && kRadioUsb == USB && kRadioLsb == LSB);
static_assert(std::size(kRadioLetters) == 48 && std::size(kRadioFilters) == 13 &&
              std::size(kRadioCwOffsets) == 6);

namespace {
// The panel's copies of the radio's description, in the records the window and its files use.
struct Tables {
    BPF_FILTERS filters[13];
    CW_OFFSETS offsets[6];
    COMMANDS commands[48];
};

template <std::size_t N>
constexpr void copyName(char (&to)[N], const char* from) {
    for (std::size_t i = 0; i + 1 < N && from[i] != '\0'; ++i) to[i] = from[i];
}

constexpr Tables makeTables() {
    Tables t{};
    for (std::size_t i = 0; i < std::size(t.filters); ++i) {
        t.filters[i].val = kRadioFilters[i].number;
        copyName(t.filters[i].str, kRadioFilters[i].name);
    }
    for (std::size_t i = 0; i < std::size(t.offsets); ++i) {
        t.offsets[i].val = kRadioCwOffsets[i].hz;
        copyName(t.offsets[i].str, kRadioCwOffsets[i].name);
    }
    for (std::size_t i = 0; i < std::size(t.commands); ++i)
        t.commands[i] = {kRadioLetters[i].letter, kRadioLetters[i].inhibit};
    return t;
}

constexpr Tables kTables = makeTables();
}  // namespace

const BPF_FILTERS (&kBpfFilters)[13] = kTables.filters;
const CW_OFFSETS (&kCwOffsets)[6] = kTables.offsets;
const COMMANDS (&kCommands)[48] = kTables.commands;
