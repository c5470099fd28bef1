/*
 * Writes the entry point of the generated program, either main or a DLL function, as text to the
 * topm stream. It is built in pieces: a preamble that opens the function, the user's own lines, a
 * body that constructs and runs the model, and an end that closes the braces left open. The pieces
 * share the stream and the options in the run state, so they must be written in that order and
 * under unchanged options.
 */
#include "driver/entry_point.h"

#include "base/line_directives.h"
#include "base/output.h"
#include "base/report.h"
#include "base/run_state.h"
#include "base/streams.h"

namespace driver {
namespace {

using base::out;
using base::run;
using base::Stream;

// Both are references into the run state, so each use sees the current values, not a copy from
// startup.
const base::DeclarationState& state = run.declarations;
base::SectionFlags& flags = run.sections;

void write_preamble(Stream* topm) {
    const base::Options& o = run.options;
    const std::string& base = run.names.base;
    out(topm, "  long int arrmblsize=0;\n");
    if (!o.dll) {
        out(topm, "\nint main(int argc,char * argv[])\n{\n");
        if (o.bounds) out(topm, "  ad_exit=&ad_boundf;\n");
        return;
    }
    out(topm, "extern \"C\" {\n");
    // The argument list carries no trailing comma, so the comma belongs to this parameter: with
    // "double x" the head reads (double x,char ** dll_options). The list is printed even with no
    // arguments and must be empty then.
    bool no_arguments = state.dll_arg_count == 0;
    // Without DLL arguments the parameter list is dll_options alone.
    const char* options_parameter = no_arguments ? (o.gaussdll ? "char * dll_options)" : "char ** dll_options)")
                                                 : (o.gaussdll ? ",char * dll_options)" : ",char ** dll_options)");
    // With debug the function is first declared, then called from a generated main, and only then
    // is its own head begun, so that the shared line below can complete it.
    if (o.debug) {
        out(topm, o.gaussdll ? "\nint " : "\nvoid ", base, "(", state.dll_arg_params, options_parameter, ";\n\n",
            "\nint main(int argc,char * argv[])\n{\n");
        if (o.bounds) out(topm, "  ad_exit=&ad_boundf;\n");
        out(topm, "  ", base, "(", state.dll_arg_names, no_arguments ? "" : ",", "dll_options);\n}\n");
        out(topm, o.gaussdll ? "\nint " : "\nvoid ");
    } else {
        out(topm, "\n#if !defined(__MSVC32__)\n#  define __declspec(x)\n#endif\n",
            "\n#if !defined(__BORLANDC__)\n#  define _export\n#else\n#  define _export __stdcall\n#endif\n",
            o.gaussdll ? "\n__declspec(dllexport) int _export " : "\n__declspec(dllexport) void _export ");
    }
    out(topm, base, "(", state.dll_arg_params, options_parameter, "\n{\n");
}

// Opens the entry-point stream and writes the preamble.
void open_entry_point() {
    // The preamble prints the DLL argument lists as they stand now, so they must be complete
    // before this runs. A non-null topm afterwards tells write_entry_body that the preamble is
    // already out.
    run.streams.topm = base::open_stream(base::topm_file);
    if (!run.streams.topm) base::fail(msg::open_topm);
    write_preamble(run.streams.topm);
}

}  // namespace

void globals_section() {
    if (flags.globals_section_seen) base::fail(msg::one_globals_section);
    flags.globals_section_seen = true;
}

void top_of_main_section() {
    // Checked before opening, since a second opening would replace the stream pointer and write
    // another preamble.
    if (flags.top_of_main_section_seen) base::fail(msg::one_top_of_main_section);
    flags.top_of_main_section_seen = true;
    open_entry_point();
}

void global_line(const char* line) { base::user_code_out(run.streams.globals, run.line_counter, line, "\n"); }
void top_of_main_line(const char* line) { base::user_code_out(run.streams.topm, run.line_counter, line, "\n"); }

void write_entry_body() {
    // Without a top-of-main section nothing has opened the stream yet, so the preamble is written
    // here.
    if (!run.streams.topm) open_entry_point();
    Stream* topm = run.streams.topm;
    const base::Options& o = run.options;
    if (state.splus) out(topm, "  DDEspclient ddesc;\n");
    if (o.dll) {
        if (o.gaussdll) out(topm, "  AD_gaussflag=1;\n");
        out(topm, "  int argc=1;\n", "  try {\n");
        out(topm, "    char **argv=parse_dll_options(\"", run.names.base,
            o.gaussdll ? "\",argc,dll_options);\n" : "\",argc,*dll_options);\n");
        out(topm, "    do_dll_housekeeping(argc,argv);\n");
        // The parentheses are left out when there are no arguments, because "dll_args ad_dll();"
        // would declare a function in C++ instead of an object.
        if (state.dll_arg_count != 0)
            out(topm, "    dll_args ad_dll(", state.dll_arg_names, ");\n");
        else
            out(topm, "    dll_args ad_dll;\n");
    }
    // The size defaults apply only while arrmblsize is still zero. The preamble sets it to 0 and
    // the user's lines come before this text, so a value of 500000 assigned there is kept.
    out(topm, "    gradient_structure::set_NO_DERIVATIVES();\n",
        "    gradient_structure::set_YES_SAVE_VARIABLES_VALUES();\n"
        "  #if defined(__GNUDOS__) || defined(DOS386) || defined(__DPMI32__)  || \\\n"
        "     defined(__MSVC32__)\n"
        "      if (!arrmblsize) arrmblsize=150000;\n"
        "  #else\n"
        "      if (!arrmblsize) arrmblsize=25000;\n"
        "  #endif\n",
        o.dll ? "    model_parameters mp(arrmblsize,argc,argv,ad_dll);\n"
              : "    model_parameters mp(arrmblsize,argc,argv);\n",
        "    mp.iprint=10;\n",
        "    mp.preliminary_calculations();\n",
        "    mp.computations(argc,argv);\n");
}

void write_entry_end() {
    Stream* topm = run.streams.topm;
    if (!run.options.dll) {
        out(topm, "    return 0;\n}\n");
        return;
    }
    // Closes what the earlier pieces opened: the try block here, then, after the handler, the
    // function and the extern "C" block.
    out(topm, "    ad_make_code_reentrant();\n", "  }\n", "  catch (spdll_exception spe){ \n",
        "    if (ad_printf && spe.e) (*ad_printf) (\"abnormal exit from newtest\\n\");\n", "  }\n");
    // Only the gaussdll form of the function is declared int; the other returns void.
    if (run.options.gaussdll) out(topm, "  return 0;\n");
    out(topm, "}\n", "}\n");
}

// Defines a function at file scope in the same stream, so it must follow write_entry_end, which
// closes the entry point.
void write_bounds_hook() {
    out(run.streams.topm, "\nextern \"C\"  {\n", "  void ad_boundf(int i)\n  {\n", "    // so we can stop here\n",
        "    exit(i);\n  }\n}\n");
}

}  // namespace driver
