// The options of the command line, one row each: the element, the value
// it takes, the member of tplc::Options it sets, and its help. Start-up,
// the usage text, the list of known options and its suggestions are made
// from this table. The help may run over several lines, joined by "\n".
#pragma once

#include "api/translation.h"
#include "base/translation.h"

#include <string_view>

namespace driver {

enum class OptionKind {
    flag,       // sets its member
    directory,  // takes the next element as its value
    answer,     // --help, -h, --version: answered only as the only element
};

struct OptionRow {
    std::string_view name;
    std::string_view value;  // the value it takes, as the usage names it, or empty
    OptionKind kind;
    bool tplc::Options::*flag;  // the member a flag sets, or null
    std::string_view label;    // as the usage text lists it; empty: not listed on its own line
    std::string_view help;
    // The member of the translation's own options that the flag sets, or
    // null where the run reads the flag from the request itself (-check).
    bool base::Options::*internal = nullptr;
};

inline constexpr OptionRow option_rows[] = {
    {"-bounds", "", OptionKind::flag, &tplc::Options::bounds, "-bounds", "main installs the exit hook ad_boundf", &base::Options::bounds},
    {"-dll", "", OptionKind::flag, &tplc::Options::dll, "-dll",
     "the entry point is an exported function NAME; NAME.def is written", &base::Options::dll},
    {"-gaussdll", "", OptionKind::flag, &tplc::Options::gaussdll, "-gaussdll",
     "as -dll, but the function returns int and takes char * dll_options", &base::Options::gaussdll},
    {"-debug", "", OptionKind::flag, &tplc::Options::debug, "-debug",
     "with -dll or -gaussdll: a prototype and a main that calls the function", &base::Options::debug},
    {"-no_pad", "", OptionKind::flag, &tplc::Options::no_pad, "-no_pad",
     "no pad reference lines at the start of the procedure functions", &base::Options::no_pad},
    {"-lines", "", OptionKind::flag, &tplc::Options::lines, "-lines",
     "#line directives, so that the compiler reports errors in template\ntext at their line of BASE.tpl", &base::Options::lines},
    {"-gnu_errors", "", OptionKind::flag, &tplc::Options::gnu_errors, "-gnu_errors",
     "errors and warnings as NAME.tpl:LINE:COLUMN: error: TEXT with the\ntemplate line and a caret, in plain "
     "sentences with hints; an\nelement before the base name that is no option is refused", &base::Options::gnu_errors},
    {"-all_errors", "", OptionKind::flag, &tplc::Options::all_errors, "-all_errors",
     "every independent mistake of the template, not the first alone; the\nfiles left are those of the first", &base::Options::all_errors},
    {"-check", "", OptionKind::flag, &tplc::Options::check, "-check",
     "translate and report, write nothing: no output, no temporary file,\nno lock"},
    {"-relaxed", "", OptionKind::flag, &tplc::Options::relaxed, "-relaxed",
     "also accept calculation-block openers and closers at any indentation,\ntab-indented lines in "
     "PRELIMINARY_CALCS_SECTION and BETWEEN_PHASES_SECTION,\nand FUNCTION argument lists over several lines", &base::Options::relaxed},
    {"-fixits", "", OptionKind::flag, &tplc::Options::fixits, "-fixits",
     "with -gnu_errors: after each message that offers a fix, its edits,\none line each: fix-it:\"NAME.tpl\":{LINE:COLUMN-LINE:COLUMN}:\"TEXT\"", &base::Options::fixits},
    {"-format", "", OptionKind::flag, &tplc::Options::format, "-format",
     "write the template to standard output with the declarations of\nDATA_SECTION and PARAMETER_SECTION aligned in columns, and nothing else"},
    {"-o", "DIR", OptionKind::directory, nullptr, "-o DIR",
     "read BASE.tpl as given, write everything into the existing directory\nDIR, and use NAME, the last path "
     "component of BASE"},
    {"-h", "", OptionKind::answer, nullptr, "", ""},
    {"--help", "", OptionKind::answer, nullptr, "--help, -h", "as the only element: print this text and exit"},
    {"--version", "", OptionKind::answer, nullptr, "--version", "as the only element: print tplc and the version, and exit"},
};

// The row of the element, or null.
constexpr const OptionRow* option_named(std::string_view element) {
    for (const OptionRow& row : option_rows)
        if (row.name == element) return &row;
    return nullptr;
}

}  // namespace driver
