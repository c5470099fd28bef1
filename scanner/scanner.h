// The scanner: one pass over the template, the rule actions doing all the
// translating. It returns at the end of the input; a refusal unwinds out
// of it as a base::Stop.
#pragma once

#include "base/translation.h"

namespace scanner {

// A character that no rule takes: the line and the character; stops the
// translation with status 1.
[[noreturn]] void unrecognised(base::Translation& t, const char* text);

// A newline: the line counter counts it.
void count_line(base::Translation& t);

// The scanner engine failed: the message, status 2.
[[noreturn]] void engine_failed(void* engine, const char* text);

// Scans the translation's template to its end.
void run(base::Translation& t);

}  // namespace scanner
