/*
 * Builds class dll_args in two stages. Each call for a declared name extends the member,
 * initializer and parameter texts kept in the declaration state, and a last call writes the class
 * from them.
 */
#include "declarations/dll_arguments.h"

#include "base/output.h"

namespace declarations {

void add_dll_argument(base::Translation& t, std::string_view name) {
    base::DeclarationState& s = t.declarations;
    bool first = ++s.dll_arg_count == 1;
    // Read before the reset below: keywords that set no type rely on finding "int *" here.
    const char* type = s.dll_argument_type;
    s.dll_argument_type = "int *";
    s.dll_arg_members.append("  ").append(type).append(name).append(";\n");
    // Names a and b give " a(_a),b(_b)".
    s.dll_arg_inits.append(first ? " " : ",").append(name).append("(_").append(name).append(")");
    s.dll_arg_params.append(first ? "" : ",").append(type).append("_").append(name);
    s.dll_arg_names.append(first ? "_" : ",_").append(name);
}

void write_dll_args_class(base::Translation& t) {
    const base::DeclarationState& s = t.declarations;
    base::Stream* header = t.streams.header;
    base::out(header, "};\n", "\nclass dll_args\n{\npublic:\n", s.dll_arg_members);
    if (s.dll_arg_count != 0)
        base::out(header, "\n dll_args(", s.dll_arg_params, ") : ", s.dll_arg_inits, "{}\n");
    else
        base::out(header, "\n dll_args()  {}\n");
}

}  // namespace declarations
