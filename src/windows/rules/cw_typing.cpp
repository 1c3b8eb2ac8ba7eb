#include "windows/rules/cw_typing.h"

#include <cstring>

namespace {
// The characters typed as break points; a stale break point is looked for again by these.
bool isBreakChar(char c) {
    return c != 0 && std::strchr(" .,?;:", c) != nullptr;
}

// A space goes to the sender as a word space.
int asSent(char c) {
    return c == ' ' ? kMorseWordSpace : static_cast<unsigned char>(c);
}

void setLine(char (&line)[40], const char* text, int length) {
    std::memset(line, 0, sizeof line);
    std::memcpy(line, text, static_cast<std::size_t>(length));
}

// line2 is full, or Enter ends it in line mode: it moves up, broken after its last break
// point when there is one (not for Enter in line mode: the whole line is sent then).
void lineChange(CwTyping& t, int mode, bool full) {
    std::memcpy(t.line1, t.line2, sizeof t.line1);
    if (t.space_punct > 0 && (mode != kLineMode || full)) {
        const int cut = t.space_punct + 1;
        std::memset(t.line1 + cut, 0, sizeof t.line1 - static_cast<std::size_t>(cut));
        const int rest = t.line2_idx - cut;
        char carried[40]{};
        std::memcpy(carried, t.line2 + cut, static_cast<std::size_t>(rest));
        setLine(t.line2, carried, rest);
        t.line2_idx = rest;
    } else {
        setLine(t.line2, "", 0);
        t.line2_idx = 0;
    }
    t.space_punct = 0;
    if (mode == kLineMode) t.send_line1 = 1;
}

void addChar(CwTyping& t, int mode, LiveChar typed, TypingResult& r) {
    const bool enter = typed.c == '\r';
    const bool full = t.line2_idx >= kCwLineChars;
    if (full || (mode == kLineMode && enter)) {
        lineChange(t, mode, full);
        r.repaint = true;
    }
    if (!enter) {
        if (typed.breakPoint) t.space_punct = t.line2_idx;
        t.line2[t.line2_idx++] = typed.c;
        t.line2[t.line2_idx] = 0;
    }
    r.lower = TypingResult::Lower::WithCursor;
    if (t.cbuf_idx < kCwLineChars) {
        t.cbuf[t.cbuf_idx++] = typed.c;
        t.cbuf[t.cbuf_idx] = 0;
    }

    switch (mode) {
        case kCharMode:
            r.handover.push_back(asSent(t.cbuf[0]));
            clearTyping(t, false);
            break;
        case kWordMode:
            if (typed.c == ' ' || t.cbuf_idx >= kCwLineChars) {
                int n = t.cbuf_idx;
                if (n > 0 && t.cbuf[n - 1] == ' ') --n;
                for (int i = 0; i < n; ++i) r.handover.push_back(asSent(t.cbuf[i]));
                if (typed.c == ' ') r.handover.push_back(kMorseWordSpace);
                clearTyping(t, false);
            }
            break;
        case kLineMode:
            if (t.send_line1 == 1) {
                t.send_line1 = 0;
                const int n = static_cast<int>(strnlen(t.line1, sizeof t.line1));
                for (int i = 0; i < n; ++i) r.handover.push_back(asSent(t.line1[i]));
                if (n > 0 && t.line1[n - 1] != ' ') r.handover.push_back(kMorseWordSpace);
                // Characters carried into the new line are still unsent.
                setLine(t.cbuf, t.line2, t.line2_idx);
                t.cbuf_idx = t.line2_idx;
            }
            break;
        default:
            break;
    }
}

// Only what has not gone to the sender can be taken back: nothing in character mode, the
// current word in word mode, the current line in line mode.
void backspace(CwTyping& t, int mode, TypingResult& r) {
    if (t.line2_idx == 0) return;
    const bool afterSpace = t.line2[t.line2_idx - 1] == ' ';
    if (!(mode == kLineMode || (mode == kWordMode && !afterSpace))) return;
    t.line2[--t.line2_idx] = 0;
    if (t.space_punct >= t.line2_idx) {
        // The break point itself went: the line breaks at the one before it, if any.
        t.space_punct = 0;
        for (int i = t.line2_idx - 1; i > 0; --i) {
            if (isBreakChar(t.line2[i])) {
                t.space_punct = i;
                break;
            }
        }
    }
    r.lower = TypingResult::Lower::Erased;
    if (t.cbuf_idx > 0) t.cbuf[--t.cbuf_idx] = 0;
}
}  // namespace

