// core/dframe.h is the map of the panel's operations: each group of declarations is headed by
// a comment naming the files that hold their bodies. This test reads the sources and checks
// that every method is defined in a file its group names, so the map cannot drift.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSources = fs::path(ZT640_SOURCE_DIR) / "src";

// Method name -> the files (relative to src/) that define DFrame::name.
std::map<std::string, std::set<std::string>> definitions() {
    static const std::regex definition(R"(^[\w:<>*&,\s]*?\bDFrame::(~?\w+)\s*\()");
    std::map<std::string, std::set<std::string>> found;
    for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (std::regex_search(line, m, definition))
                found[m[1]].insert(fs::relative(entry.path(), kSources).generic_string());
        }
    }
    return found;
}

struct Declaration {
    std::string name;
    std::vector<std::string> places;  // files, or folders ending in '/'
    int line;
};

// The class body's method declarations with the places their group's comment names. A comment
// block that names no file (a sub-heading) keeps the places of the group it stands in.
std::vector<Declaration> mapEntries() {
    static const std::regex place(R"(\b([a-z_]+/(?:[a-z_]+\.cpp)?))");
    static const std::regex method(R"(^\s+(?:static\s+|virtual\s+)?[\w:<>*&,\s]+?[\s*&](~?\w+)\((?!\*))");
    static const std::regex constructor(R"(^\s+(~?DFrame)\()");
    std::vector<Declaration> entries;
    std::ifstream in(kSources / "core/dframe.h");
    std::vector<std::string> places;
    std::string comment;
    bool inClass = false;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!inClass) {
            inClass = line.rfind("class DFrame ", 0) == 0;
            continue;
        }
        if (line.rfind("};", 0) == 0) break;
        const auto text = line.find_first_not_of(' ');
        if (text != std::string::npos && line.compare(text, 2, "//") == 0) {
            comment += line.substr(text + 2);
            std::vector<std::string> named;
            for (std::sregex_iterator it(comment.begin(), comment.end(), place), end; it != end; ++it) {
                const std::string p = (*it)[1];
                if (p.back() == '/' || p.ends_with(".cpp")) named.push_back(p);
            }
            if (!named.empty()) places = named;
            continue;
        }
        comment.clear();
        // Declarations written on one line each, or several to a line for the menu commands.
        if (line.find('{') != std::string::npos) continue;  // defined in place
        std::smatch m;
        std::string rest = line;
        if (std::regex_search(rest, m, constructor)) {
            entries.push_back({m[1], places, number});
            continue;
        }
        while (std::regex_search(rest, m, method)) {
            entries.push_back({m[1], places, number});
            const auto semicolon = rest.find(';', m.position(0) + m.length(0));
            if (semicolon == std::string::npos) break;
            rest = " " + rest.substr(semicolon + 1);
        }
    }
    return entries;
}

bool inPlace(const std::string& file, const std::vector<std::string>& places) {
    for (const auto& p : places)
        if (p.back() == '/' ? file.rfind(p, 0) == 0 : file == p) return true;
    return false;
}

TEST(DFrameMap, EveryMethodIsDefinedWhereItsGroupSays) {
    const auto defined = definitions();
    const auto entries = mapEntries();
    ASSERT_GT(entries.size(), 300u) << "the map's declarations were not found";
    for (const auto& d : entries) {
        const auto it = defined.find(d.name);
        if (it == defined.end()) {
            ADD_FAILURE() << "dframe.h:" << d.line << " " << d.name << " is declared but defined nowhere";
            continue;
        }
        bool any = false;
        for (const auto& file : it->second) any = any || inPlace(file, d.places);
        std::string where;
        for (const auto& file : it->second) where += file + " ";
        std::string said;
        for (const auto& p : d.places) said += p + " ";
        EXPECT_TRUE(any) << "dframe.h:" << d.line << " " << d.name << " is in " << where
                         << "but its group says " << (said.empty() ? "nothing" : said);
    }
}

}  // namespace
