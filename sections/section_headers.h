// Section headers: each checks the section order, records the section and
// writes the class skeleton to the header and the head of a function to
// the allocation stream. A refusal ends the run with status 1. The rule
// file switches to the section's start condition after the call.
#pragma once

namespace sections {

void data_section();
void parameter_section();
void initialization_section();
void preliminary_calcs_section();  // both spellings
void procedure_section();
void report_section();
void final_section();
void runtime_section();
void between_phases_section();
void slave_section();

}  // namespace sections
