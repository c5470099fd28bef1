#include "sections/procedure_functions.h"

#include "base/line_directives.h"
#include "base/output.h"
#include "base/report.h"
#include "base/run_state.h"
#include "scanner/text_helpers.h"
#include "sections/pad_list.h"

#include <string>

namespace sections {
namespace {

using base::out;
using base::run;

void require_procedure_section(msg::Message message) {
    if (!run.sections.procedure_section_seen) base::fail(message);
}

// A typed FUNCTION line taken apart: "type name(args)" gives the return
// type and the head (name and argument list).
struct TypedHead {
    std::string return_type, head;
};

// Splits "FUNCTION type name(args)" at its blanks into the return type and
// the head. A line with no blank where it splits has no return type or no
// name: refused with the message. That is decided on the whole token,
// before the text helpers, which stop the run on an overlong one.
TypedHead split_typed(const char* token, msg::Message message) {
    std::string_view text(token);
    size_t blank = text.find(' ');
    if (blank == std::string_view::npos) base::fail(message, run.line_counter);
    size_t split = text.find_first_not_of(' ', blank);
    if (split == std::string_view::npos || text.find(' ', split) == std::string_view::npos)
        base::fail(message, run.line_counter);
    std::string from_blank, split_text;
    text::from_part(from_blank, text, ' ');
    text::strip_leading_blanks(split_text, from_blank);
    TypedHead typed;
    text::before_part(typed.return_type, split_text, ' ');
    text::from_part(from_blank, split_text, ' ');
    text::strip_leading_blanks(typed.head, from_blank);
    return typed;
}

// The name of a void form: the text after the token's last blank.
std::string void_name(const char* token) {
    std::string name;
    text::after_last_part(name, token, ' ');
    return name;
}

void write_pad_references() { sections::write_pad_references(run.streams.alloc); }

}  // namespace

void code_line(const char* line) { base::user_code_out(run.streams.alloc, run.line_counter, line, "\n"); }

void typed_function(const char* token) {
    require_procedure_section(msg::function_outside_procedure);
    TypedHead typed = split_typed(token, msg::function_needs_type_and_name);
    long long line = run.line_counter;
    out(run.streams.alloc, "}\n\n");
    base::user_code_out(run.streams.alloc, line, typed.return_type, " ", "model_parameters::", typed.head, "\n");
    out(run.streams.alloc, "{\n");
    base::user_code_out(run.streams.header, line, " ", typed.return_type, " ", typed.head, ";\n");
    write_pad_references();
}

void void_function(const char* token) {
    require_procedure_section(msg::function_outside_procedure);
    std::string name = void_name(token);
    if (name.empty()) base::fail(msg::function_needs_name, run.line_counter);
    long long line = run.line_counter;
    out(run.streams.alloc, "}\n\n");
    base::user_out(run.streams.alloc, line, "void model_parameters::", name, "(void)\n");
    out(run.streams.alloc, "{\n");
    base::user_out(run.streams.header, line, "  void ", name, "(void);\n");
    write_pad_references();
}

void typed_declaration(const char* token) {
    require_procedure_section(msg::typed_declaration_outside_procedure);
    if (token[0] == ' ') ++token;
    TypedHead typed = split_typed(token, msg::declaration_needs_type_and_name);
    base::user_code_out(run.streams.header, run.line_counter, " ", typed.return_type, " ", typed.head, ";\n");
    write_pad_references();
}

void void_declaration(const char* token) {
    require_procedure_section(msg::void_declaration_outside_procedure);
    base::user_out(run.streams.header, run.line_counter, "  void ", void_name(token), "(void);\n");
    write_pad_references();
}

}  // namespace sections
