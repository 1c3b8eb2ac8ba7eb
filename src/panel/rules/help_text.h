#pragma once
// The help pages of the Help menu and the shortcut-key legend drawn beside the panel, with
// the window widths that make room for the legend.
#include <string>
#include <string_view>

inline constexpr int kHelpPages = 15;

// The caption of help page 1 to 15; an empty text for any other number.
const char* helpTitle(int page);

// The text of page `page` in a help file read as text (a CR LF pair already one LF). Pages
// follow one another, each introduced by an "@"; the character right after the "@" (the end
// of the marker line) is skipped, and a page that ends at the next "@" loses its last kept
// character (the end of its last line). Only printable ASCII and line feeds are kept, at most
// kHelpPageMax of them. A page the file does not hold is empty.
inline constexpr int kHelpPageMax = 1199;
std::string helpPage(std::string_view file, int page);

// One row of the legend: the key in blue at kLegendKeyX, its description in black.
struct LegendRow {
    const char* key;
    const char* description;
    int descriptionX;  // further right for the longer key texts
};

inline constexpr int kLegendRows = 36;
inline constexpr int kLegendKeyX = 538;
extern const LegendRow kKeyLegend[kLegendRows];
constexpr int legendRowY(int row) {
    return 2 + 10 * row;
}

// Widths of the whole window (frame included): the legend needs 635 pixels; without it the
// panel needs 550. A window wider than 635 keeps its width either way.
inline constexpr int kLegendWindowWidth = 635;
inline constexpr int kPanelWindowWidth = 550;
int legendOnWidth(int width);
int legendOffWidth(int width);
