// The keyword rules of the rule file that flex reads, as the build wrote
// them from the keyword table: every row of a section is reached by
// exactly one rule of that section, each rule's pattern is the keyword of
// the row it names, and no rule names a row of the other section.
#include "declarations/keyword_table.h"
#include "sections/section_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

struct KeywordRule {
    std::string condition;  // the start condition the rule is active in
    std::string pattern;
    std::string action;  // DATA or PARAMETER
    std::string row;     // the row the action names
};

// The keyword rules of the written rule file, inside <DEFINE_DATA>{ } and
// <DEFINE_PARAMETERS>{ } blocks or with their own start condition.
std::vector<KeywordRule> keyword_rules() {
    std::ifstream in(std::string(TPLC_BINARY_DIR) + "/tplc_rules.l");
    EXPECT_TRUE(in.good());
    const std::regex block_open(R"(^<(\w+)>\{\s*$)");
    const std::regex rule(R"(^\s*(?:<(\w+)>)?(\S+)\s+(DATA|PARAMETER)\((\w+)\);\s*$)");
    std::vector<KeywordRule> rules;
    std::string block;
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_match(line, m, block_open)) block = m[1];
        else if (line == "}") block.clear();
        else if (std::regex_match(line, m, rule))
            rules.push_back({m[1].matched ? m[1].str() : block, m[2], m[3], m[4]});
    }
    return rules;
}

void expect_rows_reached_once(const declarations::KeywordRows& rows, const std::string& condition,
                              const std::string& action, const std::vector<KeywordRule>& rules) {
    std::map<std::string, int> reached;
    for (const KeywordRule& r : rules) {
        if (r.action != action) continue;
        SCOPED_TRACE(r.pattern);
        EXPECT_EQ(r.condition, condition);
        EXPECT_EQ(r.pattern, r.row) << "the pattern is not the keyword of the row it names";
        ++reached[r.row];
    }
    size_t count = 0;
    for (const declarations::Keyword* row = rows.begin; row != rows.end; ++row, ++count) {
        std::string keyword(row->keyword);
        EXPECT_EQ(reached[keyword], 1) << "row " << keyword << " of " << condition;
        reached.erase(keyword);
    }
    EXPECT_GT(count, 0u);
    for (const auto& [row, times] : reached) ADD_FAILURE() << action << "(" << row << ") names no row";
}

TEST(KeywordRules, EveryRowHasExactlyOneRuleOfItsSection) {
    std::vector<KeywordRule> rules = keyword_rules();
    ASSERT_FALSE(rules.empty());
    expect_rows_reached_once(declarations::data_keywords(), "DEFINE_DATA", "DATA", rules);
    expect_rows_reached_once(declarations::parameter_keywords(), "DEFINE_PARAMETERS", "PARAMETER", rules);
}

}  // namespace

namespace {

// The header rules of the rule file against the section table: every
// header of the table has a rule of its own, and every header rule is a
// row of the table, so that the suggestions, the editor and the reference
// page know exactly the headers that the scanner takes.
TEST(SectionRules, EveryHeaderOfTheTableHasItsRule) {
    std::ifstream in(std::string(TPLC_SOURCE_DIR) + "/scanner/tplc.l");
    ASSERT_TRUE(in.good());
    const std::regex header_rule(R"(^([A-Z_]+_SECTION)\s+(\||\{ sections::\w+\(TR\); BEGIN\(\w+\); \})\s*$)");
    std::set<std::string> rules;
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_match(line, m, header_rule)) {
            EXPECT_TRUE(rules.insert(m[1]).second) << "twice: " << m[1];
        }
    std::set<std::string> table;
    for (const sections::SectionRow& row : sections::section_rows) table.insert(std::string(row.header));
    EXPECT_EQ(rules, table);
}

}  // namespace