LiveChar liveTypeChar(unsigned vk, bool shift) {
    if (vk >= 'A' && vk <= 'Z') return {static_cast<char>(vk), false};
    if (vk >= '0' && vk <= '9') {
        if (!shift) return {static_cast<char>(vk), false};
        switch (vk) {
            case '8':
                return {'*', false};
            case '4':
                return {'$', false};
            case '9':
                return {'(', false};
            case '0':
                return {')', false};
            default:
                return {};  // !, @, #, %, ^, & have no Morse code
        }
    }
    if (vk >= 96 && vk <= 105) return {static_cast<char>('0' + (vk - 96)), false};
    switch (vk) {
        case 106:
            return {'*', false};
        case 107:
            return {'+', false};
        case 109:
            return {'-', false};
        case 111:
            return {'/', false};
        case 190:
            return shift ? LiveChar{} : LiveChar{'.', true};
        case 188:
            return shift ? LiveChar{} : LiveChar{',', true};
        case 191:
            return shift ? LiveChar{'?', true} : LiveChar{'/', false};
        case 186:
            return shift ? LiveChar{':', true} : LiveChar{';', true};
        case 222:
            return shift ? LiveChar{'"', false} : LiveChar{'\'', false};
        case 189:
            return shift ? LiveChar{'_', false} : LiveChar{'-', false};
        case 187:
            return shift ? LiveChar{'+', false} : LiveChar{'=', false};
        case kCwKeySpace:
            return {' ', true};
        case kCwKeyEnter:
            return {'\r', false};
        default:
            return {};
    }
}

const char* liveTypeCaption(int send_mode) {
    switch (send_mode) {
        case kCharMode:
            return "ZT640R CW Live Type    Char Mode";
        case kLineMode:
            return "ZT640R CW Live Type    Line Mode";
        default:
            return "ZT640R CW Live Type    Word Mode";
    }
}

void clearTyping(CwTyping& t, bool all) {
    std::memset(t.cbuf, 0, sizeof t.cbuf);
    t.cbuf_idx = 0;
    if (!all) return;
    std::memset(t.line1, 0, sizeof t.line1);
    std::memset(t.line2, 0, sizeof t.line2);
    t.line2_idx = 0;
    t.space_punct = 0;
    t.send_line1 = 0;
}

TypingResult typeKey(CwTyping& t, int& send_mode, unsigned vk, bool shift) {
    TypingResult r;
    switch (vk) {
        case kCwKeyTab:
            r.focusPanel = true;
            return r;
        case kCwKeyPageDown:
            clearTyping(t, true);
            r.repaint = true;
            return r;
        case kCwKeyF1:
        case kCwKeyF2:
        case kCwKeyF3: {
            const int mode = static_cast<int>(vk - kCwKeyF1) + kCharMode;
            if (send_mode == mode) return r;
            send_mode = mode;
            r.captionChanged = true;
            clearTyping(t, true);
            r.repaint = true;
            return r;
        }
        case kCwKeyEsc:
            // The transmission stops; what is shown stays.
            r.handover.push_back(kMorseAbort);
            clearTyping(t, false);
            return r;
        case kCwKeyBackspace:
        case kCwKeyDelete:
            backspace(t, send_mode, r);
            return r;
        default:
            break;
    }
    const LiveChar typed = liveTypeChar(vk, shift);
    if (typed.c == 0) return r;
    if (typed.c == ' ' && (t.line2_idx == 0 || t.line2[t.line2_idx - 1] == ' ')) return r;
    if (typed.c == '\r' && (send_mode != kLineMode || t.cbuf_idx == 0)) return r;
    addChar(t, send_mode, typed, r);
    return r;
}

std::string lowerLine(const CwTyping& t, const char* tail) {
    return std::string(t.line2, static_cast<std::size_t>(t.line2_idx)) + tail;
}
