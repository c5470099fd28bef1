// The markers of the template language that are neither section headers
// nor declaration keywords: the embedded-code markers of the declaration
// sections, the openers and closers of calculation blocks, the FUNCTION
// forms and the entry of INITIALIZATION_SECTION. One row each: the marker
// as it is written, the line form around it, the sections where it is
// read, and one line on what it does. The rule file matches them (a test
// holds its patterns to this table); the language reference and the
// editor grammars are made from it.
#pragma once

#include "sections/section_table.h"

#include <cstddef>
#include <string_view>

namespace sections {

// One bit per section, named in_ and the section's identity (in_data,
// in_parameter), for the places column of the marker table.
#define TPLC_SECTION_PLACE(id, ...) inline constexpr unsigned in_##id = 1u << static_cast<unsigned>(Section::id);
TPLC_SECTIONS(TPLC_SECTION_PLACE)
#undef TPLC_SECTION_PLACE
inline constexpr unsigned in_every_section = (1u << std::size(section_rows)) - 1u;

// Where on its line a marker stands.
enum class Placement {
    line_start,   // first on its line, after any blanks and tabs
    one_indent,   // after exactly one blank or tab
    first_column, // at the start of the line
    anywhere,     // anywhere on a line, several to a line
};

}  // namespace sections

// X(identity, marker, placement, places, form, what it does)
//
// The longer markers stand before the shorter ones that they begin with
// (!!USER_CODE and !!CLASS before !!, LOCAL_CALCULATIONS before
// LOCAL_CALCS, FUNCTION_DECLARATION before FUNCTION): a reader that tries
// the rows in order meets the longest marker first. The entry of
// INITIALIZATION_SECTION has no marker word.
#define TPLC_MARKERS(X)                                                                                             \
    X(user_code, "!!USER_CODE", line_start, in_data | in_parameter, "!!USER_CODE code",                            \
      "copies the rest of the line, after the marker, into the constructor of the class being declared")          \
    X(pad_member, "!!CLASS", line_start, in_data | in_parameter, "!!CLASS type name(arguments)",                   \
      "adds the member pad_name, created with new in the constructor; every procedure function sees it as the "   \
      "reference name, and the destructor deletes it")                                                             \
    X(code_line, "!!", line_start, in_data | in_parameter, "!! code",                                              \
      "copies the rest of the line, after the marker, into the constructor of the class being declared")          \
    X(copied_member, "@@", line_start, in_data, "@@ type name(arguments)",                                         \
      "adds the plain member name; the constructor builds a temporary object from the arguments and copies its "  \
      "bytes into the member")                                                                                     \
    X(local_calculations, "LOCAL_CALCULATIONS", one_indent, in_data | in_parameter, " LOCAL_CALCULATIONS",        \
      "opens a calculation block: the lines after it, indented by two or more blanks or tabs, are copied into "   \
      "the constructor")                                                                                           \
    X(local_calcs, "LOCAL_CALCS", one_indent, in_data | in_parameter, " LOCAL_CALCS",                              \
      "opens a calculation block, as LOCAL_CALCULATIONS")                                                          \
    X(loc_calculations, "LOC_CALCULATIONS", one_indent, in_data | in_parameter, " LOC_CALCULATIONS",              \
      "opens a calculation block, as LOCAL_CALCULATIONS")                                                          \
    X(loc_calcs, "LOC_CALCS", one_indent, in_data | in_parameter, " LOC_CALCS",                                    \
      "opens a calculation block, as LOCAL_CALCULATIONS")                                                          \
    X(end_calcs, "END_CALCS", one_indent, in_data | in_parameter, " END_CALCS",                                    \
      "closes the calculation block and goes back to the declarations of its section")                            \
    X(end_calculations, "END_CALCULATIONS", one_indent, in_data | in_parameter, " END_CALCULATIONS",              \
      "closes the calculation block, as END_CALCS")                                                                \
    X(typed_declaration, "FUNCTION_DECLARATION", first_column, in_every_section,                                   \
      "FUNCTION_DECLARATION type name(arguments)",                                                                 \
      "declares the member function name of model_parameters, returning type, without a body; once the "          \
      "procedure section has been read")                                                                           \
    X(void_declaration, "FUNCTION_DECLARATION", first_column, in_every_section, "FUNCTION_DECLARATION name",       \
      "declares the member function void name(void) without a body; once the procedure section has been read")    \
    X(typed_function, "FUNCTION", first_column, in_every_section, "FUNCTION type name(arguments)",                 \
      "opens the member function name of model_parameters, returning type; the indented lines after it are its "  \
      "body; once the procedure section has been read")                                                            \
    X(void_function, "FUNCTION", first_column, in_every_section, "FUNCTION name",                                  \
      "opens the member function void name(void); the indented lines after it are its body; once the "            \
      "procedure section has been read")                                                                           \
    X(initial_value, "", anywhere, in_initialization, "name value",                                                \
      "gives the parameter name its initial value, a number written without blanks")

