#include "core/rules/key_map.h"

namespace {
enum class Mods { Any, Shift, Ctrl, ShiftCtrl };

struct Row {
    unsigned first, last;  // a range of keys shares a row; arg counts up along it
    Mods mods;
    KeyAction action;
    int arg = 0;
    bool locked = false;
    PopupAt popup{nullptr, 0, 0};
};

using A = KeyAction;
constexpr bool kLocked = true;

// The first row that matches wins, so a row with a modifier stands before its plain row.
// Modifiers a row does not name are ignored.
constexpr Row kRows[] = {
    {8, 8, Mods::Shift, A::Redo},
    {8, 8, Mods::Any, A::Undo},
    {9, 9, Mods::Shift, A::PreviousControl},
    {9, 9, Mods::Any, A::NextControl},
    {13, 13, Mods::Any, A::Press, 0, kLocked},
    {20, 20, Mods::Any, A::CapsLock},
    {27, 27, Mods::Any, A::Escape},
    {32, 32, Mods::Any, A::PushToTalk, 0, kLocked},
    {33, 33, Mods::Any, A::PageUp},
    {34, 34, Mods::Any, A::PageDown},
    {35, 35, Mods::Any, A::End},
    {36, 36, Mods::Any, A::Home},
    {37, 37, Mods::Any, A::DigitLeft, 0, kLocked},
    {38, 38, Mods::Any, A::StepUp, 0, kLocked},
    {39, 39, Mods::Any, A::DigitRight, 0, kLocked},
    {40, 40, Mods::Any, A::StepDown, 0, kLocked},
    {45, 45, Mods::Any, A::ScanIn},
    {46, 46, Mods::Any, A::ScanOut},
    {'A', 'A', Mods::Any, A::Mode, 1},
    {'B', 'B', Mods::Any, A::Popup, 0, false, {"Rx>Bands", 130, 10}},
    {'C', 'C', Mods::Shift, A::ModeCw, 1},
    {'C', 'C', Mods::Any, A::ModeCw, 0},
    {'D', 'D', Mods::Any, A::Menu, 520},    // CW keyer dynamics bar
    {'E', 'E', Mods::Any, A::Menu, 290},    // Tx equaliser bar
    {'F', 'F', Mods::Shift, A::Menu, 805},  // function-key table
    {'F', 'F', Mods::Any, A::Mode, 3},
    {'G', 'G', Mods::Shift, A::Menu, 321},  // digital AGC action bar
    {'G', 'G', Mods::Any, A::Menu, 320},    // AGC speed bar
    {'I', 'I', Mods::Any, A::Menu, 120},    // IF shift bar
    {'K', 'K', Mods::Any, A::Menu, 510},    // CW keyer speed bar
    {'L', 'L', Mods::Any, A::Mode, 5},
    {'M', 'M', Mods::Any, A::Menu, 220},  // mic / CW gain bar
    {'N', 'N', Mods::Shift, A::AutoNotch},
    {'N', 'N', Mods::Any, A::ManualNotch},
    {'O', 'O', Mods::Any, A::ToggleVox},
    {'P', 'P', Mods::Any, A::Menu, 210},    // power out bar
    {'Q', 'Q', Mods::Any, A::Menu, 800},    // log the contact
    {'R', 'R', Mods::Shift, A::Menu, 370},  // noise reduction level bar
    {'R', 'R', Mods::Any, A::ToggleNoiseRed},
    {'S', 'S', Mods::Shift, A::ToggleSquelchType},
    {'S', 'S', Mods::Any, A::SwitchVfo},
    {'T', 'T', Mods::Shift, A::ToggleConstTune},
    {'T', 'T', Mods::Any, A::Menu, 540},  // sidetone bar
    {'U', 'U', Mods::Any, A::Mode, 4},
    {'V', 'V', Mods::Any, A::SwapActive},
    {'W', 'W', Mods::Shift, A::ReferenceToggle},
    {'W', 'W', Mods::Any, A::Menu, 530},  // CW keyer weight bar
    {'X', 'X', Mods::Any, A::ToggleSpeechProc},
    {'Y', 'Y', Mods::Any, A::Menu, 380},  // RIT bar
    {'Z', 'Z', Mods::Any, A::Zero, 0, kLocked},
    {96, 96, Mods::Any, A::Popup, 0, false, {"Filters>BPF", 130, 10}},
    {97, 105, Mods::Ctrl, A::SendCwBuffer, 1},
    {106, 106, Mods::Any, A::ToggleUtc},
    {107, 107, Mods::Any, A::VolumeUp},
    {109, 109, Mods::Any, A::VolumeDown},
    {110, 110, Mods::Any, A::MuteToggle, 0, kLocked},
    {111, 111, Mods::Any, A::ScanPause},
    {112, 119, Mods::ShiftCtrl, A::FuncKeySave, 8},
    {112, 119, Mods::Shift, A::FuncKeySave, 0},
    {112, 119, Mods::Ctrl, A::FuncKeyRecall, 8},
    {112, 119, Mods::Any, A::FuncKeyRecall, 0},
    // F9 to F11 have no memory of their own (Ctrl+F1 to F8 reach memories 9 to 16): F9 takes
    // the screen reader's focus to the meters and back.
    {120, 120, Mods::Any, A::MeterFocus},
    {123, 123, Mods::Any, A::Popup, 0, false, {"Help", 362, 10}},
    {187, 187, Mods::Shift, A::VolumeUp},  // "+"
    {187, 187, Mods::Any, A::Equalise},
    {188, 188, Mods::Any, A::BarStep, -1},
    {189, 189, Mods::Any, A::VolumeDown},
    {190, 190, Mods::Any, A::BarStep, 1},
    {191, 191, Mods::Any, A::ScanPause},
};

bool matches(Mods m, bool shift, bool ctrl) {
    switch (m) {
        case Mods::Any:
            return true;
        case Mods::Shift:
            return shift;
        case Mods::Ctrl:
            return ctrl;
        case Mods::ShiftCtrl:
            return shift && ctrl;
    }
    return false;
}
}  // namespace

KeyBinding keyBinding(unsigned key, bool shift, bool ctrl) {
    for (const Row& r : kRows) {
        if (key < r.first || key > r.last || !matches(r.mods, shift, ctrl)) continue;
        return {r.action, r.arg + static_cast<int>(key - r.first), r.locked, r.popup};
    }
    return {};
}

bool releasePushesUndo(unsigned key, bool shift, bool tableShown) {
    if (key == 13) return true;
    if (key == 38 || key == 40) return !tableShown;
    if (key >= 'A' && key <= 'Z') return key != 'R' && key != 'X' && !(key == 'S' && shift);
    return (key >= 107 && key <= 109) || (key >= 112 && key <= 119) || (key >= 187 && key <= 190);
}
