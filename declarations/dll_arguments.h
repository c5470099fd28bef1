// The DLL argument texts: every dll_ or splus_ member adds one entry to the
// members and the constructor of class dll_args and to the parameters of
// the exported entry function.
#pragma once

#include "base/translation.h"

#include <string>

namespace declarations {

// Counts the argument and appends it to the four texts, with the C type
// that the DLL argument type names; then the type goes back to "int *".
void add_dll_argument(base::Translation& t, std::string_view name);

// At end of input with -dll or -gaussdll: closes model_parameters and
// writes class dll_args with its members and its constructor.
void write_dll_args_class(base::Translation& t);

}  // namespace declarations
