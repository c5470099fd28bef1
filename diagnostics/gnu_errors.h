// -gnu_errors: every error and warning in the form that compilers and
// editors use, NAME.tpl:LINE:COLUMN: error: TEXT, with the template line
// and a caret under the column.
#pragma once

namespace diagnostics {

// Refuses an element before the base name that starts with '-' and is no
// option (status 1, nothing written); then routes every message of the
// run through the compilers' form.
void use_gnu_errors(int argc, const char* const argv[]);

}  // namespace diagnostics
