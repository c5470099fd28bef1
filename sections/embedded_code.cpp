#include "sections/embedded_code.h"

#include "base/line_directives.h"
#include "base/output.h"
#include "base/report.h"
#include "base/run_state.h"
#include "scanner/start_conditions.h"
#include "scanner/text_helpers.h"
#include "sections/pad_list.h"

#include <string>

namespace sections {
namespace {

using base::out;
using base::run;

// A member declaration "type name(args)" after its marker.
struct MemberDeclaration {
    std::string type, name, arguments;
};

// Takes "<marker> type name(args)" apart. The head is the text before the
// first "(", the type the head before its last blank, the name the head
// after it, the arguments the text after the last "(".
MemberDeclaration split_declaration(const char* line, size_t marker_length, msg::Message message) {
    std::string t, r, d, head, rest;
    text::strip_leading_white(t, line);
    r = t.substr(marker_length);
    text::strip_leading_blanks(d, r);
    head = d;
    text::before_part(head, d, '(');
    MemberDeclaration member;
    member.type = r;
    text::before_last_part(member.type, head, ' ');
    text::after_last_part(rest, head, ' ');
    text::strip_leading_blanks(member.name, rest);
    if (member.name.empty()) base::fail(message, run.line_counter);
    text::after_last_part(member.arguments, d, '(');
    if (d.find('(') == std::string::npos) member.arguments.clear();
    return member;
}

// "(" before the arguments when there are any.
const char* open_arguments(const MemberDeclaration& member) { return member.arguments.empty() ? "" : "("; }

}  // namespace

void marker_code_line(const char* line, int marker_length) {
    std::string t;
    text::strip_leading_white(t, line);
    base::user_code_out(run.streams.alloc, run.line_counter, std::string_view(t).substr(static_cast<size_t>(marker_length)),
                   "\n");
}

void pad_member(const char* line) {
    MemberDeclaration member = split_declaration(line, 7, msg::pad_member_needs_name);
    const std::string& type = member.type;
    const std::string& name = member.name;
    long long at = run.line_counter;
    base::user_code_out(run.streams.header, at, "  ", type, " * ", "  pad_", name, ";\n");
    base::user_code_out(run.streams.alloc, at, "  pad_", name, " = new ", type, open_arguments(member), member.arguments,
                   ";\n");
    run.pad_list.push_back({type + "& " + name + "= *pad_" + name, name});
}

void copied_member(const char* line) {
    out(stdout, "ddd\n");
    MemberDeclaration member = split_declaration(line, 2, msg::copied_member_needs_name);
    const std::string& type = member.type;
    const std::string& name = member.name;
    base::Stream* alloc = run.streams.alloc;
    long long at = run.line_counter;
    base::user_code_out(run.streams.header, at, "  ", type, " ", "  ", name, ";\n");
    // Each line carries the member's text, so each names the template line.
    base::user_code_out(alloc, at, "  ", type, " * tmp_", name, " = new ", type, open_arguments(member), member.arguments,
                   ";\n");
    base::user_code_out(alloc, at, "  memcpy(cbuf,(char*)(&", name, "),sizeof(", type, "));\n");
    base::user_code_out(alloc, at, "  memcpy((char*)(&", name, "),(char*)(tmp_", name, "),sizeof(", type, "));\n");
    base::user_code_out(alloc, at, "  memcpy((char*)(tmp_", name, "),buf,sizeof(", type, "));\n");
    base::user_code_out(alloc, at, "  delete tmp_", name, ";\n");
    base::user_code_out(alloc, at, "  tmp_", name, "=NULL;\n");
}

int calcs_block_return(int current) {
    if (run.sections.data_section_open) current = DEFINE_DATA;
    if (run.sections.parameter_section_open) current = DEFINE_PARAMETERS;
    return current;
}

}  // namespace sections
