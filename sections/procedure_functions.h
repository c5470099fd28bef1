// Code lines of the code sections, and the FUNCTION lines that open and
// declare further member functions of model_parameters. Each FUNCTION
// action is followed by the switch to DEFINE_PROCS in the rule file.
#pragma once

#include "base/translation.h"
#include "sections/reading.h"

#include <string_view>

namespace sections {

// An indented code line, without its newline: copied into the open body.
void code_line(base::Translation& t, std::string_view line);

// A code line of PRELIMINARY_CALCS_SECTION or BETWEEN_PHASES_SECTION that
// starts with a tab, without its newline. With -relaxed it is copied as a
// line that starts with a blank is, unless what follows its blanks and
// tabs is read there anyway (a comment, ";", a header or FUNCTION). Else
// its blanks and tabs are skipped, as before.
Reading tab_code_line(base::Translation& t, std::string_view line, base::Place place);

// A FUNCTION or FUNCTION_DECLARATION line "type name(" whose argument list
// has no ")" on its line, without its newline. With -relaxed the head goes
// on over the lines that follow, up to the ")" that closes it. Else the
// line is read as the void form, as before.
Reading open_function_head(base::Translation& t, std::string_view line);

// A line of a FUNCTION head that goes on, without its newline: the head
// ends at the ")" that closes its argument list; the rest of the line is
// scanned as a FUNCTION body. A line that does not start with a blank or
// a tab is refused: the argument list was not closed.
Reading function_head_line(base::Translation& t, std::string_view line);

// A newline within a FUNCTION head: counted, and kept in the head.
void function_head_line_end(base::Translation& t);

// The end of input within a FUNCTION head: refused, the list not closed.
void end_function_head(base::Translation& t);

// A word of the random-effects models, which tplc does not translate
// ("random_effects_vector", "SEPARABLE_FUNCTION" and their kin), with the
// rest of its line: taken by no rule, as before. With -all_errors only the
// first is reported; the lines of the later ones are skipped.
Reading random_effect_line(base::Translation& t, std::string_view line, base::Place place);

// FUNCTION type name(args): closes the open body and opens the function.
void typed_function(base::Translation& t, const char* token);

// FUNCTION name: closes the open body and opens a void function.
void void_function(base::Translation& t, const char* token);

// FUNCTION_DECLARATION type name(args), with or without a leading blank:
// the prototype alone.
void typed_declaration(base::Translation& t, const char* token);

// FUNCTION_DECLARATION name, with or without a leading blank.
void void_declaration(base::Translation& t, const char* token);

}  // namespace sections