namespace sections {

enum class Marker {
#define TPLC_MARKER_ID(id, marker, placement, places, form, what) id,
    TPLC_MARKERS(TPLC_MARKER_ID)
#undef TPLC_MARKER_ID
};

struct MarkerRow {
    Marker id;
    std::string_view marker;  // the word as written; empty for the initial value entry
    Placement placement;
    unsigned places;          // in_ bits of the sections where it is read
    std::string_view form;    // the whole form as the modeller writes it
    std::string_view what;
};

#define TPLC_MARKER_ROW(id, marker, placement, places, form, what) \
    {Marker::id, marker, Placement::placement, places, form, what},
inline constexpr MarkerRow marker_rows[] = {TPLC_MARKERS(TPLC_MARKER_ROW)};
#undef TPLC_MARKER_ROW

// The length of the marker's word ("!!USER_CODE": 11).
constexpr size_t marker_length(Marker id) { return marker_rows[static_cast<size_t>(id)].marker.size(); }

constexpr bool read_in(const MarkerRow& row, Section section) {
    return (row.places & (1u << static_cast<unsigned>(section))) != 0;
}

}  // namespace sections

namespace sections {

// The line forms that tplc -relaxed accepts besides the language's own,
// one row each: what it accepts, as a sentence of the reference page, and
// what the note after a refusal of the form without the option says that
// it accepts ("tplc -relaxed accepts ..."). The reference page and the
// explanations read them.
enum class RelaxedForm { calcs_opener, calcs_closer, tab_code_line, function_head };

struct RelaxedFormRow {
    RelaxedForm id;
    std::string_view accepts;
    std::string_view note;
};

inline constexpr RelaxedFormRow relaxed_form_rows[] = {
    {RelaxedForm::calcs_opener,
     "an opener of a calculation block alone on its line, with only blanks, ';' or a comment after it, at any "
     "indentation: in the first column, or after two or more blanks or tabs",
     "a calculation-block opener at any indentation"},
    {RelaxedForm::calcs_closer,
     "a closer of a calculation block alone on its line in the same way; inside a block, such a closer after two "
     "or more blanks or tabs closes the block, where without the option it is a line of the block",
     "a calculation-block closer at any indentation"},
    {RelaxedForm::tab_code_line,
     "a line of PRELIMINARY_CALCS_SECTION or BETWEEN_PHASES_SECTION that starts with a tab, copied as a line that "
     "starts with a blank is, its tab kept; a comment, ';', a header or a FUNCTION line after the tab is read as "
     "without the option",
     "tab-indented code lines in PRELIMINARY_CALCS_SECTION and BETWEEN_PHASES_SECTION"},
    {RelaxedForm::function_head,
     "a typed FUNCTION or FUNCTION_DECLARATION line first on its line whose '(' has no ')' after it on the line: "
     "the head goes on over the lines after it, each starting with a blank or a tab, up to the ')' that closes the "
     "argument list (parentheses after // are not counted), and is written with its line ends as they stand",
     "a FUNCTION argument list over several lines"},
};

constexpr const RelaxedFormRow& relaxed_form(RelaxedForm id) { return relaxed_form_rows[static_cast<size_t>(id)]; }

}  // namespace sections
