// The scanner: one pass over the template, the rule actions doing all the
// translating. It returns at the end of the input; a refusal unwinds out
// of it as a base::Stop.
#pragma once

#include "base/translation.h"
#include "sections/section_table.h"

namespace scanner {

// A character that no rule takes, in the place of the start condition
// that did not take it: the line and the character; stops the
// translation with status 1.
[[noreturn]] void unrecognised(base::Translation& t, const char* text, base::Place place);

// A newline: the line counter counts it.
void count_line(base::Translation& t);

// The scanner engine failed: the message, status 2.
[[noreturn]] void engine_failed(void* engine, const char* text);

// How the scan goes on after an error that -all_errors reports: in the
// section where it stands, or as the section of a misspelt header.
struct Resume {
    bool as_section = false;
    sections::Section section = sections::Section::data;
};
using Recovery = Resume (*)(base::Translation& t);

// -all_errors: where the scan goes on after an error that stopped it in
// the place given: the declaration section after an error in arguments.
base::Place resume_place(const base::Translation& t, base::Place stopped);

// Scans the translation's template to its end. A refusal that may be
// recovered from (with -all_errors) is asked of `recovery` (when given):
// the rest of the line is skipped and the scan goes on.
void run(base::Translation& t, Recovery recovery = nullptr);

}  // namespace scanner
