// A declaration keyword is written in the keyword table alone. No source
// outside declarations/ names one, as a string of its C++ code or in a
// pattern of the rule file: a second copy of a keyword in the scanner, the
// sections, the diagnostics, the driver, the language server or the
// generators could drift from the table. The message texts
// (base/messages.h) and the tests may show keywords.
#include "declarations/keyword_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders whose sources may not name a keyword; lsp/tests, a folder
// of its own, is not read.
const char* const checked_folders[] = {"api",     "base", "text", "sections",         "diagnostics",
                                       "scanner", "driver", "programs", "lsp", "editors/generate"};
const char* const message_table = "base/messages.h";

std::set<std::string> keywords() {
    std::set<std::string> words;
    for (declarations::KeywordRows rows : {declarations::data_keywords(), declarations::parameter_keywords()})
        for (const declarations::Keyword* row = rows.begin; row != rows.end; ++row)
            words.insert(std::string(row->keyword));
    return words;
}

struct Text {
    std::string text;
    int line;
};

bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The string literals of C++ source with their lines, their escapes
// undone; comments and character literals are passed over, raw strings
// read to their closing delimiter.
std::vector<Text> string_literals(const std::string& source) {
    std::vector<Text> found;
    int line = 1;
    auto count_lines = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < source.size(); ++k) line += source[k] == '\n';
    };
    for (size_t i = 0; i < source.size(); ++i) {
        char c = source[i];
        if (c == '\n') {
            ++line;
        } else if (source.compare(i, 2, "//") == 0) {
            i = std::min(source.find('\n', i), source.size()) - 1;
        } else if (source.compare(i, 2, "/*") == 0) {
            size_t end = std::min(source.find("*/", i + 2), source.size());
            count_lines(i, end);
            i = end + 1;
        } else if (c == 'R' && source.compare(i + 1, 1, "\"") == 0 && (i == 0 || !word_char(source[i - 1]))) {
            size_t open = source.find('(', i + 2);
            if (open == std::string::npos) break;
            std::string close = ")" + source.substr(i + 2, open - i - 2) + "\"";
            size_t end = std::min(source.find(close, open), source.size());
            found.push_back({source.substr(open + 1, end - open - 1), line});
            count_lines(i, end);
            i = end + close.size() - 1;
        } else if (c == '"' || (c == '\'' && (i == 0 || !word_char(source[i - 1])))) {
            std::string text;
            size_t k = i + 1;
            for (; k < source.size() && source[k] != c && source[k] != '\n'; ++k) {
                char got = source[k];
                if (got == '\\' && k + 1 < source.size()) {
                    got = source[++k];
                    if (got == 'n') got = '\n';
                    if (got == 't') got = '\t';
                }
                text += got;
            }
            if (c == '"') found.push_back({text, line});
            i = k;
        }
    }
    return found;
}

// The pattern at the start of a rule: up to the first blank outside a
// bracket expression and a quoted string, after its start conditions.
std::string leading_pattern(const std::string& rule) {
    size_t i = 0;
    if (rule[0] == '<') i = rule.find('>') + 1;
    bool bracket = false, quoted = false;
    std::string pattern;
    for (; i < rule.size(); ++i) {
        char c = rule[i];
        if (!bracket && !quoted && (c == ' ' || c == '\t')) break;
        if (c == '\\' && i + 1 < rule.size()) {
            pattern += rule.substr(i++, 2);
            continue;
        }
        if (c == '[' && !quoted) bracket = true;
        if (c == ']' && !quoted) bracket = false;
        if (c == '"' && !bracket) quoted = !quoted;
        pattern += c;
    }
    return pattern;
}

