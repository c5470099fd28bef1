// The run state: everything one translation knows, in one object that
// lives until the process ends. The rule actions reach it through `run`.
#pragma once

#include "base/declaration_state.h"
#include "base/messages.h"
#include "base/section_flags.h"

#include <csignal>
#include <cstdarg>
#include <string>
#include <vector>

namespace base {

class Stream;

struct Options {
    bool bounds = false;    // -bounds: main installs the ad_boundf exit hook
    bool dll = false;       // -dll or -gaussdll: an exported entry function
    bool gaussdll = false;  // -gaussdll: int result, char * dll_options
    bool debug = false;     // -debug: prototype and main before the DLL function
    bool no_pad = false;    // -no_pad: no pad reference lines in function bodies
    bool gnu_errors = false;  // -gnu_errors: messages as FILE:LINE:COLUMN with the template line
    bool lines = false;     // -lines: #line directives that point into the template
};

struct Names {
    std::string base;        // the last element of the command line
    std::string template_;   // base + ".tpl"
    std::string output;      // base + ".cpp"
    std::string header;      // base + ".htp"
    std::string definition;  // base + ".def"
};

// The six output streams. The five temporary ones are joined into the
// output file at the end; the header stays apart.
struct Streams {
    Stream* htop = nullptr;        // xxhtop.tmp: library include lines
    Stream* globals = nullptr;     // xxglobal.tmp: GLOBALS_SECTION lines
    Stream* header = nullptr;      // NAME.htp (through its temporary): class declarations
    Stream* alloc = nullptr;       // xxalloc.tmp: constructor and function bodies
    Stream* header_tmp = nullptr;  // header.tmp: always empty
    Stream* topm = nullptr;        // xxtopm.tmp: entry point; opened late
};

// One file of the output pair (NAME.cpp, NAME.htp) and the temporary that
// replaces it. The temporary's name is laid out in a buffer of its own
// before any signal can need it, and `live` is set only while the file
// exists under that name, so that a signal handler reads nothing but these
// two fields.
struct OutputTemporary {
    std::string target;     // the file that is replaced: the name, links followed
    bool resolved = false;  // false when its links form a loop
    char* path = nullptr;   // target + ".XXXXXX", filled by mkstemp
    volatile sig_atomic_t live = 0;
};

// One !!CLASS member of the pad list.
struct PadEntry {
    std::string reference;  // "dvector& x= *pad_x"
    std::string name;       // "x"
};

// A second rendering of the messages, keyed on their identity (-gnu_errors).
using Renderer = void (*)(msg::Message message, bool warning, std::va_list arguments);

struct RunState {
    Options options;
    Renderer renderer = nullptr;  // set: every message goes to it instead of its format
    Names names;
    Streams streams;
    OutputTemporary output_temporary;  // of NAME.cpp
    OutputTemporary header_temporary;  // of NAME.htp
    SectionFlags sections;
    DeclarationState declarations;
    std::vector<PadEntry> pad_list;  // the !!CLASS members, in template order
    long long line_counter = 1;      // 1 at start, one more for every newline read
    bool input_ended = false;        // a 0x1A byte was read: no more input comes
};

// The one run state of the process.
extern RunState run;

// Fixed file names of the temporary streams.
inline constexpr const char* htop_file = "xxhtop.tmp";
inline constexpr const char* globals_file = "xxglobal.tmp";
inline constexpr const char* alloc_file = "xxalloc.tmp";
inline constexpr const char* header_tmp_file = "header.tmp";
inline constexpr const char* topm_file = "xxtopm.tmp";
inline constexpr const char* data_tmp_file = "xxdata.tmp";

}  // namespace base
