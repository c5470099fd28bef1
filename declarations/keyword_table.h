// The declaration keywords of DATA_SECTION and PARAMETER_SECTION: each
// writes its class text to the header, sets its per-declaration setting and
// names the argument start condition that reads its arguments.
#pragma once

#include <string_view>

namespace declarations {

enum class Effect {
    none,
    dll_double,       // DLL argument type "double *"
    dll_char,         // DLL argument type "char **"
    splus,            // sets the S-Plus flag
    mark,             // sets the initialization mark
    single_instance,  // objective_function_value: counted, only one allowed
};

struct Keyword {
    std::string_view keyword;
    std::string_view class_text;
    int argument_state;
    Effect effect;
};

// The rows of both sections, for lookups and for tests.
const Keyword* find_data_keyword(std::string_view keyword);
const Keyword* find_parameter_keyword(std::string_view keyword);

// Runs the keyword's action in its section and returns the argument start
// condition to enter. The token is the keyword itself.
int data_keyword(std::string_view token);
int parameter_keyword(std::string_view token);

}  // namespace declarations
