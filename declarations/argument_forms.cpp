#include "declarations/argument_forms.h"

#include "base/line_directives.h"
#include "base/output.h"
#include "base/report.h"
#include "base/run_state.h"
#include "declarations/dll_arguments.h"
#include "scanner/start_conditions.h"
#include "scanner/text_helpers.h"

#include <cstdio>

namespace declarations {
namespace {

using base::out;
using base::run;

bool has_bounds(Allocation allocation) {
    return allocation == Allocation::named_bounds || allocation == Allocation::dll_bounds ||
           allocation == Allocation::plain_bounds;
}

struct Declared {
    std::string name, bounds;
};

// The declared name and the bounds text: a bare-name token is the name; a
// token with bounds is taken apart with the text helpers, so its length is
// limited like theirs. No argument pattern admits a parenthesis inside the
// list, so the bounds are what stands between the first "(" and the
// closing ")" at the end.
Declared take_apart(std::string_view token, bool bounded) {
    Declared d;
    if (!bounded) {
        d.name.assign(token);
        return d;
    }
    text::before_part(d.name, token, '(');
    text::from_part(d.bounds, token, '(');
    if (d.bounds.size() >= 2) d.bounds.pop_back(), d.bounds.erase(0, 1);
    return d;
}

void write_allocation(base::Stream* alloc, long long line, Allocation allocation, const std::string& name,
                      const std::string& bounds) {
    using base::user_out;
    switch (allocation) {
        case Allocation::named: user_out(alloc, line, "  ", name, ".allocate(\"", name, "\");\n"); break;
        case Allocation::named_bounds:
            user_out(alloc, line, "  ", name, ".allocate(", bounds, ",\"", name, "\");\n");
            break;
        case Allocation::dll: user_out(alloc, line, "  ", name, ".allocate(ad_dll.", name, ",\"", name, "\");\n"); break;
        case Allocation::dll_bounds:
            user_out(alloc, line, "  ", name, ".allocate(ad_dll.", name, ",", bounds, ",\"", name, "\");\n");
            break;
        case Allocation::plain_bounds: user_out(alloc, line, "  ", name, ".allocate(", bounds, ");\n"); break;
        case Allocation::plain: user_out(alloc, line, "  ", name, ".allocate()", ";\n"); break;
        case Allocation::header_only: break;
    }
}

void handle_mark(base::Stream* alloc, Mark mark, const std::string& name) {
    bool& marked = run.declarations.initialization_mark;
    if (mark == Mark::keep) return;
    if (mark != Mark::clear && marked)
        out(alloc, "  #ifndef NO_AD_INITIALIZE\n", mark == Mark::block2 ? "  " : "    ", name,
            ".initialize();\n", "  #endif\n");
    marked = false;
}

}  // namespace

int complete(const ArgumentForm& form, std::string_view token) {
    // The warning comes before anything else, also before the text
    // helpers can stop the run on an overlong token.
    if (form.warning) base::warn(msg::unallocated, form.warning, run.line_counter);
    bool dll = form.allocation == Allocation::dll || form.allocation == Allocation::dll_bounds;
    Declared d = take_apart(token, has_bounds(form.allocation));
    const std::string& name = d.name;
    base::user_out(run.streams.header, run.line_counter, name, ";\n");
    write_allocation(run.streams.alloc, run.line_counter, form.allocation, name, d.bounds);
    if (dll) add_dll_argument(name);
    handle_mark(run.streams.alloc, form.mark, name);
    bool in_parameters = run.sections.parameter_section_seen;
    if (form.trace && in_parameters) out(stdout, "IN_SP_NUMBER_DEF ", name, "\n");
    return in_parameters ? DEFINE_PARAMETERS : DEFINE_DATA;
}

}  // namespace declarations
