#include "sections/procedure_functions.h"

#include "base/line_directives.h"
#include "base/output.h"
#include "base/report.h"
#include "text/text_helpers.h"
#include "sections/pad_list.h"

#include <string>

namespace sections {
namespace {

using base::out;
using base::Translation;

void require_procedure_section(Translation& t, msg::Typed<> message) {
    if (!t.sections.procedure_section_seen) base::refuse(t, message);
}

// A typed FUNCTION line taken apart: "type name(args)" gives the return
// type and the head (name and argument list), as views into the token.
struct TypedHead {
    std::string_view return_type, head;
};

// Splits "FUNCTION type name(args)" at its blanks into the return type and
// the head. A line with no blank where it splits has no return type or no
// name: refused with the message. That is decided on the whole token,
// before the text helpers, which stop the run on an overlong one.
TypedHead split_typed(Translation& t, const char* token, msg::Typed<msg::line> message) {
    std::string_view text(token);
    size_t blank = text.find(' ');
    if (blank == std::string_view::npos) base::fail(t, message, t.line());
    size_t split = text.find_first_not_of(' ', blank);
    if (split == std::string_view::npos || text.find(' ', split) == std::string_view::npos)
        base::fail(t, message, t.line());
    std::string_view from_blank = text::views::from_part(t, {}, text, ' ');
    std::string_view split_text = text::views::strip_leading_blanks(t, from_blank);
    TypedHead typed;
    typed.return_type = text::views::before_part(t, {}, split_text, ' ');
    from_blank = text::views::from_part(t, from_blank, split_text, ' ');
    typed.head = text::views::strip_leading_blanks(t, from_blank);
    return typed;
}

// The name of a void form: the text after the token's last blank.
std::string_view void_name(Translation& t, const char* token) { return text::views::after_last_part(t, token, ' '); }

// A typed FUNCTION line with no return type, "FUNCTION name(int i)": the
// rule splits it at its first blank, so the return type holds the '('.
// The output is written as for any typed line, and will not compile. The
// line is named by its first word as written: FUNCTION_DECLARATION lines
// of this shape are taken by the FUNCTION rule too.
void advise_without_return_type(Translation& t, const TypedHead& typed) {
    size_t paren = typed.return_type.find('(');
    if (!base::advising(t) || paren == std::string::npos) return;
    std::string name(typed.return_type.substr(0, paren));
    base::TokenPlace place = base::token_place(t);
    std::string_view text = place.text;
    size_t keyword_from = text.find_first_not_of(' ');
    if (keyword_from == std::string_view::npos) return;
    size_t keyword_end = base::word_end(text, keyword_from);
    std::string keyword(text.substr(keyword_from, keyword_end - keyword_from));
    size_t at = text.find(name, keyword_end);
    if (at == std::string_view::npos) at = keyword_from;
    base::advise(t, msg::advise_function_no_return_type,
                 {place.offset + static_cast<long long>(at), t.line(), name.size()}, keyword, name, typed.return_type);
}

// An indented FUNCTION line is copied as code: it opens no function.
void advise_on_code_line(Translation& t, std::string_view text) {
    size_t from = text.find_first_not_of(" \t");
    if (from == std::string_view::npos || text[from] != 'F' || !t.sections.procedure_section_seen) return;
    std::string_view word = text.substr(from, base::word_end(text, from) - from);
    if (word != "FUNCTION" && word != "FUNCTION_DECLARATION") return;
    base::TokenPlace place = base::token_place(t);
    base::advise(t, msg::advise_indented_function, {place.offset + static_cast<long long>(from), t.line(), word.size()},
                 word);
}

void write_pad_references(Translation& t) { sections::write_pad_references(t, t.streams.alloc); }

// The outline: the FUNCTION, its name placed where the head stands in the token.
void note_function(Translation& t, const char* token, std::string_view return_type, std::string_view head) {
    if (!t.outline.wanted) return;
    base::OutlineFunction f;
    f.return_type = return_type;
    f.head = head;
    f.name = head.substr(0, head.find('('));
    f.line = t.line();
    size_t at = std::string_view(token).rfind(head);
    f.offset = base::token_place(t).offset + static_cast<long long>(at == std::string::npos ? 0 : at);
    t.outline.functions.push_back(std::move(f));
}

}  // namespace

void code_line(Translation& t, std::string_view line) {
    if (base::advising(t)) advise_on_code_line(t, line);
    base::user_code_line_out(t.streams.alloc, t.line(), line);
}

void typed_function(Translation& t, const char* token) {
    require_procedure_section(t, msg::function_outside_procedure);
    TypedHead typed = split_typed(t, token, msg::function_needs_type_and_name);
    advise_without_return_type(t, typed);
    long long line = t.line();
    out(t.streams.alloc, "}\n\n");
    base::user_code_out(t.streams.alloc, line, typed.return_type, " ", "model_parameters::", typed.head, "\n");
    out(t.streams.alloc, "{\n");
    base::user_code_out(t.streams.header, line, " ", typed.return_type, " ", typed.head, ";\n");
    write_pad_references(t);
    note_function(t, token, typed.return_type, typed.head);
}

void void_function(Translation& t, const char* token) {
    require_procedure_section(t, msg::function_outside_procedure);
    std::string_view name = void_name(t, token);
    if (name.empty()) base::fail(t, msg::function_needs_name, t.line());
    long long line = t.line();
    out(t.streams.alloc, "}\n\n");
    base::user_out(t.streams.alloc, line, "void model_parameters::", name, "(void)\n");
    out(t.streams.alloc, "{\n");
    base::user_out(t.streams.header, line, "  void ", name, "(void);\n");
    write_pad_references(t);
    note_function(t, token, "void", name);
}

void typed_declaration(Translation& t, const char* token) {
    require_procedure_section(t, msg::typed_declaration_outside_procedure);
    if (token[0] == ' ') ++token;
    TypedHead typed = split_typed(t, token, msg::declaration_needs_type_and_name);
    advise_without_return_type(t, typed);
    base::user_code_out(t.streams.header, t.line(), " ", typed.return_type, " ", typed.head, ";\n");
    write_pad_references(t);
}

void void_declaration(Translation& t, const char* token) {
    require_procedure_section(t, msg::void_declaration_outside_procedure);
    base::user_out(t.streams.header, t.line(), "  void ", void_name(t, token), "(void);\n");
    write_pad_references(t);
}

}  // namespace sections
