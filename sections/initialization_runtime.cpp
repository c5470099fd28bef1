/*
 * Cuts a name or keyword off its line and writes the rest as C++ statements to the alloc stream.
 */
#include "sections/initialization_runtime.h"

#include "base/line_directives.h"
#include "base/output.h"
#include "text/text_helpers.h"

#include <string>

namespace sections {
namespace {

using base::out;
using base::Translation;

// The list text: everything after the keyword and the blanks after it.
std::string list_text(Translation& t, const char* line) {
    // "  convergence_criteria .1,.01" loses its leading blanks, then the keyword, then the blanks
    // after it, leaving ".1,.01".
    std::string stripped, from_blank, list;
    text::strip_leading_blanks(t, stripped, line);
    text::from_part(t, from_blank, stripped, ' ');
    text::strip_leading_blanks(t, list, from_blank);
    return list;
}

}  // namespace

void initial_value(Translation& t, const char* token) {
    std::string entry_name, from_blank, value;
    // The token "a  1.5" becomes "  a.set_initial_value(1.5);".
    text::before_part(t, entry_name, token, ' ');
    text::from_part(t, from_blank, token, ' ');
    text::strip_leading_blanks(t, value, from_blank);
    base::user_out(t.streams.alloc, t.line(), "  ", entry_name, ".set_initial_value(", value, ");\n");
}

void convergence_criteria(Translation& t, const char* line) {
    // The list goes into a string that dvector parses when the generated program runs, so the
    // bounds for allocate are read from temp.
    base::user_code_out(t.streams.alloc, t.line(), "  dvector temp(\"{", list_text(t, line), "}\");\n");
    out(t.streams.alloc, "  convergence_criteria.allocate(temp.indexmin(),temp.indexmax());\n",
        "  convergence_criteria=temp;\n");
}

void maximum_function_evaluations(Translation& t, const char* line) {
    // Named temp1 so that it can share a scope with temp above.
    base::user_code_out(t.streams.alloc, t.line(), "  dvector temp1(\"{", list_text(t, line), "}\");\n");
    out(t.streams.alloc, "  maximum_function_evaluations.allocate(temp1.indexmin(),temp1.indexmax());\n",
        "  maximum_function_evaluations=temp1;\n");
}

}  // namespace sections
