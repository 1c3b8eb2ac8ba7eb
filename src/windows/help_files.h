#pragma once
// The help text, the user guide and its topic list: shipped with the program, copied into the
// working directory where the panel reads them, and read there as text.
#include <optional>
#include <string>

inline constexpr const char* kHelpFileNames[] = {"ZT640.TXT", "ZT640.MAN", "ZT640.LST"};

// Copies each of the three files from shareDir into the working directory when it is missing
// there; a file the operator already has is left alone.
void installHelpFiles(const std::string& shareDir);

// The folder the files are shipped in, for a program in programDir: "share" beside the program,
// "../share/zt640" (an installed program) or "../share" (a build folder in the source tree).
// Empty when none of them holds the help text.
std::string findShareDir(const std::string& programDir);

// The file's text with every CR LF pair read as one LF, or nothing when it cannot be opened.
std::optional<std::string> readTextFile(const std::string& path);
