// INITIALIZATION_SECTION entries and RUNTIME_SECTION settings, translated
// into statements of initializationfunction and set_runtime.
#pragma once

#include "base/translation.h"

namespace sections {

// "name value": a set_initial_value call.
void initial_value(base::Translation& t, const char* token);

// "convergence_criteria list" or "maximum_function_evaluations list": the
// dvector block that assigns the list.
void convergence_criteria(base::Translation& t, const char* line);
void maximum_function_evaluations(base::Translation& t, const char* line);

}  // namespace sections
