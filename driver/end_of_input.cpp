#include "driver/end_of_input.h"

#include "base/output.h"
#include "base/report.h"
#include "base/run_state.h"
#include "declarations/dll_arguments.h"
#include "driver/assembly.h"
#include "driver/entry_point.h"
#include "sections/closing_bodies.h"

namespace driver {

void end_of_input() {
    using base::out;
    using base::run;
    const base::SectionFlags& f = run.sections;

    if (!f.data_section_seen) base::fail(msg::eof_without_data);
    if (!f.parameter_section_seen) base::fail(msg::eof_without_parameter);
    if (!f.procedure_section_seen) base::fail(msg::eof_without_procedure);

    sections::write_closing_bodies();
    write_entry_body();

    base::Stream* htop = run.streams.htop;
    out(htop, "#include <kestrin.h>\n\n");
    if (run.options.bounds) out(htop, "  extern \"C\"  {\n", "    void ad_boundf(int i);\n  }\n");
    if (run.declarations.splus) out(htop, "#include <adsplus.h>\n\n");

    write_entry_end();
    if (run.options.dll) declarations::write_dll_args_class(run.streams.header);
    out(run.streams.header, "\n};\n");

    if (run.options.bounds) write_bounds_hook();

    assemble_output();
}

}  // namespace driver
