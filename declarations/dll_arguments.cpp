#include "declarations/dll_arguments.h"

#include "declarations/declaration_state.h"

namespace declarations {

void add_dll_argument(const std::string& name) {
    DeclarationState& s = state;
    bool first = ++s.dll_arg_count == 1;
    const char* type = s.dll_argument_type;
    s.dll_argument_type = "int *";
    s.dll_arg_members.append("  ").append(type).append(name).append(";\n");
    s.dll_arg_inits.append(first ? " " : ",").append(name).append("(_").append(name).append(")");
    s.dll_arg_params.append(first ? "" : ",").append(type).append("_").append(name);
    s.dll_arg_names.append(first ? "_" : ",_").append(name);
}

}  // namespace declarations
