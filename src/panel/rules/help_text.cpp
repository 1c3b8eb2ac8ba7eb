#include "panel/rules/help_text.h"

namespace {
const char* const kTitles[kHelpPages] = {
    "FREQUENCY TUNING",
    "RADIO BUTTONS",
    "RADIO SLIDE BARS",
    "SHORTCUT KEYS",
    "ZT640R MAIN MENU",
    "FILTERS MENU",
    "TX MENU",
    "RX MENU",
    "ANT MENU",
    "CW MENU",
    "METERS MENU",
    "CHANNELS MENU",
    "SPECIAL MENU",
    "FUNCTION KEY MEMORY AND SETTINGS",
    "COMMUNICATION PORT",
};

bool kept(unsigned char c) {
    return (c >= 32 && c <= 126) || c == '\n';
}
}  // namespace

const char* helpTitle(int page) {
    return page >= 1 && page <= kHelpPages ? kTitles[page - 1] : "";
}

std::string helpPage(std::string_view file, int page) {
    std::string text;
    if (page < 1) return text;
    std::size_t i = 0;
    for (int markers = 0; markers < page && i < file.size();) {
        if (file[i++] == '@') ++markers;
    }
    if (i < file.size()) ++i;  // the end of the marker line
    while (i < file.size() && text.size() < static_cast<std::size_t>(kHelpPageMax)) {
        const unsigned char c = static_cast<unsigned char>(file[i++]);
        if (c == '@') {
            if (!text.empty()) text.pop_back();  // the end of the page's last line
            break;
        }
        if (kept(c)) text.push_back(static_cast<char>(c));
    }
    return text;
}

const LegendRow kKeyLegend[kLegendRows] = {
    {"a", "- am mode", 548},
    {"b", "- bands", 548},
    {"c", "- cw mode", 548},
    {"shift c", "- live type", 566},
    {"d", "- dynamics, cw", 548},
    {"e", "- equal., Tx", 548},
    {"g", "- agc speed", 548},
    {"shift g", "- agc action", 567},
    {"i", "- if shift", 548},
    {"k", "- keyer, speed", 548},
    {"l", "- lsb mode", 548},
    {"m", "- mic/cw gain", 548},
    {"n", "- notch", 548},
    {"shift n", "- notch, auto", 567},
    {"o", "- toggle vox", 548},
    {"p", "- power out", 548},
    {"q", "- QSO logging", 548},
    {"r", "- toggle NR", 548},
    {"shift r", "- NR level", 566},
    {"s", "- simplex/split", 548},
    {"shift s", "- squelch", 566},
    {"t", "- sidetone", 548},
    {"shift t", "- cont. tune", 566},
    {"u", "- usb mode", 548},
    {"v", "- vfo Rx/Tx", 548},
    {"w", "- weighting, cw", 548},
    {"x", "- speech proc.", 548},
    {"y", "- RIT", 548},
    {"z", "- zero e,g,i, etc.", 548},
    {"0", "- BPF menu", 548},
    {"+/-", "- volume", 553},
    {".Del", "- toggle mute", 558},
    {"<,>", "- slide bar", 558},
    {"/", "- paus/cont scan", 545},
    {"arrows", "- tuning", 578},
    {"backsp.", "- undo", 578},
};

int legendOnWidth(int width) {
    return width < kLegendWindowWidth ? kLegendWindowWidth : width;
}

int legendOffWidth(int width) {
    return width <= kLegendWindowWidth ? kPanelWindowWidth : width;
}
