#pragma once
// The key map: which operation a key-down starts, by virtual-key code and the Shift and Ctrl
// states, and which releases record the finished change in the undo ring. Pure data; the
// main window's key handler carries the operations out.

enum class KeyAction {
    None,
    Undo,
    Redo,
    NextControl,
    PreviousControl,
    Press,  // Enter: the table row under the cursor, or the selected control
    CapsLock,
    Escape,
    PushToTalk,
    PageUp,
    PageDown,
    Home,
    End,
    DigitLeft,
    DigitRight,
    StepUp,  // tune up, or the table cursor one row up
    StepDown,
    ScanIn,   // Insert: the channel under the cursor takes part in scans again
    ScanOut,  // Delete: it is locked out of scans
    ToggleUtc,
    Mode,    // arg: the mode
    ModeCw,  // arg 1: the CW live-typing window opens as well
    Menu,    // arg: the main-menu command id
    Popup,   // a submenu of the main menu opened at a point
    ToggleVox,
    ToggleNoiseRed,
    ToggleSpeechProc,
    ToggleSquelchType,
    ToggleConstTune,
    ManualNotch,
    AutoNotch,
    SwitchVfo,   // simplex and split
    SwapActive,  // frequency A and B swap the tuning focus
    ReferenceToggle,
    Zero,
    SendCwBuffer,  // arg: buffer 1 to 9
    Equalise,
    VolumeUp,
    VolumeDown,
    MuteToggle,
    ScanPause,
    FuncKeyRecall,  // arg: slot 0 to 15
    FuncKeySave,    // arg: slot 0 to 15
    BarStep,        // arg: -1 or +1
    MeterFocus,     // F9: the screen reader's focus to the meters and back
};

struct PopupAt {
    const char* path;  // the submenu in the main menu, as the menu table names it
    int x, y;          // client point of its top-left corner
};

struct KeyBinding {
    KeyAction action = KeyAction::None;
    int arg = 0;
    bool refusedWhenLocked = false;  // does nothing at all while the settings are locked
    PopupAt popup{nullptr, 0, 0};
};

KeyBinding keyBinding(unsigned key, bool shift, bool ctrl);

// Whether the release of a key records the setting in the undo ring. The noise-reduction and
// speech-processor toggles and the squelch type record themselves; a table cursor move is no
// change of the setting.
bool releasePushesUndo(unsigned key, bool shift, bool tableShown);
