// The marker table against the rule file: every marker of the table is a
// word of a rule pattern that is read in exactly the sections the row
// names, and every embedded-code marker, calculation-block word and
// FUNCTION word of the rule file's patterns is a row of the table.
#include "sections/marker_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

struct Rule {
    std::set<std::string> conditions;  // empty: active in every start condition
    std::string pattern;               // with the named definitions expanded
};

struct RuleFile {
    std::map<std::string, std::string> definitions;
    std::vector<Rule> rules;
};

// The pattern at the start of a rule line: up to the first blank that
// stands outside a bracket expression or a quoted string.
std::string leading_pattern(const std::string& text) {
    std::string pattern;
    bool in_brackets = false, in_quotes = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (!in_brackets && !in_quotes && (c == ' ' || c == '\t')) break;
        pattern += c;
        if (c == '\\' && i + 1 < text.size()) {
            pattern += text[++i];
            continue;
        }
        if (in_brackets) in_brackets = c != ']';
        else if (c == '[') in_brackets = true;
        else if (c == '"') in_quotes = !in_quotes;
    }
    return pattern;
}

std::string expand(const std::string& pattern, const std::map<std::string, std::string>& definitions) {
    static const std::regex reference(R"(\{([a-z_0-9]+)\})");
    std::string out = pattern;
    for (std::smatch m; std::regex_search(out, m, reference);) {
        auto found = definitions.find(m[1]);
        if (found == definitions.end()) break;  // a repeat count such as {2}
        out = m.prefix().str() + "(" + found->second + ")" + m.suffix().str();
    }
    return out;
}

std::set<std::string> split_conditions(const std::string& list) {
    std::set<std::string> conditions;
    std::string item;
    for (char c : list + ",") {
        if (c == ',') {
            conditions.insert(item);
            item.clear();
        } else {
            item += c;
        }
    }
    return conditions;
}

RuleFile read_rule_file() {
    std::ifstream in(std::string(TPLC_SOURCE_DIR) + "/scanner/tplc.l");
    EXPECT_TRUE(in.good());
    RuleFile file;
    const std::regex definition(R"(^([a-z_0-9]+)\s+(\S.*)$)");
    const std::regex block_open(R"(^<([A-Z_,]+)>\{\s*$)");
    const std::regex with_conditions(R"(^<([A-Z_,]+)>(.*)$)");
    int part = 0;
    bool in_comment = false, in_code = false;
    std::set<std::string> block;
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("%%", 0) == 0) {
            ++part;
            continue;
        }
        // The C++ blocks of the definitions part hold no definitions.
        if (part == 0 && (line.rfind("%{", 0) == 0 || line.rfind("%top{", 0) == 0)) in_code = true;
        if (in_code) {
            in_code = !(line == "%}" || line == "}");
            continue;
        }
        std::string trimmed = line.substr(std::min(line.find_first_not_of(" \t"), line.size()));
        if (in_comment || trimmed.rfind("/*", 0) == 0) {
            in_comment = trimmed.find("*/") == std::string::npos;
            continue;
        }
        if (part == 0) {
            if (std::regex_match(line, m, definition)) file.definitions[m[1]] = m[2];
        } else if (part == 1) {
            if (std::regex_match(line, m, block_open)) {
                block = split_conditions(m[1]);
            } else if (trimmed == "}") {
                block.clear();
            } else if (!trimmed.empty()) {
                Rule rule{block, ""};
                std::string text = trimmed;
                if (std::regex_match(text, m, with_conditions)) {
                    rule.conditions = split_conditions(m[1]);
                    text = m[2];
                }
                rule.pattern = expand(leading_pattern(text), file.definitions);
                file.rules.push_back(rule);
            }
        }
    }
    return file;
}

bool is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether the marker stands in the pattern as a whole word: no letter,
// digit or underscore runs on from it on either side.
bool holds_word(const std::string& pattern, std::string_view marker) {
    for (size_t at = pattern.find(marker); at != std::string::npos; at = pattern.find(marker, at + 1)) {
        size_t end = at + marker.size();
        bool open_before = at == 0 || !is_word_char(pattern[at - 1]) || !is_word_char(marker.front());
        bool open_after = end == pattern.size() || !is_word_char(pattern[end]);
        if (open_before && open_after) return true;
    }
    return false;
}

