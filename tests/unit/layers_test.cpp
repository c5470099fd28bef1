// The folders are layers, and each includes only the layers below it:
// base/ nothing of the others; the text helpers and input only base/;
// sections/ and declarations/ base/ and text/, and nothing of each other;
// the diagnostics those and the tables of sections/ and declarations/; the
// rule file (scanner/) everything below it but the diagnostics; the driver
// everything below it; the public API header nothing at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// The project folders that each folder's sources may include from.
const std::map<std::string, std::set<std::string>> allowed = {
    {"api", {}},
    {"base", {"base"}},
    {"text", {"base", "text"}},
    {"sections", {"base", "text", "sections"}},
    {"declarations", {"base", "text", "declarations"}},
    {"diagnostics", {"base", "text", "sections", "declarations", "diagnostics"}},
    {"scanner", {"base", "text", "sections", "declarations", "scanner"}},
    {"driver", {"api", "base", "text", "sections", "declarations", "diagnostics", "scanner", "driver"}},
    {"programs", {"api"}},
};

TEST(Layers, EachFolderIncludesOnlyTheLayersBelowIt) {
    const std::regex include(R"(^\s*#\s*include\s+"(\w+)/)");
    int sources = 0;
    for (const auto& [folder, may_include] : allowed) {
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(TPLC_SOURCE_DIR) / folder)) {
            std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp" && ext != ".l") continue;
            ++sources;
            std::ifstream in(entry.path());
            std::smatch m;
            for (std::string line; std::getline(in, line);)
                if (std::regex_search(line, m, include) && !may_include.count(m[1]))
                    ADD_FAILURE() << entry.path().lexically_relative(TPLC_SOURCE_DIR).string() << " includes "
                                  << m[1] << "/: " << line;
        }
    }
    EXPECT_GT(sources, 10);
}

// The diagnostics read only the tables of the sections and declarations,
// never their behaviour.
TEST(Layers, DiagnosticsReadOnlyTheTables) {
    const std::regex include(R"(^\s*#\s*include\s+"(sections|declarations)/(\w+)\.h")");
    const std::set<std::string> tables = {"section_table", "marker_table", "keyword_table", "argument_states"};
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(TPLC_SOURCE_DIR) / "diagnostics")) {
        std::ifstream in(entry.path());
        std::smatch m;
        for (std::string line; std::getline(in, line);)
            if (std::regex_search(line, m, include) && !tables.count(m[2]))
                ADD_FAILURE() << entry.path().filename().string() << ": " << line;
    }
}

}  // namespace