// The patterns of the rule file with their lines: each named definition's,
// and each rule's, also within a block of start conditions.
std::vector<Text> rule_patterns(const std::string& rules) {
    std::vector<Text> found;
    std::istringstream in(rules);
    int part = 0, line = 0;
    bool code = false, comment = false, block = false;
    for (std::string text; std::getline(in, text);) {
        ++line;
        if (text.rfind("%%", 0) == 0) {
            ++part;
            continue;
        }
        size_t first = text.find_first_not_of(" \t");
        if (first == std::string::npos || part == 2) continue;
        std::string trimmed = text.substr(first);
        if (code) {
            code = !(trimmed == "%}" || (trimmed == "}" && first == 0));
            continue;
        }
        if (text.rfind("%{", 0) == 0 || text.rfind("%top{", 0) == 0) {
            code = true;
            continue;
        }
        if (comment || trimmed.rfind("/*", 0) == 0) {
            comment = trimmed.find("*/") == std::string::npos;
            continue;
        }
        if (part == 0) {
            // A definition: its name, blanks, its pattern.
            if (first == 0 && text[0] != '%') {
                size_t blank = text.find_first_of(" \t");
                if (blank != std::string::npos)
                    found.push_back({leading_pattern(text.substr(text.find_first_not_of(" \t", blank))), line});
            }
            continue;
        }
        if (trimmed == "}") {
            block = false;
        } else if (first == 0 || block) {
            if (trimmed.back() == '{' && trimmed[0] == '<' && trimmed.find('>') == trimmed.size() - 2) {
                block = true;
                continue;
            }
            found.push_back({leading_pattern(trimmed), line});
        }
    }
    return found;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Where the sources name a keyword: "file:line: what"; `read` counts the
// files read.
std::vector<std::string> keywords_named(const fs::path& top, int& read) {
    const std::set<std::string> words = keywords();
    std::vector<std::string> named;
    for (const char* folder : checked_folders) {
        for (const fs::directory_entry& entry : fs::directory_iterator(top / folder)) {
            std::string ext = entry.path().extension().string();
            std::string relative = entry.path().lexically_relative(top).generic_string();
            if ((ext != ".h" && ext != ".cpp" && ext != ".l") || relative == message_table) continue;
            std::string source = read_file(entry.path());
            ++read;
            for (const Text& literal : string_literals(source))
                if (words.count(literal.text))
                    named.push_back(relative + ":" + std::to_string(literal.line) + ": the string \"" + literal.text + "\"");
            if (ext != ".l") continue;
            for (const Text& pattern : rule_patterns(source)) {
                const std::string& p = pattern.text;
                for (size_t at = 0; at < p.size();) {
                    size_t end = at;
                    while (end < p.size() && word_char(p[end])) ++end;
                    if (end > at && words.count(p.substr(at, end - at)))
                        named.push_back(relative + ":" + std::to_string(pattern.line) + ": the pattern " + p);
                    at = end + 1;
                }
            }
        }
    }
    return named;
}

TEST(KeywordNames, OnlyTheKeywordTableNamesAKeyword) {
    int read = 0;
    for (const std::string& place : keywords_named(TPLC_SOURCE_DIR, read)) ADD_FAILURE() << place;
    EXPECT_GT(read, 50);
}

// The reading itself: a keyword in a string, a raw string and a pattern is
// found; one in a comment, a message text or a longer word is not.
TEST(KeywordNames, TheReadingFindsWhatItLooksFor) {
    std::vector<Text> literals = string_literals(
        "// \"init_int\" in a comment\n"
        "/* \"init_int\"\n */ auto a = \"init_vector\";\n"
        "auto b = R\"x(number)x\", c = 'q', d = \"say \\\"hi\\\"\";\n");
    ASSERT_EQ(literals.size(), 3u);
    EXPECT_EQ(literals[0].text, "init_vector");
    EXPECT_EQ(literals[0].line, 3);
    EXPECT_EQ(literals[1].text, "number");
    EXPECT_EQ(literals[2].text, "say \"hi\"");

    std::vector<Text> patterns = rule_patterns(
        "%{\n#define X \"y\"\n%}\n"
        "name        [a-z_A-Z]+\n"
        "%%\n"
        " /* init_number in a comment */\n"
        "<DEFINE_DATA>{\n"
        "    init_number        DATA(init_number);\n"
        "}\n"
        "<IN_NUMBER_DEF>{name}\\([ ]*\\)   ARGUMENTS(form::named);\n"
        "%%\n"
        "static int f();\n");
    ASSERT_EQ(patterns.size(), 3u);
    EXPECT_EQ(patterns[0].text, "[a-z_A-Z]+");
    EXPECT_EQ(patterns[1].text, "init_number");
    EXPECT_EQ(patterns[1].line, 8);
    EXPECT_EQ(patterns[2].text, "{name}\\([ ]*\\)");
}

}  // namespace
