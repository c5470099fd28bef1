#include "sections/procedure_functions.h"

#include "base/characters.h"
#include "base/line_directives.h"
#include "base/output.h"
#include "base/report.h"
#include "text/text_helpers.h"
#include "sections/pad_list.h"
#include "sections/section_table.h"

#include <memory>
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
TypedHead split_typed(Translation& t, const char* token, msg::Typed<msg::line> message, long long line) {
    std::string_view text(token);
    size_t blank = text.find(' ');
    if (blank == std::string_view::npos) base::fail(t, message, line);
    size_t split = text.find_first_not_of(' ', blank);
    if (split == std::string_view::npos || text.find(' ', split) == std::string_view::npos)
        base::fail(t, message, line);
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
    // The fix writes the void form: "void " before the name.
    long long name_offset = place.offset + static_cast<long long>(at);
    base::advise(t, msg::advise_function_no_return_type, {name_offset, t.line(), name.size(), {{name_offset, 0, "void "}}},
                 keyword, name, typed.return_type);
}

// An indented FUNCTION line is copied as code: it opens no function. A
// line inside a block comment of the copied code is no code at all, and
// moving it to the first column would open a function that the comment
// disables.
void advise_on_code_line(Translation& t, std::string_view text) {
    std::shared_ptr<base::CodeLexer>& code = t.reporting.advised_code;
    if (!code) code = std::make_shared<base::CodeLexer>();
    bool commented = code->open();
    code->feed(text);
    code->feed("\n");
    if (commented) return;
    size_t from = text.find_first_not_of(" \t");
    if (from == std::string_view::npos || text[from] != 'F' || !t.sections.procedure_section_seen) return;
    std::string_view word = text.substr(from, base::word_end(text, from) - from);
    if (word != "FUNCTION" && word != "FUNCTION_DECLARATION") return;
    base::TokenPlace place = base::token_place(t);
    // The fix takes the blanks before the line's first word away.
    base::advise(t, msg::advise_indented_function,
                 {place.offset + static_cast<long long>(from), t.line(), word.size(), {{place.offset, from, ""}}}, word);
}

void write_pad_references(Translation& t) { sections::write_pad_references(t, t.streams.alloc); }

// The outline: the FUNCTION, its name placed where the head stands in the
// token; `offset` is that of the token, -1 for the current one. The body of
// the FUNCTION before it ends on the line above.
void note_function(Translation& t, const char* token, std::string_view return_type, std::string_view head,
                   long long line, long long offset = -1) {
    if (!t.outline.wanted) return;
    std::deque<base::OutlineFunction>& functions = t.outline.functions;
    if (!functions.empty() && functions.back().last_line == 0) functions.back().last_line = line - 1;
    base::OutlineFunction f;
    f.return_type = return_type;
    f.head = head;
    f.name = head.substr(0, head.find('('));
    f.line = line;
    size_t at = std::string_view(token).rfind(head);
    if (offset < 0) offset = base::token_place(t).offset;
    f.offset = offset + static_cast<long long>(at == std::string::npos ? 0 : at);
    t.outline.functions.push_back(std::move(f));
}

// The typed forms, their head from FUNCTION on in `text`, which stands on
// the template line `line` and on, at `offset` (-1: the current token).
void open_typed_function(Translation& t, const char* text, long long line, long long offset) {
    TypedHead typed = split_typed(t, text, msg::function_needs_type_and_name, line);
    if (offset < 0) advise_without_return_type(t, typed);
    out(t.streams.alloc, "}\n\n");
    base::user_code_out(t.streams.alloc, line, typed.return_type, " ", "model_parameters::", typed.head, "\n");
    out(t.streams.alloc, "{\n");
    base::user_code_out(t.streams.header, line, " ", typed.return_type, " ", typed.head, ";\n");
    write_pad_references(t);
    note_function(t, text, typed.return_type, typed.head, line, offset);
}

void declare_typed_function(Translation& t, const char* text, long long line, long long offset) {
    TypedHead typed = split_typed(t, text, msg::declaration_needs_type_and_name, line);
    if (offset < 0) advise_without_return_type(t, typed);
    base::user_code_out(t.streams.header, line, " ", typed.return_type, " ", typed.head, ";\n");
    write_pad_references(t);
}

// The length of the name that starts at `at`, as the rules read one:
// letters and '_', then an optional "->", then letters, digits and '_'.
size_t name_length(std::string_view text, size_t at) {
    size_t end = at;
    while (end < text.size() && base::is_word(text[end]) && !(text[end] >= '0' && text[end] <= '9')) ++end;
    if (end == at) return 0;
    if (text.substr(end, 2) == "->") end += 2;
    return base::word_end(text, end) - at;
}

// The length of "keyword", blanks and a name at the start of the line (at
// least `blanks` blanks), or 0 where the line does not start so.
size_t keyword_and_name(std::string_view line, std::string_view keyword, size_t blanks) {
    if (line.substr(0, keyword.size()) != keyword) return 0;
    size_t at = line.find_first_not_of(' ', keyword.size());
    if (at == std::string_view::npos || at - keyword.size() < blanks) return 0;
    size_t name = name_length(line, at);
    return name == 0 ? 0 : at + name;
}

