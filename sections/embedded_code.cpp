#include "sections/embedded_code.h"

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

// "(args" when there are arguments, then ";\n".
void write_construction(base::Stream* alloc, const MemberDeclaration& member) {
    out(alloc, member.type);
    if (!member.arguments.empty()) out(alloc, "(", member.arguments);
    out(alloc, ";\n");
}

}  // namespace

void marker_code_line(const char* line, int marker_length) {
    std::string t;
    text::strip_leading_white(t, line);
    out(run.streams.alloc, std::string_view(t).substr(static_cast<size_t>(marker_length)), "\n");
}

void pad_member(const char* line) {
    MemberDeclaration member = split_declaration(line, 7, msg::pad_member_needs_name);
    const std::string& type = member.type;
    const std::string& name = member.name;
    out(run.streams.header, "  ", type, " * ", "  pad_", name, ";\n");
    out(run.streams.alloc, "  pad_", name, " = new ");
    write_construction(run.streams.alloc, member);
    run.pad_list.push_back({type + "& " + name + "= *pad_" + name, name});
}

void copied_member(const char* line) {
    out(stdout, "ddd\n");
    MemberDeclaration member = split_declaration(line, 2, msg::copied_member_needs_name);
    const std::string& type = member.type;
    const std::string& name = member.name;
    base::Stream* alloc = run.streams.alloc;
    out(run.streams.header, "  ", type, " ", "  ", name, ";\n");
    out(alloc, "  ", type, " * tmp_", name, " = new ");
    write_construction(alloc, member);
    out(alloc, "  memcpy(cbuf,(char*)(&", name, "),sizeof(", type, "));\n",
        "  memcpy((char*)(&", name, "),(char*)(tmp_", name, "),sizeof(", type, "));\n",
        "  memcpy((char*)(tmp_", name, "),buf,sizeof(", type, "));\n",
        "  delete tmp_", name, ";\n",
        "  tmp_", name, "=NULL;\n");
}

int calcs_block_return(int current) {
    if (run.sections.data_section_open) current = DEFINE_DATA;
    if (run.sections.parameter_section_open) current = DEFINE_PARAMETERS;
    return current;
}

}  // namespace sections
