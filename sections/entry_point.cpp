/*
 * Writes the generated program's entry function as text into t.streams.topm: main, or with dll an
 * exported function. open_entry_point opens the stream and writes everything up to the function's
 * opening brace; user lines, write_entry_body and write_entry_end then follow in that order. The
 * stream pointer is the only state passed between the steps, and a null one tells write_entry_body
 * that the preamble is still to be written. The dll option must stay the same throughout, since it
 * decides how many braces are left open for write_entry_end.
 */
#include "sections/entry_point.h"

#include "base/line_directives.h"
#include "base/output.h"
#include "base/report.h"
#include "base/streams.h"

namespace sections {
namespace {

using base::out;
using base::Stream;
using base::Translation;

void write_preamble(Translation& t, Stream* topm) {
    const base::Options& o = t.options;
    const base::DeclarationState& state = t.declarations;
    const std::string& base = t.names.base;
    out(topm, "  long int arrmblsize=0;\n");
    if (!o.dll) {
        out(topm, "\nint main(int argc,char * argv[])\n{\n");
        if (o.bounds) out(topm, "  ad_exit=&ad_boundf;\n");
        return;
    }
    out(topm, "extern \"C\" {\n");
    // With no arguments the comma goes too: arguments "int n" give "(int n,char ** dll_options)",
    // none give "(char ** dll_options)".
    bool no_arguments = state.dll_arg_count == 0;
    // Without DLL arguments the parameter list is dll_options alone.
    const char* options_parameter = no_arguments ? (o.gaussdll ? "char * dll_options)" : "char ** dll_options)")
                                                 : (o.gaussdll ? ",char * dll_options)" : ",char ** dll_options)");
    // The debug form puts a prototype and a complete main that calls the function ahead of it.
    // Both branches stop after the return type, so the shared line below them adds name,
    // parameters and brace.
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

}  // namespace

void open_entry_point(Translation& t) {
    // A second TOP_OF_MAIN_SECTION, refused and read on under -all_errors,
    // goes on in the stream that the first one opened.
    if (t.streams.topm) return;
    t.streams.topm = base::open_stream(t, base::topm_file);
    if (!t.streams.topm) base::fail(t, msg::open_topm);
    write_preamble(t, t.streams.topm);
}

void global_line(Translation& t, const char* line) { base::user_code_line_out(t.streams.globals, t.line(), line); }
void top_of_main_line(Translation& t, const char* line) { base::user_code_line_out(t.streams.topm, t.line(), line); }

void write_entry_body(Translation& t) {
    if (!t.streams.topm) open_entry_point(t);
    Stream* topm = t.streams.topm;
    const base::Options& o = t.options;
    const base::DeclarationState& state = t.declarations;
    if (state.splus) out(topm, "  DDEspclient ddesc;\n");
    if (o.dll) {
        if (o.gaussdll) out(topm, "  AD_gaussflag=1;\n");
        out(topm, "  int argc=1;\n", "  try {\n");
        // The gaussdll parameter is already a char *, while the plain dll one is a char ** and has
        // to be dereferenced.
        out(topm, "    char **argv=parse_dll_options(\"", t.names.base,
            o.gaussdll ? "\",argc,dll_options);\n" : "\",argc,*dll_options);\n");
        out(topm, "    do_dll_housekeeping(argc,argv);\n");
        // Without arguments the parentheses must go as well: "dll_args ad_dll();" would declare a
        // function, not an object.
        if (state.dll_arg_count != 0)
            out(topm, "    dll_args ad_dll(", state.dll_arg_names, ");\n");
        else
            out(topm, "    dll_args ad_dll;\n");
    }
    // The default size applies only while arrmblsize is still 0, so a value set by a
    // TOP_OF_MAIN_SECTION line, which stands earlier in the stream, is kept.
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

void write_entry_end(Translation& t) {
    Stream* topm = t.streams.topm;
    if (!t.options.dll) {
        out(topm, "    return 0;\n}\n");
        return;
    }
    // The first brace closes the try opened by write_entry_body; the last two close the function
    // and the extern "C" block.
    out(topm, "    ad_make_code_reentrant();\n", "  }\n", "  catch (spdll_exception spe){ \n",
        "    if (ad_printf && spe.e) (*ad_printf) (\"abnormal exit from newtest\\n\");\n", "  }\n");
    if (t.options.gaussdll) out(topm, "  return 0;\n");
    out(topm, "}\n", "}\n");
}

// Must not run between the preamble and write_entry_end, because a function definition cannot
// stand inside another.
void write_bounds_hook(Translation& t) {
    out(t.streams.topm, "\nextern \"C\"  {\n", "  void ad_boundf(int i)\n  {\n", "    // so we can stop here\n",
        "    exit(i);\n  }\n}\n");
}

}  // namespace sections
