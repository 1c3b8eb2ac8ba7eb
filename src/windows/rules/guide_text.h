#pragma once
// The user guide as the viewer holds it: the topic list, the choice of a topic in the topic
// dialog, one topic's text cut into lines, and the text search. Files are handed in as read
// in text mode (a CR LF pair already one LF).
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kTopicNameMax = 40;
inline constexpr int kGuideChars = 8000;
inline constexpr int kGuideLines = 300;
inline constexpr int kSearchTextMax = 15;

// The topic names, one a line, in the order of the guide's topics. A line feed ends a name
// unless the name is still empty, when it becomes part of it; text after the last line feed
// is no name. A longer name keeps its first kTopicNameMax characters.
std::vector<std::string> readTopicNames(std::string_view list);

// The topic the dialog chose: the selected entry, or when none is selected the first name that
// begins with the typed text in any letter case; -1 when there is none.
int chooseTopic(const std::vector<std::string>& names, int selection, std::string_view typed);

// One topic: its printable characters with the lines one after another, no separators.
struct GuideTopic {
    char buf[kGuideChars]{};
    int lbuf[kGuideLines]{};  // length of each line
    int sbuf[kGuideLines]{};  // start of each line in buf
    int numlines = 0;
    int maxline = 0;  // length of the longest line

    std::string_view line(int i) const { return {buf + sbuf[i], static_cast<std::size_t>(lbuf[i])}; }
};

// Topic `topic` (from 0) of the guide: the text after the (topic + 1)-th "@" up to the next
// "@". A tab becomes a space, other control characters and bytes above 127 are dropped, and
// reading stops at kGuideChars characters or kGuideLines lines. Characters after the last line
// feed form no line.
void loadTopic(GuideTopic& topic, std::string_view guide, int index);

// The first line after `curline` that holds `text` (exact case), or -1. An empty text is never
// found.
int findLineAfter(const GuideTopic& topic, int curline, std::string_view text);

// The first line to show so that a found line sits in the middle of a view of `dsplines`
// lines (the whole ones and the part-shown one below them), or, near the end of the topic,
// only as far down as needed to show it whole: on the view's last whole line.
int searchScrollTop(int line, int numlines, int dsplines);
