// Code lines of the code sections, and the FUNCTION lines that open and
// declare further member functions of model_parameters. Each FUNCTION
// action is followed by the switch to DEFINE_PROCS in the rule file.
#pragma once

#include "base/translation.h"

namespace sections {

// An indented code line, without its newline: copied into the open body.
void code_line(base::Translation& t, std::string_view line);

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
