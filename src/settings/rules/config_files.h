#pragma once
// The byte layouts of the three configuration files, and their factory contents. Pure: no
// file access, no window. Each layout is written once, as a field table, and serves both
// directions.
//
// Decoding reads "as far as the file goes": fields past the end of a short file, and a field
// cut off by the end, keep the values they had. After a decode the values that later code uses
// as a table index, a divisor or a text length are brought into range (see mendSetting and the
// mend lists in config_files.cpp); everything else is taken as stored.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/state.h"

constexpr std::size_t kMainConfigSize = 254;     // "./ZT640.CFG"
constexpr std::size_t kMemoryConfigSize = 3802;  // "./ZTMEM.CFG"
constexpr std::size_t kRamConfigSize = 900;      // "./ZTRAM.CFG"

constexpr const char* kMainConfigPath = "./ZT640.CFG";
constexpr const char* kMemoryConfigPath = "./ZTMEM.CFG";
constexpr const char* kRamConfigPath = "./ZTRAM.CFG";

constexpr int kStoredFunctionKeys = 16;  // rows 0 to 15 of data; the scratch row is not stored

// "./ZT640.CFG": the current setting, the station options and the window positions.
std::vector<std::uint8_t> encodeMainConfig(const RadioState& s, const AppGlobals& g);
void decodeMainConfig(std::span<const std::uint8_t> bytes, RadioState& s, AppGlobals& g);

// "./ZTMEM.CFG": band memories, memory channels, CW buffers, function-key memories, antenna ports.
std::vector<std::uint8_t> encodeMemoryConfig(const RadioState& s);
void decodeMemoryConfig(std::span<const std::uint8_t> bytes, RadioState& s);

// "./ZTRAM.CFG": the reference-calibration frequency and the antenna impedance table.
std::vector<std::uint8_t> encodeRamConfig(const RadioState& s, const AppGlobals& g);
void decodeRamConfig(std::span<const std::uint8_t> bytes, RadioState& s, AppGlobals& g);

// The station options that a missing "./ZT640.CFG" leaves at their factory values (the setting
// itself comes from the factory snapshot).
void mainConfigFactory(RadioState& s, AppGlobals& g);
// The tables of a missing "./ZTMEM.CFG", less the function-key memories (those take the
// current setting).
void memoryConfigFactory(RadioState& s);
// The contents of a missing "./ZTRAM.CFG".
void ramConfigFactory(RadioState& s, AppGlobals& g);

// Brings the indexed columns of a setting into range: mode, bpf, cw_off, ctcss_tone.
void mendSetting(RadioSetting& s);
