#include "sections/initialization_runtime.h"

#include "base/line_directives.h"
#include "base/output.h"
#include "base/run_state.h"
#include "scanner/text_helpers.h"

#include <string>

namespace sections {
namespace {

using base::out;
using base::run;

// The list text: everything after the keyword and the blanks after it.
std::string list_text(const char* line) {
    std::string stripped, from_blank, list;
    text::strip_leading_blanks(stripped, line);
    text::from_part(from_blank, stripped, ' ');
    text::strip_leading_blanks(list, from_blank);
    return list;
}

}  // namespace

void initial_value(const char* token) {
    std::string entry_name, from_blank, value;
    text::before_part(entry_name, token, ' ');
    text::from_part(from_blank, token, ' ');
    text::strip_leading_blanks(value, from_blank);
    base::user_out(run.streams.alloc, run.line_counter, "  ", entry_name, ".set_initial_value(", value, ");\n");
}

void convergence_criteria(const char* line) {
    base::user_code_out(run.streams.alloc, run.line_counter, "  dvector temp(\"{", list_text(line), "}\");\n");
    out(run.streams.alloc, "  convergence_criteria.allocate(temp.indexmin(),temp.indexmax());\n",
        "  convergence_criteria=temp;\n");
}

void maximum_function_evaluations(const char* line) {
    base::user_code_out(run.streams.alloc, run.line_counter, "  dvector temp1(\"{", list_text(line), "}\");\n");
    out(run.streams.alloc, "  maximum_function_evaluations.allocate(temp1.indexmin(),temp1.indexmax());\n",
        "  maximum_function_evaluations=temp1;\n");
}

}  // namespace sections