// The parentheses of a head line outside its // comment: `depth` counts
// the open ones; the index of the ")" that closes the list, or npos.
size_t closing_paren(std::string_view line, int& depth) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line.substr(i, 2) == "//") break;
        if (line[i] == '(') ++depth;
        if (line[i] == ')' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

bool indented(std::string_view line) { return !line.empty() && (line[0] == ' ' || line[0] == '\t'); }

// What a code section reads in a line after its blanks and tabs when its
// line rule does not take the line: a comment, ";", a header or FUNCTION.
bool read_after_blanks(std::string_view rest) {
    if (rest.substr(0, 2) == "//" || rest.substr(0, 1) == ";" || rest.substr(0, 8) == "FUNCTION") return true;
    for (const SectionRow& row : section_rows)
        if (rest.substr(0, row.header.size()) == row.header) return true;
    return false;
}

}  // namespace

void code_line(Translation& t, std::string_view line) {
    if (base::advising(t)) advise_on_code_line(t, line);
    base::user_code_line_out(t.streams.alloc, t.line(), line);
}

Reading tab_code_line(Translation& t, std::string_view line, base::Place place) {
    size_t text = line.find_first_not_of(" \t");
    if (text == std::string_view::npos) return {line.size(), place};
    if (!t.options.relaxed || read_after_blanks(line.substr(text))) return {text, place};
    // As the line rule copies a line: up to a NUL byte, if the input holds one.
    code_line(t, t.input.nul_delivered ? std::string_view(line.data()) : line);
    return {line.size(), place};
}

Reading open_function_head(Translation& t, std::string_view line) {
    constexpr std::string_view function = "FUNCTION", declaration = "FUNCTION_DECLARATION";
    if (!t.options.relaxed) {
        // The void forms, as the rules read the line: the longer of
        // "FUNCTION name" and "FUNCTION_DECLARATION name"; FUNCTION on a tie.
        size_t void_function = keyword_and_name(line, function, 0);
        size_t void_declaration = keyword_and_name(line, declaration, 1);
        if (void_declaration > void_function)
            return {void_declaration, base::Place::procedure, false, sections::void_declaration};
        return {void_function, base::Place::procedure, false, sections::void_function};
    }
    base::FunctionHead& head = t.function_head;
    // "FUNCTION_DECLARATION type name(" declares; "FUNCTION_DECLARATION
    // name(" is a FUNCTION with the name _DECLARATION, as on one line.
    head.declaration = keyword_and_name(line, declaration, 1) > 0 &&
                       line.find('(') > line.find_first_not_of(' ', keyword_and_name(line, declaration, 1));
    require_procedure_section(t, head.declaration ? msg::typed_declaration_outside_procedure
                                                  : msg::function_outside_procedure);
    head.text.assign(line);
    head.depth = 0;
    closing_paren(line, head.depth);
    head.line = t.line();
    head.offset = base::token_place(t).offset;
    return {line.size(), base::Place::function_head};
}

Reading function_head_line(Translation& t, std::string_view line) {
    base::FunctionHead& head = t.function_head;
    if (!indented(line)) {
        // The line is read again as a FUNCTION body's.
        end_function_head(t);
        return {0, base::Place::procedure};
    }
    size_t close = closing_paren(line, head.depth);
    if (close == std::string_view::npos) {
        head.text.append(line);
        return {line.size(), base::Place::function_head};
    }
    head.text.append(line.substr(0, close + 1));
    base::FunctionHead read = std::move(head);
    head = base::FunctionHead{};
    if (read.declaration) declare_typed_function(t, read.text.c_str(), read.line, read.offset);
    else open_typed_function(t, read.text.c_str(), read.line, read.offset);
    return {close + 1, base::Place::procedure};
}

void function_head_line_end(Translation& t) {
    ++t.input.line_counter;
    t.function_head.text.push_back('\n');
}

void end_function_head(Translation& t) {
    base::FunctionHead& head = t.function_head;
    if (head.depth == 0) return;
    head.depth = 0;
    base::MessagePlace at{head.offset, head.line, head.text.find('\n')};
    base::report(t, msg::function_head_unclosed, {std::to_string(head.line)}, at);
    if (!t.options.all_errors) throw base::Stop{1};
}

Reading random_effect_line(Translation& t, std::string_view line, base::Place place) {
    bool& reported = t.reporting.random_effect_reported;
    if (t.options.all_errors && reported) return {line.size(), place};
    reported = true;
    return {1, place, true};
}

void typed_function(Translation& t, const char* token) {
    require_procedure_section(t, msg::function_outside_procedure);
    open_typed_function(t, token, t.line(), -1);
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
    note_function(t, token, "void", name, line);
}

void typed_declaration(Translation& t, const char* token) {
    require_procedure_section(t, msg::typed_declaration_outside_procedure);
    if (token[0] == ' ') ++token;
    declare_typed_function(t, token, t.line(), -1);
}

void void_declaration(Translation& t, const char* token) {
    require_procedure_section(t, msg::void_declaration_outside_procedure);
    base::user_out(t.streams.header, t.line(), "  void ", void_name(t, token), "(void);\n");
    write_pad_references(t);
}

}  // namespace sections
