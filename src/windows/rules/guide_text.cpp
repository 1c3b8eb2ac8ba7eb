#include "windows/rules/guide_text.h"

#include <algorithm>
#include <cctype>

std::vector<std::string> readTopicNames(std::string_view list) {
    std::vector<std::string> names;
    std::string name;
    for (const char c : list) {
        if (c == '\n' && !name.empty()) {
            names.push_back(name);
            name.clear();
        } else if (name.size() < static_cast<std::size_t>(kTopicNameMax)) {
            name.push_back(c);
        }
    }
    return names;
}

int chooseTopic(const std::vector<std::string>& names, int selection, std::string_view typed) {
    const int count = static_cast<int>(names.size());
    if (selection >= 0 && selection < count) return selection;
    const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    for (int i = 0; i < count; ++i) {
        const std::string& n = names[static_cast<std::size_t>(i)];
        if (n.size() >= typed.size() && std::equal(typed.begin(), typed.end(), n.begin(),
                                                   [&](char a, char b) { return lower(a) == lower(b); }))
            return i;
    }
    return -1;
}

void loadTopic(GuideTopic& t, std::string_view guide, int index) {
    t.numlines = 0;
    t.maxline = 0;
    t.sbuf[0] = 0;
    if (index < 0) return;
    std::size_t i = 0;
    int topic = -1;
    while (topic < index && i < guide.size()) {
        if (guide[i++] == '@') ++topic;
    }
    if (topic < index) return;
    int used = 0, length = 0;
    while (i < guide.size() && used < kGuideChars && t.numlines < kGuideLines) {
        unsigned char c = static_cast<unsigned char>(guide[i++]);
        if (c == '@') break;
        if (c == '\t') c = ' ';
        if (c == '\n') {
            t.lbuf[t.numlines] = length;
            t.maxline = std::max(t.maxline, length);
            if (++t.numlines < kGuideLines) t.sbuf[t.numlines] = used;
            length = 0;
            continue;
        }
        if (c < 32 || c > 127) continue;
        t.buf[used++] = static_cast<char>(c);
        ++length;
    }
}

int findLineAfter(const GuideTopic& t, int curline, std::string_view text) {
    if (text.empty()) return -1;
    for (int i = std::max(curline + 1, 0); i < t.numlines; ++i) {
        if (t.line(i).find(text) != std::string_view::npos) return i;
    }
    return -1;
}

int searchScrollTop(int line, int numlines, int dsplines) {
    // `dsplines` counts the part-shown line at the view's foot as well: the found line goes no
    // lower than the last whole one.
    const int lowest = line - std::max(dsplines - 1, 1) + 1;
    const int following = numlines - 1 - line;
    const int top = following < dsplines / 2 ? lowest : std::max(line - dsplines / 2, lowest);
    return std::max(top, 0);
}
