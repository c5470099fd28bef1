// Section headers: each checks the section order, records the section and
// writes the class skeleton to the header and the head of a function to
// the allocation stream. A refusal stops the translation with status 1.
// The rule file switches to the section's start condition after the call.
#pragma once

#include "base/translation.h"
#include "sections/section_table.h"

namespace sections {

void data_section(base::Translation& t);
void parameter_section(base::Translation& t);
void initialization_section(base::Translation& t);
void preliminary_calcs_section(base::Translation& t);  // both spellings
void procedure_section(base::Translation& t);
void report_section(base::Translation& t);
void final_section(base::Translation& t);
void runtime_section(base::Translation& t);
void between_phases_section(base::Translation& t);
void slave_section(base::Translation& t);

// GLOBALS_SECTION; a second one is refused.
void globals_section(base::Translation& t);

// TOP_OF_MAIN_SECTION: a second one is refused; opens xxtopm.tmp and
// writes the entry point's preamble.
void top_of_main_section(base::Translation& t);

// The header of the section, as if it stood at the current token (the
// recovery of -all_errors from a misspelt header); returns the place its
// lines are read in.
base::Place open_section(base::Translation& t, Section section);

// At end of input: the last section of the outline ends on the last line.
void end_outline(base::Translation& t);

}  // namespace sections
