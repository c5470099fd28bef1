#include "driver/end_of_input.h"

#include "declarations/declaration_state.h"
#include "driver/assembly.h"
#include "driver/entry_point.h"
#include "driver/messages.h"
#include "driver/output.h"
#include "driver/report.h"
#include "driver/run_state.h"
#include "sections/pad_list.h"
#include "sections/section_flags.h"

namespace driver {

void end_of_input() {
    const sections::SectionFlags& f = sections::flags;
    const declarations::DeclarationState& d = declarations::state;
    const Options& o = run.options;
    Stream* alloc = run.streams.alloc;
    Stream* header = run.streams.header;

    if (!f.data_section_seen) fail("%s", msg::eof_without_data);
    if (!f.parameter_section_seen) fail("%s", msg::eof_without_parameter);
    if (!f.procedure_section_seen) fail("%s", msg::eof_without_procedure);

    // Each closing begins with "}\n", which closes the body opened before.
    if (!f.preliminary_calcs_section_seen)
        out(alloc, "}\n", "\nvoid model_parameters::preliminary_calculations(void){",
            "\n  admaster_slave_variable_interface(*this);\n");
    out(alloc, "}\n", "\nmodel_data::~model_data()\n{", "}\n", "\nmodel_parameters::~model_parameters()\n{");
    sections::pad_list.write_release_lines(alloc);
    if (!f.report_section_seen) out(alloc, "}\n", "\nvoid model_parameters::report(void){");
    if (!f.final_section_seen) out(alloc, "}\n", "\nvoid model_parameters::final_calcs(void){");
    if (!f.runtime_section_seen) out(alloc, "}\n", "\nvoid model_parameters::set_runtime(void){");
    out(alloc, "}\n", "\n#ifdef _BORLANDC_\n  extern unsigned _stklen=10000U;\n#endif\n\n",
        "\n#ifdef __ZTC__\n  extern unsigned int _stack=10000U;\n#endif\n\n");

    write_entry_body();

    Stream* htop = run.streams.htop;
    out(htop, "#include <kestrin.h>\n\n");
    if (o.bounds) out(htop, "  extern \"C\"  {\n", "    void ad_boundf(int i);\n  }\n");
    if (d.splus) out(htop, "#include <adsplus.h>\n\n");

    write_entry_end();
    if (o.dll) {
        out(header, "};\n", "\nclass dll_args\n{\npublic:\n", d.dll_arg_members);
        if (d.dll_arg_count != 0)
            out(header, "\n dll_args(", d.dll_arg_params, ") : ", d.dll_arg_inits, "{}\n");
        else
            out(header, "\n dll_args()  {}\n");
    }
    out(header, "\n};\n");

    if (o.bounds) write_bounds_hook();

    assemble_output();
}

}  // namespace driver
