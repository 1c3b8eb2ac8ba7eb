#pragma once
// The callbook's files as the lookup reads them: the 6-character callsign form and its sort
// key, the index header and the scan for the data block, the block search in 2000-character
// chunks and the fields of a matching entry. Both files are read as text (CR LF as one LF);
// the readers handed in here deliver the text already converted.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The lookup's result as the entry window shows it.
struct QRZ {
    char contact[20] = "";
    char name[80] = "";
    char street[80] = "";
    char city[80] = "";
};

// Upper case, padded with spaces and cut to 6; a one-letter prefix (digit second, letter
// third) gets a space after it: "W1AW" is "W 1AW ", "DL1ABC" stays.
std::string callbookForm(std::string_view callsign);
// Suffix, call-area digit, prefix: c3 c4 c5 c2 c0 c1 of a 6-character form. Shorter input is
// taken as padded with spaces.
std::string callbookSortKey(std::string_view six);

// The index header: block size of the data file, number of index records and the length of
// one record, each a leading decimal number in the first 7 of its 8 characters, kept as a
// 16-bit value; anything that is not a number counts as 0.
constexpr std::size_t kIndexHeaderSize = 48;
struct CallbookIndexHeader {
    int block_size = 0;
    int records = 0;
    int record_length = 0;
};
CallbookIndexHeader parseIndexHeader(std::string_view head);

// Reads up to n characters of text into `into`; fewer only at the end of the file.
using ReadText = std::function<std::size_t(char* into, std::size_t n)>;

// The data block to search: the index records are read one after another from `read` (the
// text after the header), at most h.records of them and while whole records remain; the scan
// stops at the first record whose sort key is after `key`'s. The block is the number of
// records passed minus one, and at least 0.
int indexBlock(const ReadText& read, const CallbookIndexHeader& h, std::string_view key);

// Where in a chunk the entry of `key` starts. The text up to the chunk's first line feed is
// skipped (it may be the tail of a line); a line that does not end within the chunk is not
// looked at. A line matches when its first `record_length` characters equal the key's (the
// key ends after its six characters); never fewer than the key's six are compared.
std::optional<std::size_t> findInChunk(std::string_view chunk, std::string_view key, int record_length);

// The fields of an entry, from the start of its line: callsign (field 0, its inner space
// taken out), name (fields 1 and 3), street (8), city, region and postal code (9, 10, 11).
// Each field runs to the next comma, or to the end of the text held.
QRZ callbookEntry(std::string_view line);

constexpr std::size_t kChunkSize = 2000;
constexpr std::size_t kChunkTail = 100;  // read behind a chunk for an entry that starts late in it
constexpr std::size_t kLateEntry = 1900;

// Searches one data block, `read` positioned at its start: chunks of 2000 characters until
// the entry is found, the chunks reach the block size or the file ends. A line that one chunk's
// end cuts is looked at whole with the next chunk; only the block's first line is skipped. An
// entry that starts after character 1900 of its chunk has the next 100 characters read behind
// the chunk for its fields. Nothing for a block size of 0 or less.
std::optional<QRZ> searchBlock(const ReadText& read, int block_size, std::string_view key, int record_length);
