#pragma once
// The files the panel shares with the logbook program: a logbook file (record size, count,
// records), "./ZTLOG.CFG" (which logbook is current), and the rules for logbook file names.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr int kLogbookMaxRecords = 500;
constexpr int kLogbookHeaderSize = 4;

// The head of a logbook file: int16 record size, int16 count.
struct LogbookHeader {
    int record_size = 60;
    int count = 0;
};
std::array<std::uint8_t, kLogbookHeaderSize> encodeLogbookHeader(const LogbookHeader& h);
LogbookHeader decodeLogbookHeader(std::span<const std::uint8_t, kLogbookHeaderSize> bytes);

enum class AppendCheck { Ok, Unreadable, Full };
// Whether a logbook holding `count` records takes one more.
AppendCheck appendCheck(int count);
// Where the record after `count` records goes; the count, not the file's length, says where
// the records end.
long logbookRecordOffset(int count);
constexpr int kLogbookCountOffset = 2;

// "./ZTLOG.CFG": 8 characters of the current logbook's name (no ".DAT", no terminator),
// the logbook program's int16 window handle, and five settings of the logbook program.
inline constexpr const char* kLogConfigPath = "./ZTLOG.CFG";
constexpr int kLogConfigSize = 20;
constexpr int kLogConfigNameSize = 8;
constexpr int kLogConfigHandleOffset = 8;
// "zlog" + the year's last two digits + "01": the first logbook of a year.
std::string defaultLogbookStem(int year);
// The file as the panel creates it: the default name, handle 0, the program's start values.
std::array<std::uint8_t, kLogConfigSize> newLogConfig(int year);
// The name in the first 8 bytes, ending early at a NUL.
std::string logConfigName(std::span<const std::uint8_t> first8);

// A logbook file name as the logbook chooser lists it: 12 characters, "ZLOG" + four more +
// ".DAT", either case.
bool isLogbookFileName(std::string_view name);
// A name that stays a file in the working directory: not empty, no directory part.
bool isPlainFileName(std::string_view name);
// The spelling the panel gives a logbook file it creates: the stem in lower case, the
// extension in upper case ("zlog9801.DAT").
std::string canonicalLogbookFileName(std::string_view name);
// Which of the directory's names stands for `wanted`: the exact spelling first, else the
// first one (in byte order) that differs only in case.
std::optional<std::string> matchFileName(const std::vector<std::string>& names, std::string_view wanted);
// The logbooks among the directory's names, each once whatever its case, in name order.
std::vector<std::string> logbookNames(std::vector<std::string> names);

// The logbook program, next to the panel in the working directory, and what it understands.
inline constexpr const char* kLogbookProgramPath = "./ztlog";
inline constexpr const char* kLogbookProgramCaption = "Norwind ZT640R Logbook";
constexpr int kLogbookReloadKey = 82;       // "R": read the current logbook again
constexpr int kLogbookEndKey = 35;          // End: go to the last record
constexpr int kLogbookSwitchCommand = 160;  // open the logbook named in ZTLOG.CFG
