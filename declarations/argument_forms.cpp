#include "declarations/argument_forms.h"

#include "declarations/declaration_state.h"
#include "declarations/dll_arguments.h"
#include "driver/messages.h"
#include "driver/output.h"
#include "driver/report.h"
#include "driver/run_state.h"
#include "scanner/scanner.h"
#include "scanner/start_conditions.h"
#include "scanner/text_helpers.h"
#include "sections/section_flags.h"

#include <cstdio>

namespace declarations {
namespace {

using driver::out;

bool has_bounds(Allocation allocation) {
    return allocation == Allocation::named_bounds || allocation == Allocation::dll_bounds ||
           allocation == Allocation::plain_bounds;
}

// The declared name and the bounds text: a bare-name token is the name; a
// token with bounds is taken apart with the text helpers, so its length is
// limited like theirs. No argument pattern admits a parenthesis inside the
// list, so the bounds are what stands between the first "(" and the
// closing ")" at the end.
void take_apart(std::string_view token, bool bounded, std::string& name, std::string& bounds) {
    if (!bounded) {
        name.assign(token);
        return;
    }
    text::before_part(name, token, '(');
    text::from_part(bounds, token, '(');
    if (bounds.size() >= 2) bounds.pop_back(), bounds.erase(0, 1);
}

void write_allocation(driver::Stream* alloc, Allocation allocation, const std::string& name, const std::string& bounds) {
    switch (allocation) {
        case Allocation::named: out(alloc, "  ", name, ".allocate(\"", name, "\");\n"); break;
        case Allocation::named_bounds: out(alloc, "  ", name, ".allocate(", bounds, ",\"", name, "\");\n"); break;
        case Allocation::dll: out(alloc, "  ", name, ".allocate(ad_dll.", name, ",\"", name, "\");\n"); break;
        case Allocation::dll_bounds:
            out(alloc, "  ", name, ".allocate(ad_dll.", name, ",", bounds, ",\"", name, "\");\n");
            break;
        case Allocation::plain_bounds: out(alloc, "  ", name, ".allocate(", bounds, ");\n"); break;
        case Allocation::plain: out(alloc, "  ", name, ".allocate()", ";\n"); break;
        case Allocation::header_only: break;
    }
}

void handle_mark(driver::Stream* alloc, Mark mark, const std::string& name) {
    bool& marked = state.initialization_mark;
    if (mark == Mark::keep) return;
    if (mark != Mark::clear && marked)
        out(alloc, "  #ifndef NO_AD_INITIALIZE\n", mark == Mark::block2 ? "  " : "    ", name,
            ".initialize();\n", "  #endif\n");
    marked = false;
}

}  // namespace

int complete(const ArgumentForm& form, std::string_view token) {
    // Work strings kept for the run, so that no declaration allocates.
    static std::string name, bounds;
    bool dll = form.allocation == Allocation::dll || form.allocation == Allocation::dll_bounds;
    take_apart(token, has_bounds(form.allocation), name, bounds);
    if (form.warning) driver::warn(msg::unallocated, form.warning, scanner::line_counter);
    out(driver::run.streams.header, name, ";\n");
    write_allocation(driver::run.streams.alloc, form.allocation, name, bounds);
    if (dll) add_dll_argument(name);
    handle_mark(driver::run.streams.alloc, form.mark, name);
    bool in_parameters = sections::flags.parameter_section_seen;
    if (form.trace && in_parameters) out(stdout, "IN_SP_NUMBER_DEF ", name, "\n");
    return in_parameters ? DEFINE_PARAMETERS : DEFINE_DATA;
}

}  // namespace declarations
