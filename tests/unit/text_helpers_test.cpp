// The text helpers as a table: source, character, what the destination
// held before, and what it holds after.
#include "scanner/text_helpers.h"

#include <gtest/gtest.h>

namespace {

using Helper = std::string& (*)(std::string&, std::string_view, char);

struct Row {
    const char* helper_name;
    Helper helper;
    const char* source;
    char c;
    const char* expected;  // the destination starts as "old"
};

const Row rows[] = {
    {"before_part", text::before_part, "abc d", ' ', "abc"},
    {"before_part", text::before_part, "abc", ' ', "old"},
    {"before_part", text::before_part, " abc", ' ', "old"},
    {"before_part", text::before_part, "", ' ', "old"},
    {"before_last_part", text::before_last_part, "a(b(c", '(', "a(b"},
    {"before_last_part", text::before_last_part, "(abc", '(', "old"},
    {"before_last_part", text::before_last_part, "", '(', "old"},
    {"before_last_part", text::before_last_part, "a(bc", '(', "a"},
    {"before_last_part", text::before_last_part, "((", '(', "("},
    {"from_part", text::from_part, "int  x", ' ', "  x"},
    {"from_part", text::from_part, "x", ' ', "old"},
    {"from_part", text::from_part, "", ' ', "old"},
    {"from_part", text::from_part, " x", ' ', " x"},
    {"from_part", text::from_part, "a(b(c", '(', "(b(c"},
    {"after_part", text::after_part, "f(a,b)", '(', "a,b)"},
    {"after_part", text::after_part, "fab", '(', "old"},
    {"after_part", text::after_part, "", '(', "old"},
    {"after_part", text::after_part, "f(", '(', ""},
    {"after_part", text::after_part, "a(b(c", '(', "b(c"},
    {"after_last_part", text::after_last_part, "FUNCTION  name", ' ', "name"},
    {"after_last_part", text::after_last_part, "FUNCTIONname", ' ', ""},
    {"after_last_part", text::after_last_part, " x", ' ', "x"},
    {"after_last_part", text::after_last_part, "", ' ', ""},
    {"after_last_part", text::after_last_part, "abc ", ' ', ""},
    {"before_part", text::before_part, "a b c", ' ', "a"},
};

TEST(TextHelpers, Table) {
    for (const Row& row : rows) {
        std::string dest = "old";
        row.helper(dest, row.source, row.c);
        EXPECT_EQ(dest, row.expected) << row.helper_name << " of \"" << row.source << "\" at '" << row.c << "'";
    }
}

TEST(TextHelpers, Strips) {
    std::string dest = "old";
    EXPECT_EQ(text::strip_leading_blanks(dest, " \tx"), "\tx");
    EXPECT_EQ(text::strip_leading_white(dest, " \tx"), "x");
    EXPECT_EQ(text::strip_leading_blanks(dest, "   "), "");
    dest = "old";
    EXPECT_EQ(text::strip_leading_white(dest, ""), "");
    dest = "old";
    EXPECT_EQ(text::strip_leading_blanks(dest, "x  y "), "x  y ");
    dest = "old";
    EXPECT_EQ(text::strip_leading_white(dest, "\t \t"), "");
    dest = "old";
    EXPECT_EQ(text::strip_leading_blanks(dest, "\t x "), "\t x ");
}

TEST(TextHelpers, SourceOf501CharactersIsAccepted) {
    std::string dest;
    std::string source(500, 'a');
    source += ' ';
    EXPECT_EQ(text::before_part(dest, source, ' '), std::string(500, 'a'));
}

TEST(TextHelpers, EverySourceOf501CharactersIsAccepted) {
    const std::string source = "(" + std::string(499, 'a') + "(";
    std::string dest;
    EXPECT_EQ(text::before_last_part(dest, source, '('), "(" + std::string(499, 'a'));
    EXPECT_EQ(text::from_part(dest, source, '('), source);
    EXPECT_EQ(text::after_part(dest, source, '('), std::string(499, 'a') + "(");
    EXPECT_EQ(text::after_last_part(dest, source, '('), "");
    EXPECT_EQ(text::strip_leading_blanks(dest, source), source);
    EXPECT_EQ(text::strip_leading_white(dest, source), source);
}

TEST(TextHelpersDeathTest, SourceOf502CharactersStopsTheRun) {
    const std::string source(502, 'a');
    using Strip = std::string& (*)(std::string&, std::string_view);
    for (Helper helper : {text::before_part, text::before_last_part, text::from_part, text::after_part,
                          text::after_last_part}) {
        EXPECT_EXIT({ std::string d; helper(d, source, ' '); }, testing::ExitedWithCode(1),
                    "^string passed to before_part is too long\n$");
    }
    for (Strip strip : {text::strip_leading_blanks, text::strip_leading_white}) {
        EXPECT_EXIT({ std::string d; strip(d, source); }, testing::ExitedWithCode(1),
                    "^string passed to before_part is too long\n$");
    }
}

}  // namespace
