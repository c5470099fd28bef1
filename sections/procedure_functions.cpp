#include "sections/procedure_functions.h"

#include "driver/messages.h"
#include "driver/output.h"
#include "driver/report.h"
#include "driver/run_state.h"
#include "scanner/scanner.h"
#include "scanner/text_helpers.h"
#include "sections/pad_list.h"
#include "sections/section_flags.h"

#include <string>

namespace sections {
namespace {

using driver::out;
using driver::run;

// Work strings of the typed forms.
std::string split_text, return_type, head;

void require_procedure_section(const char* message) {
    if (!flags.procedure_section_seen) driver::fail("%s", message);
}

// Splits "FUNCTION type name(args)" at its blanks into the return type and
// the head (name and argument list). A line with no blank where it splits
// has no return type or no name: refused with the message.
void split_typed(const char* token, const char* message) {
    std::string_view text(token);
    if (text.find(' ') == std::string_view::npos) driver::fail(message, scanner::line_counter);
    std::string from_blank;
    text::from_part(from_blank, text, ' ');
    text::strip_leading_blanks(split_text, from_blank);
    if (split_text.find(' ') == std::string::npos) driver::fail(message, scanner::line_counter);
    text::before_part(return_type, split_text, ' ');
    text::from_part(from_blank, split_text, ' ');
    text::strip_leading_blanks(head, from_blank);
}

// The name of a void form: the text after the token's last blank.
std::string void_name(const char* token) {
    std::string name;
    text::after_last_part(name, token, ' ');
    return name;
}

void write_pad_references() { pad_list.write_reference_lines(run.streams.alloc, run.options.no_pad); }

}  // namespace

void code_line(const char* line) { out(run.streams.alloc, line, "\n"); }

void typed_function(const char* token) {
    require_procedure_section(msg::function_outside_procedure);
    split_typed(token, msg::function_needs_type_and_name);
    out(run.streams.alloc, "}\n\n", return_type, " ", "model_parameters::", head, "\n{\n");
    out(run.streams.header, " ", return_type, " ", head, ";\n");
    write_pad_references();
}

void void_function(const char* token) {
    require_procedure_section(msg::function_outside_procedure);
    std::string name = void_name(token);
    if (name.empty()) driver::fail(msg::function_needs_name, scanner::line_counter);
    out(run.streams.alloc, "}\n\nvoid model_parameters::", name, "(void)\n{\n");
    out(run.streams.header, "  void ", name, "(void);\n");
    write_pad_references();
}

void typed_declaration(const char* token) {
    require_procedure_section(msg::typed_declaration_outside_procedure);
    if (token[0] == ' ') ++token;
    split_typed(token, msg::declaration_needs_type_and_name);
    out(run.streams.header, " ", return_type, " ", head, ";\n");
    write_pad_references();
}

void void_declaration(const char* token) {
    require_procedure_section(msg::void_declaration_outside_procedure);
    out(run.streams.header, "  void ", void_name(token), "(void);\n");
    write_pad_references();
}

}  // namespace sections
