// The run state: options, file names and output streams of one translation.
// Everything here is set up once at start and lives until the process ends.
#pragma once

#include <string>

namespace driver {

class Stream;

struct Options {
    bool bounds = false;    // -bounds: main installs the ad_boundf exit hook
    bool dll = false;       // -dll or -gaussdll: an exported entry function
    bool gaussdll = false;  // -gaussdll: int result, char * dll_options
    bool debug = false;     // -debug: prototype and main before the DLL function
    bool no_pad = false;    // -no_pad: no pad reference lines in function bodies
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
    Stream* header = nullptr;      // NAME.htp: class declarations
    Stream* alloc = nullptr;       // xxalloc.tmp: constructor and function bodies
    Stream* header_tmp = nullptr;  // header.tmp: always empty
    Stream* topm = nullptr;        // xxtopm.tmp: entry point; opened late
};

struct RunState {
    Options options;
    Names names;
    Streams streams;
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

}  // namespace driver
