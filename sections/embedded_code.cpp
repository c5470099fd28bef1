#include "sections/embedded_code.h"

#include "base/characters.h"
#include "base/line_directives.h"
#include "base/output.h"
#include "base/report.h"
#include "base/streams.h"
#include "text/text_helpers.h"
#include "sections/pad_list.h"
#include "sections/procedure_functions.h"

#include <string>

namespace sections {
namespace {

using base::out;
using base::Translation;

// A member declaration "type name(args)" after its marker.
struct MemberDeclaration {
    std::string type, name, arguments;
};

// Takes "<marker> type name(args)" apart. The head is the text before the
// first "(", the type the head before its last blank, the name the head
// after it, the arguments the text after the last "(".
MemberDeclaration split_declaration(Translation& t, const char* line, size_t marker_length,
                                    msg::Typed<msg::line> message) {
    std::string stripped, r, d, head, rest;
    text::strip_leading_white(t, stripped, line);
    r = stripped.substr(marker_length);
    text::strip_leading_blanks(t, d, r);
    head = d;
    text::before_part(t, head, d, '(');
    MemberDeclaration member;
    member.type = r;
    text::before_last_part(t, member.type, head, ' ');
    text::after_last_part(t, rest, head, ' ');
    text::strip_leading_blanks(t, member.name, rest);
    if (member.name.empty()) base::fail(t, message, t.line());
    text::after_last_part(t, member.arguments, d, '(');
    if (d.find('(') == std::string::npos) member.arguments.clear();
    return member;
}

// "(" before the arguments when there are any.
const char* open_arguments(const MemberDeclaration& member) { return member.arguments.empty() ? "" : "("; }

// Without -relaxed, a block opener or closer off its one blank: its
// blanks are skipped and its first letter is taken by no rule. With
// -all_errors that error is reported at the word, and the line is read as
// the marker it is meant as, going on in `meant`.
Reading misplaced_marker(Translation& t, std::string_view line, base::Place place, base::Place meant) {
    size_t word = line.find_first_not_of(" \t");
    if (!t.options.all_errors) return word == 0 ? Reading{1, place, true} : Reading{word, place};
    base::MessagePlace at{base::token_place(t).offset + static_cast<long long>(word), t.line(), 1};
    t.input.unrecognised_in = place;
    base::report(t, msg::unrecognised, {std::to_string(t.line()), std::string(1, line[word])}, at);
    return {line.size(), meant};
}

}  // namespace

Reading misplaced_calcs_opener(Translation& t, std::string_view line, base::Place place) {
    if (t.options.relaxed) return {line.size(), base::Place::local_calcs};
    return misplaced_marker(t, line, place, base::Place::local_calcs);
}

Reading misplaced_calcs_closer(Translation& t, std::string_view line) {
    if (t.options.relaxed) return {line.size(), calcs_block_return(t)};
    size_t word = line.find_first_not_of(" \t");
    if (word == 0) return misplaced_marker(t, line, base::Place::local_calcs, calcs_block_return(t));
    if (base::advising(t)) {
        std::string_view closer = line.substr(word, base::word_end(line, word) - word);
        base::advise(t, msg::advise_indented_closer,
                     {base::token_place(t).offset + static_cast<long long>(word), t.line(), closer.size()}, closer);
    }
    // As the block line rule copies it: up to a NUL byte, if the input holds one.
    code_line(t, t.input.nul_delivered ? std::string_view(line.data()) : line);
    return {line.size(), base::Place::local_calcs};
}

void marker_code_line(Translation& t, const char* line, Marker marker) {
    std::string stripped;
    text::strip_leading_white(t, stripped, line);
    base::user_code_out(t.streams.alloc, t.line(), std::string_view(stripped).substr(marker_length(marker)), "\n");
}

void pad_member(Translation& t, const char* line) {
    MemberDeclaration member = split_declaration(t, line, marker_length(Marker::pad_member), msg::pad_member_needs_name);
    const std::string& type = member.type;
    const std::string& name = member.name;
    long long at = t.line();
    base::user_code_out(t.streams.header, at, "  ", type, " * ", "  pad_", name, ";\n");
    base::user_code_out(t.streams.alloc, at, "  pad_", name, " = new ", type, open_arguments(member), member.arguments,
                   ";\n");
    t.pad_list.push_back({type + "& " + name + "= *pad_" + name, name});
}

void copied_member(Translation& t, const char* line) {
    base::trace(t, "ddd\n");
    MemberDeclaration member = split_declaration(t, line, marker_length(Marker::copied_member), msg::copied_member_needs_name);
    const std::string& type = member.type;
    const std::string& name = member.name;
    base::Stream* alloc = t.streams.alloc;
    long long at = t.line();
    base::user_code_out(t.streams.header, at, "  ", type, " ", "  ", name, ";\n");
    // Each line carries the member's text, so each names the template line.
    base::user_code_out(alloc, at, "  ", type, " * tmp_", name, " = new ", type, open_arguments(member), member.arguments,
                   ";\n");
    base::user_code_out(alloc, at, "  memcpy(cbuf,(char*)(&", name, "),sizeof(", type, "));\n");
    base::user_code_out(alloc, at, "  memcpy((char*)(&", name, "),(char*)(tmp_", name, "),sizeof(", type, "));\n");
    base::user_code_out(alloc, at, "  memcpy((char*)(tmp_", name, "),buf,sizeof(", type, "));\n");
    base::user_code_out(alloc, at, "  delete tmp_", name, ";\n");
    base::user_code_out(alloc, at, "  tmp_", name, "=NULL;\n");
}

base::Place calcs_block_return(Translation& t) {
    base::Place place = base::Place::local_calcs;
    if (t.sections.data_section_open) place = base::Place::data;
    if (t.sections.parameter_section_open) place = base::Place::parameters;
    return place;
}

}  // namespace sections
