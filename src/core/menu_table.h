#pragma once
// The main menu as data: every item in menu order with its command id, the popups it sits in,
// its text, its handler and the condition of its check mark. The menu bar, the check marks and
// the command dispatch are all built from this one table.

class DFrame;
class QMenuBar;

// The command ids that the panel's own code sends, beside the table rows that carry them.
namespace cmd {
constexpr int SpeechProcOff = 230, SpeechProcOn = 231;
constexpr int VoxOff = 250, VoxOn = 251;
constexpr int RxFrequency = 300;  // the receive-frequency dialog; the sweep window retunes with it
constexpr int NoiseRedOff = 360, NoiseRedOn = 361;
constexpr int CwBuffers = 580;  // show the CW transmit buffers
constexpr int CwLiveType = 590;
constexpr int MorseChar = 591;   // one character typed in the CW live-type window
constexpr int LogContact = 801;  // the logbook entry window's record
constexpr int BandSweep = 880;   // start a sweep, or the next one from the sweep window
}  // namespace cmd

struct MenuItem {
    int id;
    const char* path;                // the popups from the top level down, ">"-separated; "" for "&Quit!"
    const char* text;                // with "&" before the access letter
    const char* handlerName;         // the DFrame handler, by name
    void (DFrame::*handler)();       // every item has one
    bool (*checked)(const DFrame&);  // null when the item never carries a check mark
};

extern const MenuItem kMainMenu[];
extern const int kMainMenuCount;  // the radio's 165 and the panel's own 3

// The caption of each popup, keyed by its path, with the access letter chosen for it.
struct MenuPopup {
    const char* path;
    const char* caption;
};

extern const MenuPopup kMenuPopups[];
extern const int kMenuPopupCount;

// Command ids that other windows send to the main window and that have no menu item.
struct CommandHandler {
    int id;
    const char* handlerName;
    void (*handler)(DFrame&);
};

extern const CommandHandler kExtraCommands[];
extern const int kExtraCommandCount;

// The first menu item with this id, or null. An id that stands twice in the menu has the
// same handler and condition at both places.
const MenuItem* findMenuItem(int id);
// The popup caption for a path, or null when the path is no popup of the menu.
const char* popupCaption(const char* path);

// Fills the bar with the popups and items of kMainMenu, in order. Every popup refreshes its
// check marks through frame.EvInitMenu before it opens; every item sends frame.command(id).
void buildMainMenu(DFrame& frame, QMenuBar* bar);
