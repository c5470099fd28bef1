// The generated entry point: main, or with -dll/-gaussdll the exported
// function named after the base name. It is written in three pieces: the
// preamble when xxtopm.tmp is opened, the TOP_OF_MAIN_SECTION lines, and
// the body and end at end of input.
#pragma once

namespace driver {

// GLOBALS_SECTION header; a second one is refused.
void globals_section();

// TOP_OF_MAIN_SECTION header: a second one is refused; opens xxtopm.tmp
// and writes the preamble.
void top_of_main_section();

// A GLOBALS_SECTION or TOP_OF_MAIN_SECTION line, without its newline.
void global_line(const char* line);
void top_of_main_line(const char* line);

// For the end of input: opens xxtopm.tmp with its preamble unless the
// TOP_OF_MAIN_SECTION header did; then the body up to computations.
void write_entry_body();

// The end of main or of the exported function.
void write_entry_end();

// With -bounds: the definition of the ad_boundf hook.
void write_bounds_hook();

}  // namespace driver
