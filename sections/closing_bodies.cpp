/*
 * Ends the generated code on the allocation stream, and needs a body still open on entry: a piece
 * written here closes the body before it and leaves its own last body open, until the final write
 * closes that one.
 */
#include "sections/closing_bodies.h"

#include "base/output.h"
#include "sections/pad_list.h"

namespace sections {

void write_closing_bodies(base::Translation& t) {
    using base::out;
    const base::SectionFlags& f = t.sections;
    base::Stream* alloc = t.streams.alloc;
    // Each closing begins with "}\n", which closes the body opened before.
    if (!f.preliminary_calcs_section_seen)
        out(alloc, "}\n", "\nvoid model_parameters::preliminary_calculations(void){",
            "\n  admaster_slave_variable_interface(*this);\n");
    out(alloc, "}\n", "\nmodel_data::~model_data()\n{", "}\n", "\nmodel_parameters::~model_parameters()\n{");
    // These lines land in the model_parameters destructor, which the next write closes: a default
    // body or, with all three later sections seen, the stack settings.
    write_pad_release_lines(t, alloc);
    if (!f.report_section_seen) out(alloc, "}\n", "\nvoid model_parameters::report(void){");
    if (!f.final_section_seen) out(alloc, "}\n", "\nvoid model_parameters::final_calcs(void){");
    if (!f.runtime_section_seen) out(alloc, "}\n", "\nvoid model_parameters::set_runtime(void){");
    out(alloc, "}\n", "\n#ifdef _BORLANDC_\n  extern unsigned _stklen=10000U;\n#endif\n\n",
        "\n#ifdef __ZTC__\n  extern unsigned int _stack=10000U;\n#endif\n\n");
}

}  // namespace sections
