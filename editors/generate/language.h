// The template language as the editor files see it, read from the tables
// of the translator: the declaration keywords of both declaration
// sections with the class each declares and the forms of its arguments,
// the section headers with how their lines are read and where they may
// stand, and the markers. Nothing here spells a keyword, class, header or
// form: every word comes from a table row.
#pragma once

#include "declarations/argument_states.h"
#include "sections/marker_table.h"
#include "sections/section_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace editors {

struct DeclarationKeyword {
    std::string_view keyword;
    std::string_view class_name;  // the class text without its blanks
    const declarations::ArgumentStateRow* arguments;
    bool single_instance;         // the objective function value: one only
};

// The keywords of each declaration section, in table order.
const std::vector<DeclarationKeyword>& data_keywords();
const std::vector<DeclarationKeyword>& parameter_keywords();

// The keyword that declares the objective function value.
std::string_view objective_function_keyword();

// How the lines of a section are read, from its row.
enum class Body {
    data_declarations,
    parameter_declarations,
    code_blank_or_tab,  // C++ lines that start with a blank or a tab
    code_blank,         // C++ lines that start with a blank
    initial_values,
    runtime_settings,
};
Body body_of(sections::Section section);

// Where a section may stand, from the checks of its row.
struct Order {
    std::vector<sections::Section> after;   // sections that must come before it
    std::vector<sections::Section> before;  // sections that must not come before it
    bool objective;                         // the objective function value must be declared before it
    bool required;                          // every template has one
    bool once;                              // a second one is refused
    sections::Section same_as;              // the section it is a spelling of (itself if none)
};
Order order_of(sections::Section section);

std::string_view header_of(sections::Section section);

// Every section header, in table order.
std::vector<std::string_view> headers();

// The words without repeats, longest first, the first of equal length
// first.
std::vector<std::string_view> longest_first(const std::vector<std::string_view>& words);

// The words as one regular-expression alternation, longest first so that
// no word is cut short by another that begins it.
std::string alternation(std::vector<std::string_view> words);

const sections::MarkerRow& marker_row(sections::Marker marker);

// The marker words of the rows, in the order given, without repeats.
std::vector<std::string_view> marker_words(std::initializer_list<sections::Marker> rows);

// The words that open and close a calculation block.
std::vector<std::string_view> block_openers();
std::vector<std::string_view> block_closers();

}  // namespace editors
