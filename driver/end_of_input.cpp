#include "base/output.h"
#include "base/report.h"
#include "declarations/dll_arguments.h"
#include "driver/run.h"
#include "sections/closing_bodies.h"
#include "sections/entry_point.h"
#include "sections/procedure_functions.h"
#include "sections/section_headers.h"

namespace driver {

void end_of_input(Run& run) {
    using base::out;
    base::Translation& t = run.t;
    sections::end_outline(t);
    sections::end_function_head(t);

    // -all_errors: a mistake on a last line without its line end, and the
    // missing line end, unless the -gnu_errors explanation of the mistake
    // named it already (the plain text never does).
    const base::Reporting& r = t.reporting;
    bool named = t.options.gnu_errors && r.last_explanation == msg::explain_last_line;
    if (t.options.all_errors && t.input.last_byte != '\n' && r.errors > 0 && r.last_error_line == t.line() && !named)
        base::refuse(t, msg::missing_line_end);
    // The sections that every template has, in the order of their rows.
    for (const sections::SectionRow& row : sections::section_rows)
        if (row.missing && !(t.sections.*row.seen)) base::refuse(t, *row.missing);
    // -all_errors: every mistake is reported; the files stay as the first
    // one left them.
    if (t.reporting.errors > 0) throw base::Stop{1};

    sections::write_closing_bodies(t);
    sections::write_entry_body(t);

    base::Stream* htop = t.streams.htop;
    out(htop, "#include <kestrin.h>\n\n");
    if (t.options.bounds) out(htop, "  extern \"C\"  {\n", "    void ad_boundf(int i);\n  }\n");
    if (t.declarations.splus) out(htop, "#include <adsplus.h>\n\n");

    sections::write_entry_end(t);
    if (t.options.dll) declarations::write_dll_args_class(t);
    out(t.streams.header, "\n};\n");

    if (t.options.bounds) sections::write_bounds_hook(t);
}

}  // namespace driver
