// The -gnu_errors texts: one plain sentence per message identity of
// base/messages.h, saying what is wrong and how to mend it, and where the
// message points. {0}, {1} stand for the message's arguments in the order
// of its printf format; {tpl} for the template name, {name} for the name
// that the current token declares.
#pragma once

#include "base/messages.h"

#include <iterator>
#include <string_view>

namespace diagnostics {

// Where a message points.
enum class Where {
    // The row for unallocated needs this place, because its {name} is cut from the text of the
    // current token, up to the "(". A row whose text uses {name} has nothing to fill it from at
    // the other two places.
    token,     // the current token in the template (the template alone at end of input)
    // The trailing underscore is needed because template is a reserved word. The rows below must
    // write it the same way, since the row macro puts their second column straight after Where::.
    // It serves the errors that belong to no single line: a required section still missing when
    // the input ends, and a failure of the scanner itself.
    template_, // the template as a whole: "NAME.tpl: error:"
    // Also covers the command line: the row for -o without a directory uses it though no file is
    // involved yet. What these rows share is that no line of the template is to blame, so there is
    // no line or column to give.
    file,      // a file that cannot be opened or written: "tplc: error:"
};

// X(identity, where, text)
#define TPLC_GNU_TEXTS(X)                                                                                         \
    X(open_default_input, file,                                                                                  \
      "cannot open the template '{0}': with no base name, tplc reads kestrin.tpl; give the base name, "           \
      "as in 'tplc model' for model.tpl")                                                                         \
    X(open_input, file,                                                                                          \
      "cannot open the template '{0}': check the base name and run tplc in the directory that holds the template") \
    X(open_file, file, "cannot create '{0}': check that the working directory is writable and '{0}' is no directory") \
    X(open_topm, file, "cannot create 'xxtopm.tmp': check that the working directory is writable and "              \
                       "'xxtopm.tmp' is no directory")                                                            \
    X(create_output, file,                                                                                       \
      "cannot write the output file '{0}': check the free space and that '{0}' is no directory; "                 \
      "the temporary files are kept")                                                                             \
    X(output_directory_not_given, file, "-o needs a directory after it, as in 'tplc -o build model'")             \
    X(output_directory_unusable, file,                                                                           \
      "cannot use the output directory '{0}': {1}; make it first (mkdir -p '{0}') or check its permissions")      \
    X(engine_failure, template_, "the scanner failed: {0}")                                                         \
    X(unrecognised, token, "unexpected '{1}'")                                                                   \
    X(too_long, token,                                                                                           \
      "this text is longer than the 501 characters that tplc takes apart; shorten it, for example by giving "     \
      "long bounds expressions a name in the data section")                                                       \
    X(eof_without_data, template_,                                                                                    \
      "the template has no DATA_SECTION; it needs DATA_SECTION, PARAMETER_SECTION and PROCEDURE_SECTION, "        \
      "in this order (DATA_SECTION may be empty)")                                                                \
    X(eof_without_parameter, template_,                                                                               \
      "the template has no PARAMETER_SECTION; add one after DATA_SECTION, declaring an objective_function_value") \
    X(eof_without_procedure, template_,                                                                               \
      "the template has no PROCEDURE_SECTION; add one after PARAMETER_SECTION, assigning the objective function") \
    X(one_data_section, token, "a second DATA_SECTION; a template has one: move these declarations into the first") \
    X(parameter_needs_data, token,                                                                                \
      "PARAMETER_SECTION before DATA_SECTION; DATA_SECTION comes first: add it above (it may be empty)")         \
    X(one_parameter_section, token,                                                                               \
      "a second PARAMETER_SECTION; a template has one: move these declarations into the first")                  \
    X(one_initialization_section, token,                                                                          \
      "a second INITIALIZATION_SECTION; a template has one: move these values into the first")                   \
    X(initialization_needs_data, token,                                                                           \
      "INITIALIZATION_SECTION before DATA_SECTION; move it after the declaration sections")                      \
    X(initialization_after_procedure, token,                                                                      \
      "INITIALIZATION_SECTION after PROCEDURE_SECTION; move it before PROCEDURE_SECTION")                        \
    X(preliminary_needs_parameter, token,                                                                         \
      "PRELIMINARY_CALCS_SECTION before PARAMETER_SECTION; move it after both declaration sections")             \
    X(one_preliminary_section, token,                                                                             \
      "a second PRELIMINARY_CALCS_SECTION; a template has one: move these lines into the first")                 \
    X(procedure_needs_data, token,                                                                                \
      "PROCEDURE_SECTION before DATA_SECTION; DATA_SECTION and PARAMETER_SECTION come first")                    \
    X(procedure_needs_parameter, token,                                                                           \
      "PROCEDURE_SECTION before PARAMETER_SECTION; add PARAMETER_SECTION above it, declaring an "                 \
      "objective_function_value")                                                                                 \
    X(procedure_needs_objective, token,                                                                           \
      "no objective_function_value declared; declare one in PARAMETER_SECTION, as in "                           \
      "'  objective_function_value f', and assign it in PROCEDURE_SECTION")                                       \
    X(one_procedure_section, token,                                                                               \
      "a second PROCEDURE_SECTION; a template has one: move these lines into the first, or start a FUNCTION")     \
    X(report_needs_parameter, token,                                                                              \
      "REPORT_SECTION before the declaration sections; move it after PARAMETER_SECTION")                         \
    X(one_report_section, token, "a second REPORT_SECTION; a template has one: move these lines into the first")  \
    X(final_needs_data, token, "FINAL_SECTION before DATA_SECTION; move it after the declaration sections")        \
    X(one_final_section, token, "a second FINAL_SECTION; a template has one: move these lines into the first")    \
    X(final_needs_parameter, token,                                                                               \
      "FINAL_SECTION before PARAMETER_SECTION; move it after the declaration sections")                          \
    X(runtime_needs_parameter, token,                                                                             \
      "RUNTIME_SECTION before the declaration sections; move it after PARAMETER_SECTION")                        \
    X(one_runtime_section, token, "a second RUNTIME_SECTION; a template has one: move these settings into the first") \
    X(one_between_phases_section, token,                                                                          \
      "a second BETWEEN_PHASES_SECTION; a template has one: move these lines into the first")                    \
    X(between_phases_needs_data, token,                                                                           \
      "BETWEEN_PHASES_SECTION before DATA_SECTION; move it after the declaration sections")                      \
    X(between_phases_needs_parameter, token,                                                                      \
      "BETWEEN_PHASES_SECTION before PARAMETER_SECTION; move it after the declaration sections")                 \
    X(one_slave_section, token, "a second SLAVE_SECTION; a template has one: move these lines into the first")    \
    X(slave_needs_data, token, "SLAVE_SECTION before DATA_SECTION; move it after the declaration sections")        \
    X(slave_needs_parameter, token,                                                                               \
      "SLAVE_SECTION before PARAMETER_SECTION; move it after the declaration sections")                          \
    X(one_globals_section, token, "a second GLOBALS_SECTION; a template has one: move these lines into the first") \
    X(one_top_of_main_section, token,                                                                             \
      "a second TOP_OF_MAIN_SECTION; a template has one: move these lines into the first")                       \
    X(function_outside_procedure, token,                                                                          \
      "FUNCTION before PROCEDURE_SECTION; functions are defined after the PROCEDURE_SECTION header")             \
    X(typed_declaration_outside_procedure, token,                                                                 \
      "FUNCTION_DECLARATION before PROCEDURE_SECTION; declare functions after the PROCEDURE_SECTION header")     \
    X(void_declaration_outside_procedure, token,                                                                  \
      "FUNCTION_DECLARATION before PROCEDURE_SECTION; declare functions after the PROCEDURE_SECTION header")     \
    X(function_needs_type_and_name, token,                                                                        \
      "this FUNCTION needs a return type and a name, each after a blank, as in "                                 \
      "'FUNCTION dvariable g(const dvariable& x)'")                                                               \
    X(declaration_needs_type_and_name, token,                                                                     \
      "this FUNCTION_DECLARATION needs a return type and a name, each after a blank, as in "                     \
      "'FUNCTION_DECLARATION dvariable g(const dvariable& x)'")                                                   \
    X(function_needs_name, token, "this FUNCTION needs a blank before its name, as in 'FUNCTION compute'")        \
    X(pad_member_needs_name, token, "!!CLASS needs a type and a name, as in '!!CLASS dvector x(1,n)'")             \
    X(copied_member_needs_name, token, "@@ needs a type and a name, as in '@@ dvector x(1,n)'")                    \
    X(second_objective, token,                                                                                    \
      "a second objective_function_value; only one may be declared: declare the others as 'number'")             \
    X(unallocated, token,                                                                                         \
      "'{name}' is created as an unallocated {0}: it has fewer bounds than its keyword allocates; give all "     \
      "the bounds, or allocate it in code before use")

// One row of the table below. It is a plain aggregate, so the rows can be written as braced lists
// and read at compile time. The order of the fields must match the order in which
// TPLC_GNU_TEXT_ROW writes its three values.
struct GnuText {
    // Repeats what the row's position already says. The lookup goes by position and never reads
    // it; it is kept so that rows_follow_messages() can compare the two and catch a row that is
    // out of place.
    msg::Message id;
    // Taken from the second column of the row, so each text is stored with the place it was worded
    // for. A text that says "this FUNCTION" makes sense only when the message points at that
    // token.
    Where where;
    // Points at a string literal, which lives as long as the program, so nobody owns or frees it.
    // Pieces written on several lines are joined by the compiler with nothing between them, so a
    // blank between two words must stand inside one of the pieces. The placeholders are still
    // unfilled here.
    const char* text;
};

// Turns X(open_topm, file, "...") into {msg::open_topm, Where::file, "..."} and a comma. Because
// the identity and the place are qualified here, a misspelt one in the list does not compile.
// Commas inside a text do no harm, since a string literal is one token to the preprocessor, and
// adjacent literals count as one argument. The comma after the last row is allowed in a braced
// list.
#define TPLC_GNU_TEXT_ROW(id, where, text) {msg::id, Where::where, text},
// The size is left to the compiler, so std::size gives the number of rows really written, which
// the check below relies on. It is constexpr so that the check can read it during compilation, and
// inline so that the sources including this header share one table. The list is expanded on this
// line, which is why the row macro can be undefined right after it.
inline constexpr GnuText gnu_texts[] = {TPLC_GNU_TEXTS(TPLC_GNU_TEXT_ROW)};
#undef TPLC_GNU_TEXT_ROW

// One row per message, in the order of the messages table.
#define TPLC_COUNT_MESSAGE(id, format) +1
// Counts the entries of TPLC_MESSAGES by letting each one expand to +1: a list of three gives 0 +1
// +1 +1, which is 3. The count comes from the messages' own list and not from the table above, so
// comparing the two means something.
inline constexpr int message_count = 0 TPLC_MESSAGES(TPLC_COUNT_MESSAGE);
#undef TPLC_COUNT_MESSAGE
// Holds when row i carries the message whose value is i, for the whole table, and no message is
// left over. This takes both tests. Two swapped rows leave the count right but fail the comparison
// in the loop; a missing last row passes the loop and fails the count. It presumes that the
// message values run from 0 without gaps, in the order of their list.
constexpr bool rows_follow_messages() {
    // The bound is the table's own size and not message_count, so a table that is too short is not
    // read past its end and reaches the count test instead. The cast keeps the comparison between
    // signed numbers, as std::size is unsigned.
    for (int i = 0; i < static_cast<int>(std::size(gnu_texts)); ++i)
        if (static_cast<int>(gnu_texts[i].id) != i) return false;
    // With five messages and only the first four rows, the loop finds 0, 1, 2 and 3 in place and
    // has no objection; here 4 against 5 gives false. An identity listed twice already fails in
    // the loop, as it cannot equal two positions.
    return static_cast<int>(std::size(gnu_texts)) == message_count;
}
// Stops the build when a message is added, removed or moved in one list and not in the other.
// Without it, gnu_text_of() would hand out the text of a neighbouring message, with nothing to
// show the mistake at run time.
static_assert(rows_follow_messages(), "one -gnu_errors text per message, in the order of base/messages.h");

// Uses the message's value as the index, with no search: value 2 gives the third row, whose id is
// 2 by the assertion above. The value is not checked against the table's size, so the caller must
// pass a real message and not a number cast to one. The reference is to the table itself and stays
// valid for the whole run.
constexpr const GnuText& gnu_text_of(msg::Message message) { return gnu_texts[static_cast<int>(message)]; }

// The options that tplc knows; with -gnu_errors, an element before the
// base name that starts with '-' and is none of them is refused. The
// element after an option that takes a value is that value.
struct KnownOption {
    // The full spelling with its leading dashes. Two spellings of an option therefore need a row
    // each, as -h and --help have.
    std::string_view name;
    // A label for the value, such as DIR, and not a value or a default. Being non-empty is what
    // marks the option as taking the next element: in "tplc -o build model", build belongs to -o
    // and model is the base name.
    std::string_view value;  // the value it takes, or empty
};
// Of these rows, -o is the one that takes a value. An option added with a value needs its label
// here, or the element after it would count as an element of its own.
inline constexpr KnownOption known_options[] = {
    {"-bounds", ""}, {"-dll", ""},       {"-gaussdll", ""},   {"-debug", ""}, {"-no_pad", ""},
    {"-lines", ""},  {"-gnu_errors", ""}, {"-o", "DIR"},       {"-h", ""},     {"--help", ""},
    {"--version", ""},
};

// The section headers, the candidates for a misspelt header.
inline constexpr std::string_view section_headers[] = {
    "DATA_SECTION",           "PARAMETER_SECTION",      "PROCEDURE_SECTION",
    "INITIALIZATION_SECTION", "PRELIMINARY_CALCS_SECTION", "BETWEEN_PHASES_SECTION",
    "REPORT_SECTION",         "FINAL_SECTION",          "RUNTIME_SECTION",
    "SLAVE_SECTION",          "GLOBALS_SECTION",        "TOP_OF_MAIN_SECTION",
    "PRELIMINARY_CALCULATIONS_SECTION",
};

// The settings of RUNTIME_SECTION.
inline constexpr std::string_view runtime_settings[] = {"convergence_criteria", "maximum_function_evaluations"};

}  // namespace diagnostics
