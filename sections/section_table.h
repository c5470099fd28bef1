// The sections of the template language, one row each: the header as it
// is written, the place of the language its lines are read in, what its
// lines are and what must start a copied code line, whether a FUNCTION
// line opens a function there, the flag that says it has been read, the
// message when a template ends without it, the checks of its header, and
// one line on what the section is for.
//
// The rule file matches the headers (a test holds its patterns to this
// table); the header checks, the check at the end of input, the
// explanations of code lines, the suggestions for a misspelt header, the
// completion and hovers of the editor server, the editor grammars and the
// language reference are made from it, and a test holds every one of them
// to what the translator does with generated templates.
#pragma once

#include "base/messages.h"
#include "base/section_flags.h"
#include "base/translation.h"

#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

// X(identity, header, place, lines, indent, function, seen, missing at end, checks, purpose)
//
// Two rows with one seen flag are two spellings of one section: they share
// their checks, and a header of either counts for both.
#define TPLC_SECTIONS(X)                                                                                               \
    X(data, "DATA_SECTION", data, data_declarations, none, refused, data_section_seen, msg::eof_without_data,          \
      data_checks, "declares the data objects, read from the data file NAME.dat; members of model_data")               \
    X(parameter, "PARAMETER_SECTION", parameters, parameter_declarations, none, refused, parameter_section_seen,       \
      msg::eof_without_parameter, parameter_checks,                                                                   \
      "declares the parameters, the derived objects and the objective_function_value; members of "                    \
      "model_parameters")                                                                                              \
    X(procedure, "PROCEDURE_SECTION", procedure, code, blank_or_tab, after_procedure, procedure_section_seen,          \
      msg::eof_without_procedure, procedure_checks,                                                                    \
      "the C++ lines of userfunction, which compute the objective function; FUNCTION lines open further "             \
      "member functions")                                                                                              \
    X(initialization, "INITIALIZATION_SECTION", initialization, initial_values, none, refused,                         \
      initialization_section_seen, std::nullopt, initialization_checks,                                                \
      "initial values of parameters, one 'name value' entry a line")                                                   \
    X(preliminary_calcs, "PRELIMINARY_CALCS_SECTION", preliminary_calcs, code, blank, after_procedure,                 \
      preliminary_calcs_section_seen, std::nullopt, preliminary_calcs_checks,                                          \
      "C++ lines run once before the minimization, in preliminary_calculations")                                      \
    X(preliminary_calculations, "PRELIMINARY_CALCULATIONS_SECTION", preliminary_calcs, code, blank, after_procedure,   \
      preliminary_calcs_section_seen, std::nullopt, preliminary_calcs_checks,                                          \
      "the long spelling of PRELIMINARY_CALCS_SECTION")                                                                \
    X(between_phases, "BETWEEN_PHASES_SECTION", between_phases, code, blank, after_procedure,                          \
      between_phases_section_seen, std::nullopt, between_phases_checks,                                                \
      "C++ lines run between the phases of the minimization")                                                          \
    X(report, "REPORT_SECTION", procedure, code, blank_or_tab, after_procedure, report_section_seen, std::nullopt,     \
      report_checks, "C++ lines that write the report file, in report(); the stream is 'report'")                      \
    X(final, "FINAL_SECTION", procedure, code, blank_or_tab, after_procedure, final_section_seen, std::nullopt,        \
      final_checks, "C++ lines run once at the end, in final_calcs")                                                   \
    X(runtime, "RUNTIME_SECTION", runtime, runtime_settings, none, after_procedure, runtime_section_seen,              \
      std::nullopt, runtime_checks,                                                                                    \
      "minimizer settings: convergence_criteria and maximum_function_evaluations, each followed by a list")           \
    X(slave, "SLAVE_SECTION", slave, code, blank_or_tab, after_procedure, slave_section_seen, std::nullopt,            \
      slave_checks, "C++ lines of get_slave_assignments, for parallel runs")                                           \
    X(globals, "GLOBALS_SECTION", globals, code, blank_or_tab, after_procedure, globals_section_seen, std::nullopt,    \
      globals_checks, "C++ lines at file scope, before the generated code")                                            \
    X(top_of_main, "TOP_OF_MAIN_SECTION", top_of_main, code, blank_or_tab, after_procedure, top_of_main_section_seen,  \
      std::nullopt, top_of_main_checks, "C++ lines at the top of the entry point, before the model is built")

