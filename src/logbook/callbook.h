#pragma once
// Looking a callsign up in the callbook another party installs on disk: an index
// "callbk/callbkc.idx" and, beside it, the data file of the same name ending in "dat". Both
// are only read.
//
// Where the index is looked for, first one that opens as a file wins:
//   1. $ZT640_CALLBOOK, when set: the path of the index file itself (any name);
//   2. <entry>/callbk/callbkc.idx for each entry, in name order, of /media/$USER, then of
//      /run/media/$USER (where desktops mount discs and sticks), then of /mnt;
//   3. $HOME/callbk/callbkc.idx.
// These stand for the drives c: to z: that the callbook's own installation expects.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logbook/rules/callbook_format.h"

// The names in a folder, in any order; none when it cannot be read.
using FolderEntries = std::function<std::vector<std::string>(const std::string& folder)>;

// The candidate index paths in search order, from the environment's values.
std::vector<std::string> callbookIndexLocations(const std::string& explicitIndex, const std::string& user,
                                                const std::string& home, const FolderEntries& entries);
// The same from this process's environment and file system.
std::vector<std::string> callbookIndexLocations();

// The data file's name for an index file's name: its last three characters replaced by
// "dat". Nothing when that would not name a file in the index's own folder.
std::optional<std::string> callbookDataName(std::string_view indexName);

enum class CallbookOutcome {
    Found,
    NoDatabase,  // no index opens, or its data file does not
    NotFound,    // the callsign is not in its block
};
struct CallbookResult {
    CallbookOutcome outcome = CallbookOutcome::NoDatabase;
    QRZ entry;  // when found
};

// Looks the callsign up in the first index of `locations` that opens.
CallbookResult lookupCallbook(std::string_view callsign, const std::vector<std::string>& locations);
