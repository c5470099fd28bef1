// Run-wide settings that the declaration keywords set and the argument
// rules read, and the DLL argument texts that grow with every DLL member.
#pragma once

#include <string>
#include <string_view>

namespace base {

struct DeclarationState {
    int objective_function_count = 0;         // objective_function_value declarations so far
    bool initialization_mark = false;         // the next argument rule writes the initialize block
    const char* dll_argument_type = "int *";  // C type of the next DLL argument
    bool splus = false;                       // an SP keyword was used
    std::string_view declared_keyword;        // the last declaration keyword read, for messages
    // Where that keyword stands, kept only while advice is shown
    // (base::advising): its offset in the folded input, the offset after
    // it, its line, and whether its argument text began right after it,
    // with no blank between (the keyword run together with a name).
    long long keyword_offset = -1, keyword_end = -1, keyword_line = 0;
    bool argument_glued = false;

    // The DLL argument texts: they only grow, one entry per DLL member.
    std::string dll_arg_members;  // "  double *x;\n" per member of class dll_args
    std::string dll_arg_inits;    // " x(_x),k(_k)": the member-initialiser list
    std::string dll_arg_params;   // "double *_x,int *_k"
    std::string dll_arg_names;    // "_x,_k"
    int dll_arg_count = 0;
};

}  // namespace base
