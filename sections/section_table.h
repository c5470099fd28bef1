// The section headers of the template language, one row each: the header
// as it is written, the section it opens, and one line on what the
// section is for. The rule file matches the headers (a test holds its
// patterns to this table); the suggestions for a misspelt header, the
// completion and hovers of the editor server and the language reference
// are made from it.
#pragma once

#include "base/translation.h"

#include <iterator>
#include <string_view>

// X(identity, header, purpose)
#define TPLC_SECTIONS(X)                                                                                          \
    X(data, "DATA_SECTION", "declares the data objects, read from the data file NAME.dat; members of model_data") \
    X(parameter, "PARAMETER_SECTION",                                                                             \
      "declares the parameters, the derived objects and the objective_function_value; members of "               \
      "model_parameters")                                                                                         \
    X(procedure, "PROCEDURE_SECTION",                                                                             \
      "the C++ lines of userfunction, which compute the objective function; FUNCTION lines open further "        \
      "member functions")                                                                                         \
    X(initialization, "INITIALIZATION_SECTION", "initial values of parameters, one 'name value' entry a line")   \
    X(preliminary_calcs, "PRELIMINARY_CALCS_SECTION",                                                             \
      "C++ lines run once before the minimization, in preliminary_calculations")                                 \
    X(preliminary_calculations, "PRELIMINARY_CALCULATIONS_SECTION", "the long spelling of PRELIMINARY_CALCS_SECTION") \
    X(between_phases, "BETWEEN_PHASES_SECTION", "C++ lines run between the phases of the minimization")          \
    X(report, "REPORT_SECTION", "C++ lines that write the report file, in report(); the stream is 'report'")     \
    X(final, "FINAL_SECTION", "C++ lines run once at the end, in final_calcs")                                   \
    X(runtime, "RUNTIME_SECTION",                                                                                 \
      "minimizer settings: convergence_criteria and maximum_function_evaluations, each followed by a list")      \
    X(slave, "SLAVE_SECTION", "C++ lines of get_slave_assignments, for parallel runs")                            \
    X(globals, "GLOBALS_SECTION", "C++ lines at file scope, before the generated code")                          \
    X(top_of_main, "TOP_OF_MAIN_SECTION", "C++ lines at the top of the entry point, before the model is built")

namespace sections {

enum class Section {
#define TPLC_SECTION_ID(id, header, purpose) id,
    TPLC_SECTIONS(TPLC_SECTION_ID)
#undef TPLC_SECTION_ID
};

struct SectionRow {
    Section id;
    std::string_view header;
    std::string_view purpose;
};

#define TPLC_SECTION_ROW(id, header, purpose) {Section::id, header, purpose},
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
constexpr base::Place place_of(Section section) {
    using base::Place;
    switch (section) {
        case Section::data: return Place::data;
        case Section::parameter: return Place::parameters;
        case Section::procedure:
        case Section::report:
        case Section::final: return Place::procedure;
        case Section::initialization: return Place::initialization;
        case Section::preliminary_calcs:
        case Section::preliminary_calculations: return Place::preliminary_calcs;
        case Section::between_phases: return Place::between_phases;
        case Section::runtime: return Place::runtime;
        case Section::slave: return Place::slave;
        case Section::globals: return Place::globals;
        case Section::top_of_main: return Place::top_of_main;
    }
    return Place::before_sections;
}

// The settings of RUNTIME_SECTION, each first on its line and followed by
// a blank and a list.
inline constexpr std::string_view runtime_settings[] = {"convergence_criteria", "maximum_function_evaluations"};

}  // namespace sections
