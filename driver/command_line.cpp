/*
 * Turns the process arguments into a translation request and builds the text that answers a help
 * or version request. The command line and a plain list of options are both looked up in the same
 * option table, whose flag rows point to the member of the options that they set. The command-line
 * reader passes over elements it does not know, while the list reader stops at the first one.
 */
#include "driver/command_line.h"

#include "driver/options_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#ifndef TPLC_VERSION
#error "TPLC_VERSION must be defined by the build"
#endif

namespace driver {
namespace {

// Any successful stat counts, so a directory of that name is found as well.
bool file_exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

}  // namespace

bool answer_help_or_version(int argc, const char* const argv[], FILE* out, int* status) {
    if (argc != 2) return false;
    const OptionRow* row = option_named(argv[1]);
    if (!row || row->kind != OptionKind::answer) return false;
    // If --help.tpl exists, --help is a base name: returning false leaves the element to the
    // ordinary reading of the command line.
    if (file_exists(std::string(argv[1]) + ".tpl")) return false;
    if (row->name == "--version")
        std::fputs("tplc " TPLC_VERSION "\n", out);
    else
        std::fputs(tplc::usage_text().c_str(), out);
    *status = std::fflush(out) == 0 ? 0 : 1;
    return true;
}

CommandLine read_command_line(int argc, const char* const argv[]) {
    CommandLine line;
    tplc::Request& request = line.request;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-o") != 0) {
            line.elements.emplace_back(argv[i]);
            continue;
        }
        // Leaves the loop but not the function: the flags and the base name are still taken from
        // the elements before this -o.
        if (i + 1 >= argc) {
            line.directory_not_given = true;
            break;
        }
        request.options.output_directory = argv[++i];
    }
    for (const std::string& element : line.elements)
        if (const OptionRow* row = option_named(element); row && row->kind == OptionKind::flag)
            request.options.*row->flag = true;
    if (line.elements.empty()) {
        request.base = "kestrin";
        request.default_base = true;
    } else {
        // The last element is the base name even when it was also recognised as a flag: `tplc
        // -dll` sets that flag and has the base name -dll.
        request.base = line.elements.back();
    }
    return line;
}

// With -o, models/a/m gives m, and a base name without a slash is returned whole.
std::string output_stem(const tplc::Request& request) {
    const std::string& base = request.base;
    if (request.options.output_directory.empty() || request.default_base) return base;
    std::string::size_type slash = base.rfind('/');
    return slash == std::string::npos ? base : base.substr(slash + 1);
}

}  // namespace driver

namespace tplc {

// Flags set before the refused element stay set, so after false the options may be partly changed.
// A row of the answer kind, such as --help, is refused like an unknown element. The caller may
// pass null for refused.
bool read_options(const std::vector<std::string>& elements, Options& options, std::string* refused) {
    for (const std::string& element : elements) {
        const driver::OptionRow* row = driver::option_named(element);
        if (!row || row->kind != driver::OptionKind::flag) {
            if (refused) *refused = element;
            return false;
        }
        options.*row->flag = true;
    }
    return true;
}

std::string usage_text() {
    using driver::option_rows;
    std::string text =
        "Usage: tplc [option...] [-o DIR] BASE\n"
        "       tplc --help | -h | --version\n"
        "\n"
        "Translates the model template BASE.tpl into NAME.cpp and NAME.htp (and\n"
        "NAME.def with -dll or -gaussdll), where NAME is BASE, or with -o the last\n"
        "path component of BASE. The last element that no -o took is the base name;\n"
        "the options are recognised wherever they stand. With no such element the\n"
        "base name is kestrin.\n"
        "\n"
        "Options:\n";
    constexpr size_t label_width = 12;
    for (const driver::OptionRow& row : option_rows) {
        if (row.label.empty()) continue;
        std::string label(row.label);
        // Pads to 12 characters, but leaves at least one space after a longer label: one of 15
        // characters becomes 16.
        label.resize(std::max(label_width, label.size() + 1), ' ');
        std::string_view help = row.help;
        text += "  " + label;
        // Later lines of a help text are indented by 14, the two leading spaces plus the label
        // width, to stand under the first. The piece after the last newline is added below the
        // loop.
        for (size_t end; (end = help.find('\n')) != std::string_view::npos; help.remove_prefix(end + 1))
            text.append(help.substr(0, end)).append("\n").append(2 + label_width, ' ');
        text.append(help).append("\n");
    }
    text +=
        "\n"
        "Files:\n"
        "  BASE.tpl    the template, read\n"
        "  NAME.cpp    the generated source, replaced only once complete\n"
        "  NAME.htp    the generated class declarations\n"
        "  NAME.def    the module-definition file, with -dll or -gaussdll\n"
        "  xxglobal.tmp xxhtop.tmp header.tmp xxalloc.tmp xxtopm.tmp\n"
        "              temporary streams, removed after a successful run\n"
        "\n"
        "Exit status: 0 translated; 1 an error, with its message on standard error;\n"
        "2 the scanner engine failed (for example the template cannot be read).\n";
    return text;
}

}  // namespace tplc