namespace sections {

enum class Section {
#define TPLC_SECTION_ID(id, ...) id,
    TPLC_SECTIONS(TPLC_SECTION_ID)
#undef TPLC_SECTION_ID
};

// What the lines of a section are.
enum class Lines {
    data_declarations,       // declarations of DATA_SECTION, embedded code, calculation blocks
    parameter_declarations,  // the same of PARAMETER_SECTION
    code,                    // C++ lines, copied into the section's function
    initial_values,          // "name value" entries
    runtime_settings,        // minimizer settings, each followed by a list
};

// What must start a line for it to be copied as code.
enum class Indent {
    none,          // no line is copied as code
    blank,         // a blank (a tab is not enough; a line of blanks is dropped)
    blank_or_tab,  // a blank or a tab (a line of blanks is copied)
};

// What a FUNCTION line (or FUNCTION_DECLARATION) does in the section.
enum class FunctionLines {
    refused,          // it is refused: the section always stands before PROCEDURE_SECTION
    after_procedure,  // it opens a function once PROCEDURE_SECTION has been read
};

// One check of a section header against the sections read before it.
enum class Check {
    after,      // `section` must have been read (or the header is refused)
    before,     // `section` must not have been read yet
    once,       // the section must not have been read yet: it may not repeat
    objective,  // the objective function value must have been declared
};

struct OrderCheck {
    Check check;
    Section section;  // the section it is about (the header's own for once and objective)
    msg::Typed<> message;
};

// The checks of a header, in the order they run: the first that fails is
// the one reported.
struct OrderChecks {
    const OrderCheck* first;
    std::size_t count;
    template <std::size_t N>
    constexpr OrderChecks(const OrderCheck (&checks)[N]) : first(checks), count(N) {}
    constexpr const OrderCheck* begin() const { return first; }
    constexpr const OrderCheck* end() const { return first + count; }
};

namespace order {
using C = Check;
using S = Section;
inline constexpr OrderCheck data_checks[] = {{C::once, S::data, msg::one_data_section}};
inline constexpr OrderCheck parameter_checks[] = {{C::after, S::data, msg::parameter_needs_data},
                                                  {C::once, S::parameter, msg::one_parameter_section}};
inline constexpr OrderCheck procedure_checks[] = {{C::after, S::data, msg::procedure_needs_data},
                                                  {C::after, S::parameter, msg::procedure_needs_parameter},
                                                  {C::objective, S::procedure, msg::procedure_needs_objective},
                                                  {C::once, S::procedure, msg::one_procedure_section}};
inline constexpr OrderCheck initialization_checks[] = {
    {C::once, S::initialization, msg::one_initialization_section},
    {C::after, S::data, msg::initialization_needs_data},
    {C::before, S::procedure, msg::initialization_after_procedure}};
inline constexpr OrderCheck preliminary_calcs_checks[] = {
    {C::after, S::data, msg::preliminary_needs_parameter},
    {C::once, S::preliminary_calcs, msg::one_preliminary_section},
    {C::after, S::parameter, msg::preliminary_needs_parameter}};
inline constexpr OrderCheck between_phases_checks[] = {
    {C::once, S::between_phases, msg::one_between_phases_section},
    {C::after, S::data, msg::between_phases_needs_data},
    {C::after, S::parameter, msg::between_phases_needs_parameter}};
inline constexpr OrderCheck report_checks[] = {{C::after, S::data, msg::report_needs_parameter},
                                               {C::once, S::report, msg::one_report_section},
                                               {C::after, S::parameter, msg::report_needs_parameter}};
inline constexpr OrderCheck final_checks[] = {{C::after, S::data, msg::final_needs_data},
                                              {C::once, S::final, msg::one_final_section},
                                              {C::after, S::parameter, msg::final_needs_parameter}};
inline constexpr OrderCheck runtime_checks[] = {{C::after, S::data, msg::runtime_needs_parameter},
                                                {C::once, S::runtime, msg::one_runtime_section},
                                                {C::after, S::parameter, msg::runtime_needs_parameter}};
inline constexpr OrderCheck slave_checks[] = {{C::once, S::slave, msg::one_slave_section},
                                              {C::after, S::data, msg::slave_needs_data},
                                              {C::after, S::parameter, msg::slave_needs_parameter}};
inline constexpr OrderCheck globals_checks[] = {{C::once, S::globals, msg::one_globals_section}};
inline constexpr OrderCheck top_of_main_checks[] = {{C::once, S::top_of_main, msg::one_top_of_main_section}};
}  // namespace order

struct SectionRow {
    Section id;
    std::string_view header;
    base::Place place;                     // the place its lines are read in
    Lines lines;
    Indent indent;                         // none unless its lines are code
    FunctionLines function;
    bool base::SectionFlags::*seen;        // set once its header has been read
    std::optional<msg::Typed<>> missing;   // a template that ends without it is refused with this
    OrderChecks checks;
    std::string_view purpose;
};

#define TPLC_SECTION_ROW(id, header, place, lines, indent, function, seen, missing, checks, purpose)              \
    {Section::id,         header,  base::Place::place, Lines::lines, Indent::indent, FunctionLines::function,     \
     &base::SectionFlags::seen, missing, order::checks, purpose},
inline constexpr SectionRow section_rows[] = {TPLC_SECTIONS(TPLC_SECTION_ROW)};
#undef TPLC_SECTION_ROW

constexpr const SectionRow& section_row(Section section) { return section_rows[static_cast<int>(section)]; }

// The row of a header word, or null.
constexpr const SectionRow* section_of(std::string_view header) {
    for (const SectionRow& row : section_rows)
        if (row.header == header) return &row;
    return nullptr;
}

// The place of the language that the lines after the section's header are
// read in.
constexpr base::Place place_of(Section section) { return section_row(section).place; }

// The section that a row is a spelling of: the first row with its seen
// flag (itself, unless it is a second spelling).
constexpr Section spelling_of(Section section) {
    for (const SectionRow& row : section_rows)
        if (row.seen == section_row(section).seen) return row.id;
    return section;
}

// Whether the section's header is refused after a first one.
constexpr bool once_only(Section section) {
    for (const OrderCheck& check : section_row(section).checks)
        if (check.check == Check::once) return true;
    return false;
}

// Code lines, and only they, say what must start them.
constexpr bool indents_agree() {
    for (const SectionRow& row : section_rows)
        if ((row.lines == Lines::code) != (row.indent != Indent::none)) return false;
    return true;
}
static_assert(indents_agree(), "a section of code lines names its indentation, and no other does");

// The settings of RUNTIME_SECTION, each first on its line and followed by
// a blank and a list.
inline constexpr std::string_view runtime_settings[] = {"convergence_criteria", "maximum_function_evaluations"};

}  // namespace sections
