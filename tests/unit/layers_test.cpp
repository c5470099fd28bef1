// The folders are layers: base/ includes nothing of the others, sections/
// and declarations/ include nothing of each other nor of the driver, the
// diagnostics nothing of the sections or the driver, and the scanner's
// helpers include only base/. The rule file, where the
// layers meet, and the driver on top may include every layer.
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
    {"base", {"base"}},
    {"scanner", {"base", "scanner"}},
    {"sections", {"base", "scanner", "sections"}},
    {"declarations", {"base", "scanner", "declarations"}},
    {"diagnostics", {"base", "scanner", "declarations", "diagnostics"}},
};

TEST(Layers, EachFolderIncludesOnlyTheLayersBelowIt) {
    const std::regex include(R"(^\s*#\s*include\s+"(\w+)/)");
    int sources = 0;
    for (const auto& [folder, may_include] : allowed) {
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(TPLC_SOURCE_DIR) / folder)) {
            std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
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

}  // namespace
