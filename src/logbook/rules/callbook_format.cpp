#include "logbook/rules/callbook_format.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Like atoi on at most the first 7 characters, then kept in 16 bits.
int headerNumber(std::string_view head, std::size_t at) {
    if (at >= head.size()) return 0;
    const std::string_view text = head.substr(at, 7);
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) value = value * 10 + (text[i] - '0');
    return static_cast<std::int16_t>(negative ? -value : value);
}

// strncmp(line, key, n) with the key ending after its six characters: beyond them only a
// NUL in the line would match, which a text line does not have.
bool lineMatches(std::string_view line, std::string_view key, int record_length) {
    const int n = std::max(record_length, 6);
    for (int i = 0; i < n; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const char k = at < key.size() && i < 6 ? key[at] : '\0';
        const char l = at < line.size() ? line[at] : '\0';
        if (l != k) return false;
        if (k == '\0') return true;
    }
    return true;
}

// Field k of an entry: after the k-th comma, up to the next one.
std::string_view field(std::string_view line, int k) {
    std::size_t from = 0;
    for (int i = 0; i < k; ++i) {
        from = line.find(',', from);
        if (from == std::string_view::npos) return {};
        ++from;
    }
    const std::size_t to = line.find(',', from);
    return line.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from);
}

// Appends while the text stays within `limit` characters.
void appendUpTo(std::string& text, std::string_view more, std::size_t limit) {
    if (text.size() >= limit) return;
    text.append(more.substr(0, limit - text.size()));
}

template <std::size_t N>
void store(char (&to)[N], const std::string& from) {
    const std::size_t n = std::min(strnlen(from.c_str(), from.size()), N - 1);
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}
}  // namespace

std::string callbookForm(std::string_view callsign) {
    std::string six(6, ' ');
    for (std::size_t i = 0; i < six.size() && i < callsign.size(); ++i) six[i] = upper(callsign[i]);
    if (isDigit(six[1]) && isLetter(six[2])) six = six.substr(0, 1) + " " + six.substr(1, 4);
    return six;
}

std::string callbookSortKey(std::string_view six) {
    std::string c(six.substr(0, 6));
    c.resize(6, ' ');
    return {c[3], c[4], c[5], c[2], c[0], c[1]};
}

CallbookIndexHeader parseIndexHeader(std::string_view head) {
    return {headerNumber(head, 16), headerNumber(head, 24), headerNumber(head, 32)};
}

int indexBlock(const ReadText& read, const CallbookIndexHeader& h, std::string_view key) {
    if (h.record_length <= 0) return 0;
    const std::size_t length = static_cast<std::size_t>(h.record_length);
    const std::string wanted = callbookSortKey(key);
    std::string record(length, '\0');
    int passed = 0;
    for (int i = 0; i < h.records; ++i) {
        if (read(record.data(), length) < length) break;
        // Byte-wise: std::string compares its characters as unsigned.
        if (callbookSortKey(record) > wanted) break;
        ++passed;
    }
    return std::max(passed - 1, 0);
}

std::optional<std::size_t> findInChunk(std::string_view chunk, std::string_view key, int record_length) {
    std::size_t lf = chunk.find('\n');
    while (lf != std::string_view::npos) {
        const std::size_t start = lf + 1;
        const std::size_t end = chunk.find('\n', start);
        if (end == std::string_view::npos) return std::nullopt;
        if (lineMatches(chunk.substr(start, end + 1 - start), key, record_length)) return start;
        lf = end;
    }
    return std::nullopt;
}

QRZ callbookEntry(std::string_view line) {
    std::string contact(field(line, 0).substr(0, 19));
    if (contact.size() > 1 && contact[1] == ' ') contact.erase(1, 1);

    std::string name(field(line, 1).substr(0, 77));
    name += ", ";
    appendUpTo(name, field(line, 3), 79);

    const std::string street(field(line, 8).substr(0, 79));

    std::string city(field(line, 9).substr(0, 75));
    city += ", ";
    appendUpTo(city, field(line, 10), 77);
    city += "  ";
    appendUpTo(city, field(line, 11), 79);

    QRZ q;
    store(q.contact, contact);
    store(q.name, name);
    store(q.street, street);
    store(q.city, city);
    return q;
}

std::optional<QRZ> searchBlock(const ReadText& read, int block_size, std::string_view key,
                               int record_length) {
    if (block_size <= 0) return std::nullopt;
    std::string chunk(kChunkSize + kChunkTail, '\0');
    // The line a chunk's end cuts (or that starts right at it) is looked at with the next chunk:
    // `pending` holds its start. Only the block's first line, the tail of the block before, is
    // skipped; so is the rest of a line longer than a chunk.
    std::string pending;
    bool lineStart = false;  // `pending` starts a line
    for (long done = 0; done < block_size; done += static_cast<long>(kChunkSize)) {
        const std::size_t n = read(chunk.data(), kChunkSize);
        // The text searched: a line feed before `pending` stands for the end of the line before.
        std::string text = lineStart ? "\n" + pending : std::string();
        const std::size_t chunkAt = text.size();
        text.append(chunk.data(), n);
        if (const auto at = findInChunk(text, key, record_length)) {
            if (*at >= chunkAt && *at - chunkAt > kLateEntry) {
                const std::size_t more = read(chunk.data(), kChunkTail);
                text.append(chunk.data(), more);
            }
            return callbookEntry(std::string_view(text).substr(*at));
        }
        if (n < kChunkSize) break;  // the end of the file
        const std::size_t lf = text.rfind('\n');
        lineStart = lf != std::string::npos && text.size() - (lf + 1) <= kChunkSize;
        pending = lineStart ? text.substr(lf + 1) : std::string();
    }
    return std::nullopt;
}
