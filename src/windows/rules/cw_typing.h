#pragma once
// The live-type window's text rules, apart from the window: which key types which character,
// how the two display lines break at 39 characters, what Backspace may take back, and when
// the typed characters are handed to the Morse sender in each send mode.
#include <string>
#include <vector>

constexpr int kCwLineChars = 39;

// send_mode
enum CwSendMode { kCharMode = 1, kWordMode = 2, kLineMode = 3 };

// The values handed to the sender (morse_char) besides a character code.
constexpr int kMorseAbort = 0;
constexpr int kMorseWordSpace = 1;

// The keys the window acts on by themselves (virtual-key codes).
enum CwKey : unsigned {
    kCwKeyBackspace = 8,
    kCwKeyTab = 9,
    kCwKeyEnter = 13,
    kCwKeyEsc = 27,
    kCwKeySpace = 32,
    kCwKeyPageDown = 34,
    kCwKeyDelete = 46,
    kCwKeyF1 = 112,
    kCwKeyF2 = 113,
    kCwKeyF3 = 114,
};

// A key of a US keyboard as a character to send: `c` 0 when the key types nothing, '\r' for
// Enter. A break point (space and some punctuation) is where a full line may be broken.
struct LiveChar {
    char c = 0;
    bool breakPoint = false;
};
LiveChar liveTypeChar(unsigned vk, bool shift);

// The window caption for a send mode.
const char* liveTypeCaption(int send_mode);

// The text of the window: the previous line, the line being typed and what is not yet sent.
struct CwTyping {
    char line1[40]{};
    char line2[40]{};
    char cbuf[40]{};
    int line2_idx = 0;
    int cbuf_idx = 0;
    int send_line1 = 0;   // 1 while line1 is to be sent (line mode)
    int space_punct = 0;  // index in line2 of the last break point; 0 = none
};

// What one key asks of the window besides the change of the text.
struct TypingResult {
    enum class Lower { Unchanged, WithCursor, Erased };
    std::vector<int> handover;       // morse_char values in order, each one command to the sender
    bool focusPanel = false;         // Tab: the keyboard goes back to the panel
    bool captionChanged = false;     // F1/F2/F3 switched the send mode
    bool repaint = false;            // the whole window: text cleared or a line moved up
    Lower lower = Lower::Unchanged;  // the lower line redrawn with "_" or with "_     "
};

// One key-down. `send_mode` changes with F1, F2 and F3.
TypingResult typeKey(CwTyping& t, int& send_mode, unsigned vk, bool shift);

// The unsent characters forgotten; with `all` also both lines and the break point.
void clearTyping(CwTyping& t, bool all);

// The lower line as drawn after a key: line2 followed by `tail`.
std::string lowerLine(const CwTyping& t, const char* tail);
