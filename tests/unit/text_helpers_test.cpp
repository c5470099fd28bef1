// The text helpers as a table: source, character, what the destination
// held before, and what it holds after.
#include "text/text_helpers.h"

#include "base/report.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Helper = std::string& (*)(base::Translation&, std::string&, std::string_view, char);

// One row serves both the string form and the view form. The helper pointer runs the first;
// helper_name picks the second in view_form, so it has to be one of the names compared there.
struct Row {
    const char* helper_name;
    Helper helper;
    const char* source;
    char c;
    const char* expected;  // the destination starts as "old"
};

// An expected "old" means the destination was kept, while "" means it was overwritten with
// nothing. The two before helpers keep it also when the character stands first, as in " abc",
// where the part would be empty. from_part accepts position 0 and returns the whole source.
// after_last_part has no kept case: "FUNCTIONname" without a blank gives "".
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
    base::Translation t;
    for (const Row& row : rows) {
        // Set afresh for each row, since a result left by the row before would hide whether this
        // helper kept its destination.
        std::string dest = "old";
        row.helper(t, dest, row.source, row.c);
        EXPECT_EQ(dest, row.expected) << row.helper_name << " of \"" << row.source << "\" at '" << row.c << "'";
    }
}

// The view forms over the same table: where the string form keeps its
// destination, they return the view they were given to keep.
std::string_view view_form(base::Translation& t, std::string_view name, std::string_view kept, std::string_view source,
                           char c) {
    if (name == "before_part") return text::views::before_part(t, kept, source, c);
    if (name == "before_last_part") return text::views::before_last_part(t, kept, source, c);
    if (name == "from_part") return text::views::from_part(t, kept, source, c);
    if (name == "after_part") return text::views::after_part(t, kept, source, c);
    // The one form without a kept view: when the character is missing it returns an empty view.
    if (name == "after_last_part") return text::views::after_last_part(t, source, c);
    // A row with a name not listed above fails here by name, and the empty view is returned only
    // because the function must return something.
    ADD_FAILURE() << "no view form of " << name;
    return {};
}

// Passing "old" as the kept view lets the expected column hold unchanged for the view forms.
TEST(TextHelpers, ViewsTable) {
    base::Translation t;
    for (const Row& row : rows) {
        std::string_view part = view_form(t, row.helper_name, "old", row.source, row.c);
        EXPECT_EQ(part, row.expected) << row.helper_name << " of \"" << row.source << "\" at '" << row.c << "'";
    }
    // Only spaces count as blanks, so the strip halts at the tab; the white form takes tabs as
    // well.
    EXPECT_EQ(text::views::strip_leading_blanks(t, " \tx"), "\tx");
    EXPECT_EQ(text::views::strip_leading_white(t, " \tx"), "x");
    EXPECT_EQ(text::views::strip_leading_white(t, "\t \t"), "");
}

TEST(TextHelpers, Strips) {
    base::Translation t;
    std::string dest = "old";
    EXPECT_EQ(text::strip_leading_blanks(t, dest, " \tx"), "\tx");
    EXPECT_EQ(text::strip_leading_white(t, dest, " \tx"), "x");
    // The destination holds "x" from the call before, so this shows that an empty result replaces
    // old content instead of keeping it.
    EXPECT_EQ(text::strip_leading_blanks(t, dest, "   "), "");
    dest = "old";
    EXPECT_EQ(text::strip_leading_white(t, dest, ""), "");
    dest = "old";
    EXPECT_EQ(text::strip_leading_blanks(t, dest, "x  y "), "x  y ");
    dest = "old";
    EXPECT_EQ(text::strip_leading_white(t, dest, "\t \t"), "");
    dest = "old";
    EXPECT_EQ(text::strip_leading_blanks(t, dest, "\t x "), "\t x ");
}

// 500 letters and one blank make 501 characters. The blank is at index 500, so the part before it
// is all the letters.
TEST(TextHelpers, SourceOf501CharactersIsAccepted) {
    base::Translation t;
    std::string dest;
    std::string source(500, 'a');
    source += ' ';
    EXPECT_EQ(text::before_part(t, dest, source, ' '), std::string(500, 'a'));
}

// 1 + 499 + 1 characters, with the parenthesis at indexes 0 and 500. Searching from the front
// finds index 0 and from the back index 500, so each helper has a different known result at the
// longest accepted length. The strips find nothing to remove and return it whole.
TEST(TextHelpers, EverySourceOf501CharactersIsAccepted) {
    const std::string source = "(" + std::string(499, 'a') + "(";
    base::Translation t;
    std::string dest;
    EXPECT_EQ(text::before_last_part(t, dest, source, '('), "(" + std::string(499, 'a'));
    EXPECT_EQ(text::from_part(t, dest, source, '('), source);
    EXPECT_EQ(text::after_part(t, dest, source, '('), std::string(499, 'a') + "(");
    EXPECT_EQ(text::after_last_part(t, dest, source, '('), "");
    EXPECT_EQ(text::strip_leading_blanks(t, dest, source), source);
    EXPECT_EQ(text::strip_leading_white(t, dest, source), source);
}

// A refusal stops the translation: the message is the translation's, and
// the status 1 travels back as a base::Stop.
int stop_status(const std::function<void(base::Translation&)>& call, std::string& message) {
    base::Translation t;
    // Set before the call, because the message is looked up in the records after the stop has been
    // caught.
    t.reporting.keep = true;
    try {
        call(t);
    } catch (const base::Stop& stop) {
        // Copied out while t still exists. The test for empty matters because back() on an empty
        // vector is undefined; a stop without a record then shows up as an empty message.
        message = t.reporting.records.empty() ? "" : t.reporting.records.back().plain;
        return stop.status;
    }
    // Reached only when the call returned normally, so 0 tells the caller that nothing was
    // refused; message is then left as it was.
    return 0;
}

// One character more than the longest accepted source. It holds no blank, so a helper without the
// length check would simply return and give status 0.
TEST(TextHelpers, SourceOf502CharactersStopsTheRun) {
    const std::string source(502, 'a');
    using Strip = std::string& (*)(base::Translation&, std::string&, std::string_view);
    for (Helper helper : {text::before_part, text::before_last_part, text::from_part, text::after_part,
                          text::after_last_part}) {
        std::string message;
        EXPECT_EQ(stop_status([&](base::Translation& t) { std::string d; helper(t, d, source, ' '); }, message), 1);
        EXPECT_EQ(message, "string passed to before_part is too long\n");
    }
    // The strips take no character, so their pointer type differs and they need a loop of their
    // own.
    for (Strip strip : {text::strip_leading_blanks, text::strip_leading_white}) {
        std::string message;
        EXPECT_EQ(stop_status([&](base::Translation& t) { std::string d; strip(t, d, source); }, message), 1);
        EXPECT_EQ(message, "string passed to before_part is too long\n");
    }
    for (const char* name : {"before_part", "before_last_part", "from_part", "after_part", "after_last_part"}) {
        std::string message;
        // The returned view is of no interest here; the stop has to come from inside the view
        // form, which measures the source itself.
        EXPECT_EQ(stop_status([&](base::Translation& t) { view_form(t, name, "", source, ' '); }, message), 1) << name;
        EXPECT_EQ(message, "string passed to before_part is too long\n");
    }
    std::string message;
    EXPECT_EQ(stop_status([&](base::Translation& t) { text::views::strip_leading_white(t, source); }, message), 1);
}

}  // namespace
