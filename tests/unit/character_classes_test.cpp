// The explanations test names, bounds and values by C++ character tests;
// these must take exactly what the rule file's {name}, {int_exp} and
// {num_exp} take, or an explanation would call a bound wrong that the
// rules accept (or the reverse). The definitions are read from the rule
// file and run as regular expressions against the tests.
#include "diagnostics/character_classes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace {

std::map<std::string, std::string> definitions() {
    std::ifstream in(std::string(TPLC_SOURCE_DIR) + "/scanner/tplc.l");
    EXPECT_TRUE(in.good());
    std::map<std::string, std::string> found;
    const std::regex definition(R"(^([a-z_0-9]+)\s+(\S+)\s*$)");
    std::smatch m;
    for (std::string line; std::getline(in, line) && line != "%%";)
        if (std::regex_match(line, m, definition)) found[m[1]] = m[2];
    return found;
}

// The longest prefix of the text that the pattern matches, as flex takes it.
size_t longest_match(const std::regex& pattern, const std::string& text) {
    for (size_t n = text.size(); n > 0; --n)
        if (std::regex_match(text.substr(0, n), pattern)) return n;
    return 0;
}

TEST(CharacterClasses, BoundsAndValuesAreTheRuleFileClasses) {
    std::map<std::string, std::string> d = definitions();
    ASSERT_EQ(d.count("int_exp"), 1u);
    ASSERT_EQ(d.count("num_exp"), 1u);
    const std::regex int_exp(d["int_exp"]), num_exp(d["num_exp"]);
    for (int b = 1; b < 256; ++b) {
        char c = static_cast<char>(b);
        std::string one(1, c);
        SCOPED_TRACE(b);
        EXPECT_EQ(diagnostics::integer_character(c), std::regex_match(one, int_exp));
        EXPECT_EQ(diagnostics::number_character(c), std::regex_match(one, num_exp));
    }
}

TEST(CharacterClasses, NamesAreTheRuleFileNames) {
    std::map<std::string, std::string> d = definitions();
    ASSERT_EQ(d.count("name"), 1u);
    const std::regex name(d["name"]);
    for (int b = 1; b < 256; ++b) {
        char c = static_cast<char>(b);
        SCOPED_TRACE(b);
        EXPECT_EQ(diagnostics::name_start_character(c), std::regex_match(std::string(1, c), name));
    }
    // Every text of up to four characters of those that the name rule
    // treats apart: the length of the name at its start.
    const std::string alphabet = "aZ_0->.+ ";
    std::vector<std::string> texts{""};
    for (size_t length = 0; length < 4; ++length) {
        size_t n = texts.size();
        for (size_t i = 0; i < n; ++i)
            if (texts[i].size() == length)
                for (char c : alphabet) texts.push_back(texts[i] + c);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(diagnostics::name_length(text, 0), longest_match(name, text));
    }
}

}  // namespace