// The start conditions that read the lines of a section: a calculation
// block belongs to the declaration section it was opened in.
const std::map<sections::Section, std::set<std::string>> section_conditions = {
    {sections::Section::data, {"DEFINE_DATA", "DEFINE_LOCAL_CALCS"}},
    {sections::Section::parameter, {"DEFINE_PARAMETERS", "DEFINE_LOCAL_CALCS"}},
    {sections::Section::procedure, {"DEFINE_PROCS"}},
    {sections::Section::initialization, {"DEFINE_INITIALIZATION"}},
    {sections::Section::preliminary_calcs, {"DEFINE_PRELIMINARY_CALCS"}},
    {sections::Section::runtime, {"DEFINE_RUNTIME"}},
    {sections::Section::globals, {"DEFINE_GLOBALS"}},
    {sections::Section::top_of_main, {"DEFINE_TOP_OF_MAIN"}},
    {sections::Section::between_phases, {"DEFINE_BETWEEN_PHASES"}},
    {sections::Section::slave, {"DEFINE_SLAVE"}},
};

// The in_ bits of the sections in which a rule is active.
unsigned places_of(const Rule& rule) {
    if (rule.conditions.empty()) return sections::in_every_section;
    unsigned places = 0;
    for (const auto& [section, conditions] : section_conditions)
        for (const std::string& condition : rule.conditions)
            if (conditions.count(condition)) places |= 1u << static_cast<unsigned>(section);
    return places;
}

TEST(MarkerRules, EveryMarkerIsAPatternWordReadInItsSections) {
    RuleFile file = read_rule_file();
    ASSERT_GT(file.rules.size(), 100u);
    for (const sections::MarkerRow& row : sections::marker_rows) {
        SCOPED_TRACE(std::string(row.form));
        unsigned places = 0;
        bool found = false;
        for (const Rule& rule : file.rules) {
            // The entry without a marker word is the one rule of its
            // sections that starts with a name.
            bool matches = row.marker.empty() ? rule.pattern.rfind("(" + file.definitions["name"] + ")", 0) == 0 &&
                                                    !rule.conditions.empty() && places_of(rule) == row.places
                                              : holds_word(rule.pattern, row.marker);
            if (!matches) continue;
            found = true;
            places |= places_of(rule);
        }
        EXPECT_TRUE(found) << "no pattern of the rule file holds the marker";
        EXPECT_EQ(places, row.places) << "the rules of the marker are read in other sections than the row names";
    }
}

TEST(MarkerRules, EveryMarkerOfTheRuleFileHasARow) {
    RuleFile file = read_rule_file();
    std::set<std::string> markers;
    for (const sections::MarkerRow& row : sections::marker_rows) markers.insert(std::string(row.marker));
    const std::regex marker_word(R"((!!|@@)[A-Z_]*|\bFUNCTION(_DECLARATION)?\b)");
    size_t seen = 0;
    for (const Rule& rule : file.rules) {
        for (std::sregex_iterator it(rule.pattern.begin(), rule.pattern.end(), marker_word), end; it != end; ++it) {
            EXPECT_EQ(markers.count(it->str()), 1u) << it->str() << " in " << rule.pattern;
            ++seen;
        }
    }
    for (const char* name : {"local_calcs", "end_calcs"}) {
        ASSERT_TRUE(file.definitions.count(name)) << name;
        std::string words = file.definitions[name] + "|";
        for (size_t from = 0, bar; (bar = words.find('|', from)) != std::string::npos; from = bar + 1) {
            EXPECT_EQ(markers.count(words.substr(from, bar - from)), 1u) << words.substr(from, bar - from);
            ++seen;
        }
    }
    EXPECT_GT(seen, 10u);
}

// The reader of the rule file itself: a fault there would let both tests
// above pass on nothing.
TEST(MarkerRules, ReaderTakesPatternsWithBlanksInBrackets) {
    EXPECT_EQ(leading_pattern("FUNCTION[ ]*{name}  { sections::f(); }"), "FUNCTION[ ]*{name}");
    EXPECT_EQ(leading_pattern("\";\"   ;"), "\";\"");
    EXPECT_EQ(expand("^[ \\t]{a}", {{"a", "X|Y"}}), "^[ \\t](X|Y)");
    EXPECT_TRUE(holds_word("^[ \\t]*!!.*/\\n", "!!"));
    EXPECT_FALSE(holds_word("^[ \\t]*!!CLASS.*/\\n", "!!"));
    EXPECT_FALSE(holds_word("FUNCTION_DECLARATION[ ]+", "FUNCTION"));
}

}  // namespace
