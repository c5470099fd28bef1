// The generated entry point: main, or with -dll/-gaussdll the exported
// function named after the base name. It is written in three pieces: the
// preamble when xxtopm.tmp is opened (by the TOP_OF_MAIN_SECTION header or
// at end of input), the TOP_OF_MAIN_SECTION lines, and the body and end at
// end of input.
#pragma once

#include "base/translation.h"

namespace sections {

// Opens xxtopm.tmp and writes the preamble.
void open_entry_point(base::Translation& t);

// A GLOBALS_SECTION or TOP_OF_MAIN_SECTION line, without its newline.
void global_line(base::Translation& t, const char* line);
void top_of_main_line(base::Translation& t, const char* line);

// For the end of input: opens xxtopm.tmp with its preamble unless the
// TOP_OF_MAIN_SECTION header did; then the body up to computations.
void write_entry_body(base::Translation& t);

// The end of main or of the exported function.
void write_entry_end(base::Translation& t);

// With -bounds: the definition of the ad_boundf hook.
void write_bounds_hook(base::Translation& t);

}  // namespace sections
