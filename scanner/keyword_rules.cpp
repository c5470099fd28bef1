// Writes the rule file that flex reads: scanner/tplc.l with the line
// "@keyword_rules DATA" and the line "@keyword_rules PARAMETER" each
// replaced by the keyword rules of its section, one for each row of the
// keyword table, in table order: the keyword as the pattern, and
// DATA(keyword) or PARAMETER(keyword), which names the row, as the action.
// A declaration keyword is so written in the keyword table alone.
//
// Use: tplc-keyword-rules RULES OUT   (status 1 and no OUT on any fault)
#include "declarations/keyword_table.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

namespace {

#define TPLC_KEYWORD_WORD(keyword, class_text, argument_state, effect) #keyword,
constexpr std::string_view data_words[] = {TPLC_DATA_KEYWORDS(TPLC_KEYWORD_WORD)};
constexpr std::string_view parameter_words[] = {TPLC_PARAMETER_KEYWORDS(TPLC_KEYWORD_WORD)};
#undef TPLC_KEYWORD_WORD

struct Block {
    std::string_view placeholder;  // the line of the rule file that the rules replace
    std::string_view action;
    const std::string_view* begin;
    const std::string_view* end;
    int found = 0;
};

// A keyword stands in a pattern as it is written: letters, digits and
// underscores, which flex takes literally.
bool plain_word(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

bool write_rules(std::ostream& out, const Block& block) {
    size_t width = 0;
    for (const std::string_view* w = block.begin; w != block.end; ++w) width = std::max(width, w->size());
    for (const std::string_view* w = block.begin; w != block.end; ++w) {
        if (!plain_word(*w)) {
            std::cerr << "tplc-keyword-rules: the keyword '" << *w << "' is not a plain word\n";
            return false;
        }
        out << "    " << *w << std::string(width + 1 - w->size(), ' ') << block.action << '(' << *w << ");\n";
    }
    return true;
}

std::string_view trimmed(std::string_view line) {
    size_t from = line.find_first_not_of(" \t");
    if (from == std::string_view::npos) return {};
    return line.substr(from, line.find_last_not_of(" \t") + 1 - from);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "use: tplc-keyword-rules RULES OUT\n";
        return 1;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "tplc-keyword-rules: cannot read " << argv[1] << "\n";
        return 1;
    }
    Block blocks[] = {
        {"@keyword_rules DATA", "DATA", std::begin(data_words), std::end(data_words)},
        {"@keyword_rules PARAMETER", "PARAMETER", std::begin(parameter_words), std::end(parameter_words)},
    };
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        Block* block = std::find_if(std::begin(blocks), std::end(blocks),
                                    [&](const Block& b) { return trimmed(line) == b.placeholder; });
        if (block == std::end(blocks)) {
            out << line << '\n';
            continue;
        }
        ++block->found;
        if (!write_rules(out, *block)) return 1;
    }
    for (const Block& block : blocks)
        if (block.found != 1) {
            std::cerr << "tplc-keyword-rules: " << argv[1] << " has " << block.found << " lines '"
                      << block.placeholder << "', not one\n";
            return 1;
        }
    // Written whole or not at all, so that a failed run leaves no rule file
    // that the next build would take.
    std::string temporary = std::string(argv[2]) + ".tmp";
    std::ofstream file(temporary, std::ios::binary);
    file << out.str();
    file.close();
    if (!file || std::rename(temporary.c_str(), argv[2]) != 0) {
        std::cerr << "tplc-keyword-rules: cannot write " << argv[2] << "\n";
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
