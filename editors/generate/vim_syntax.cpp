// The Vim syntax file of templates (filetype tpl). As in the TextMate
// grammar, each section is a region from its header to the next header or
// FUNCTION line, and the keywords of a declaration section are contained
// in its region only. Indented code lines are regions with keepend over
// the C++ syntax, so that a line in the first column ends whatever the
// C++ syntax has left open.
#include "editors/generate/generators.h"
#include "editors/generate/language.h"

#include <iterator>

namespace editors {
namespace {

using sections::Marker;
using sections::Section;

// The words as one Vim alternation group, longest first.
std::string group(const std::vector<std::string_view>& words) {
    // Vim takes the first branch that matches, so a word that begins another has to stand after
    // it. The double quote is escaped along with the pattern characters because callers put the
    // result between double quotes.
    std::string out;
    for (std::string_view word : longest_first(words)) {
        if (!out.empty()) out += "\\|";
        for (char c : word) {
            if (std::string_view("\\.*[]~^$\"").find(c) != std::string_view::npos) out += '\\';
            out += c;
        }
    }
    return "\\%(" + out + "\\)";
}

// The translator's name, and a value of INITIALIZATION_SECTION.
const std::string name_pattern = "[a-z_A-Z]\\+\\%(->\\)\\=[a-z_A-Z0-9]*";
const std::string value_pattern = "[a-z_A-Z0-9+*.-]\\+";

std::string function_words() { return group(marker_words({Marker::typed_declaration, Marker::typed_function})); }

// What ends a section or a function body: the next header, or a FUNCTION
// line where one opens a function.
std::string section_end(sections::FunctionLines function = sections::FunctionLines::after_procedure) {
    // The closing \@= makes the group before it zero-width, so the header stays in the text for
    // the next region's start to match. Where FUNCTION lines are refused they are left out, and
    // the region runs on over them.
    if (function == sections::FunctionLines::refused) return "\\%(\\<" + group(headers()) + "\\>\\)\\@=";
    return "\\%(\\<" + group(headers()) + "\\>\\|^" + function_words() + "\\)\\@=";
}

std::string keyword_lines(const std::string& group_name, const std::vector<DeclarationKeyword>& rows) {
    std::string out;
    std::string line;
    for (const DeclarationKeyword& row : rows) {
        // The length is tested before a keyword is added, so a line can pass 60 by one keyword: at
        // 58 a keyword of 10 letters still goes on, giving 69, and the next row starts a new
        // command. Commands for the same group add up.
        if (line.size() > 60) {
            out += "syntax keyword " + group_name + " contained" + line + " nextgroup=tplDeclName skipwhite\n";
            line.clear();
        }
        line += " ";
        line += row.keyword;
    }
    if (!line.empty()) out += "syntax keyword " + group_name + " contained" + line + " nextgroup=tplDeclName skipwhite\n";
    return out;
}

std::string marker_group(Section section) {
    std::vector<std::string_view> words;
    for (const sections::MarkerRow& row : sections::marker_rows)
        if (row.placement == sections::Placement::line_start && sections::read_in(row, section))
            words.push_back(row.marker);
    return group(words);
}

std::string region_name(Section section) {
    // The section tests build the same name, such as tplSection_DATA_SECTION, for their Vim
    // checks.
    std::string name = "tplSection_";
    for (char c : header_of(section)) name += c;
    return name;
}

std::string lines_of(Section section) {
    // The order of names within a list has no effect. Of items that start at the same position Vim
    // prefers a keyword, then the item defined last, so priority is set by the order of the
    // commands in vim_syntax().
    switch (body_of(section)) {
        case Body::data_declarations: return "tplComment,tplMarkerData,tplCalcs,tplDataKeyword,tplError";
        case Body::parameter_declarations: return "tplComment,tplMarkerParameter,tplCalcs,tplParameterKeyword,tplError";
        case Body::code_blank_or_tab: return "tplComment,tplCode,tplUnindented";
        case Body::code_blank: return "tplComment,tplCodeBlank,tplTabIndented,tplUnindented";
        case Body::initial_values: return "tplComment,tplInitName,tplError";
        case Body::runtime_settings: return "tplComment,tplSetting,tplError";
    }
    return {};
}

// Where a FUNCTION line is refused, it is an error and the section goes on.
std::string contains_of(Section section) {
    if (sections::section_row(section).function == sections::FunctionLines::refused)
        return "tplRefusedFunction," + lines_of(section);
    return lines_of(section);
}

}  // namespace

std::string vim_syntax() {
    const std::string end = section_end();
    std::string out;
    // The included C++ syntax sets b:current_syntax, so it is cleared after the include and set to
    // tpl at the very end.
    out += "\" Vim syntax file\n"
           "\" Language: model templates of tplc (*.tpl)\n"
           "\" Made by tplc_editor_files from the translator's tables.\n"
           "if exists(\"b:current_syntax\")\n  finish\nendif\n\n"
           "\" The C++ of code lines, FUNCTION heads and embedded code.\n"
           "syntax include @cpp syntax/cpp.vim\nunlet! b:current_syntax\n\n"
           "syntax case match\n\n";

    out += "\" Comments: // to the end of the line.\n"
           "syntax match tplComment \"//.*$\"\n\n";

    // tplUnindented and tplError are defined after tplComment and would win over it at the same
    // position, so their patterns refuse to start at "//". They refuse headers too, since a match
    // lying over a header would hide the end of the region.
    out += "\" Code lines: C++, from an indented line to the next line that starts in\n"
           "\" the first column. In some sections only a blank indents.\n"
           "syntax region tplCode contained start=\"^[ \\t]\" end=\"^\\S\\@=\" contains=@cpp keepend\n"
           "syntax region tplCodeBlank contained start=\"^ \" end=\"^\\S\\@=\" contains=@cpp keepend\n"
           "syntax match tplTabIndented contained \"^\\t.*$\"\n"
           "syntax match tplUnindented contained \"^\\%(//\\|" + end + "\\)\\@![^ \\t;].*$\"\n"
           "syntax match tplError contained \"\\%(//\\|\\<" + group(headers()) + "\\>\\)\\@![^ \\t;]\\+\"\n\n";

    out += "\" Declarations: a keyword, then the name and its bounds list.\n";
    out += keyword_lines("tplDataKeyword", data_keywords());
    out += keyword_lines("tplParameterKeyword", parameter_keywords());
    // tplDeclName and tplBounds are in no contains list and are reached through nextgroup: in
    // "init_int n(1,3)" the keyword leads to n, and n to (1,3). There is no skipwhite after the
    // name, so the list must follow it directly.
    out += "syntax match tplDeclName contained \"" + name_pattern + "\" nextgroup=tplBounds\n"
           "syntax match tplBounds contained \"([^() \\t]*)\" contains=tplNumber,tplBoundName\n"
           "syntax match tplBoundName contained \"" + name_pattern + "\"\n"
           "syntax match tplNumber contained \"\\<[0-9]\\+\\%(\\.[0-9]*\\)\\=\\%([eE][-+]\\=[0-9]\\+\\)\\=\\>\"\n\n";

    // tplCalcs has two end patterns, so a block with no closer still stops at the next header or
    // FUNCTION line. tplCalcsCode ends before a line with at most one blank or tab in front of its
    // text: one blank and a closer end it, while two blanks or an empty line do not, as \S then
    // finds nothing to match.
    out += "\" Embedded code: a marker first on its line, then C++; calculation blocks.\n"
           "syntax match tplMarkerData contained \"^[ \\t]*" + marker_group(Section::data) +
           "\" nextgroup=tplMarkerCode\n"
           "syntax match tplMarkerParameter contained \"^[ \\t]*" + marker_group(Section::parameter) +
           "\" nextgroup=tplMarkerCode\n"
           "syntax match tplMarkerCode contained \".*$\" contains=@cpp\n"
           "syntax region tplCalcs contained matchgroup=tplMarker start=\"^[ \\t]" + group(block_openers()) +
           "\\>\" end=\"^[ \\t]" + group(block_closers()) + "\\>\" end=\"" + end +
           "\" contains=tplComment,tplCalcsCode,tplError\n"
           "syntax region tplCalcsCode contained start=\"^[ \\t][ \\t]\" end=\"^\\%([ \\t]\\=\\S\\)\\@=\" "
           "contains=@cpp keepend\n\n";

    std::vector<std::string_view> settings(std::begin(sections::runtime_settings), std::end(sections::runtime_settings));
    // The \ze ends the match early but still requires what follows: in "a 0.5" tplInitName is just
    // a, and a name without a value stays a tplError. In tplSetting it leaves the blank that
    // tplSettingList has to start with.
    out += "\" INITIALIZATION_SECTION entries and RUNTIME_SECTION settings.\n"
           "syntax match tplInitName contained \"" + name_pattern + "\\ze[ ]\\+" + value_pattern +
           "\" nextgroup=tplInitValue skipwhite\n"
           "syntax match tplInitValue contained \"" + value_pattern + "\"\n"
           "syntax match tplSetting contained \"^[ ]*" + group(settings) + "\\ze \" nextgroup=tplSettingList\n"
           "syntax match tplSettingList contained \" .*$\" contains=tplNumber\n\n";

    out += "\" Sections: from the header to the next header or FUNCTION line.\n";
    for (const sections::SectionRow& row : sections::section_rows)
        out += "syntax region " + region_name(row.id) + " matchgroup=tplSection start=\"\\<" + group({row.header}) +
               "\\>\" end=\"" + section_end(row.function) + "\" contains=" + contains_of(row.id) + "\n";

    // The local name hides the function even in its own initializer, so the call has to be
    // qualified.
    const std::string function_words = editors::function_words();
    // Defined after tplError, which also matches at the word FUNCTION, so that this item wins
    // there and marks the whole line.
    out += "syntax match tplRefusedFunction contained \"^" + function_words + "\\>.*$\"\n";
    // The region's start has already taken the keyword, so the head finds its place by looking
    // back at it with \@<=. In "FUNCTION dvariable g(double x)" dvariable is the type, because
    // blanks, a name and a parenthesis follow, and g is the name, because the parenthesis follows
    // directly. In "FUNCTION calc" the end of the line makes calc the name.
    out += "\n\" FUNCTION lines: the return type, the name and the arguments; then the body.\n"
           "syntax region tplFunction matchgroup=tplFunctionKeyword start=\"^" + function_words + "\" end=\"" + end +
           "\" contains=tplFunctionHead,tplComment,tplCode,tplUnindented\n"
           "syntax match tplFunctionHead contained \"\\%(^" + function_words + "\\)\\@<=[ ]*\\%(" + name_pattern +
           "[ ]*" + name_pattern + "(.*)\\|" + name_pattern + "\\)\" contains=tplFunctionName,tplFunctionType,tplFunctionArgs\n"
           "syntax match tplFunctionName contained \"" + name_pattern + "\\ze\\%((\\|\\s*\\%(//.*\\)\\=$\\)\"\n"
           "syntax match tplFunctionType contained \"\\%(^" + function_words + "[ ]*\\)\\@<=" + name_pattern +
           "\\ze[ ]\\+" + name_pattern + "(\"\n"
           "syntax match tplFunctionArgs contained \"(.*)\" contains=@cpp\n\n";

    // What a line means depends on a header that may stand far above it, so Vim has to parse from
    // the start of the file. The default links give way to highlighting the user has already set.
    out += "syntax sync fromstart\n\n"
           "highlight default link tplComment Comment\n"
           "highlight default link tplSection Statement\n"
           "highlight default link tplDataKeyword Type\n"
           "highlight default link tplParameterKeyword Type\n"
           "highlight default link tplDeclName Identifier\n"
           "highlight default link tplNumber Number\n"
           "highlight default link tplMarkerData PreProc\n"
           "highlight default link tplMarkerParameter PreProc\n"
           "highlight default link tplMarker PreProc\n"
           "highlight default link tplFunctionKeyword Statement\n"
           "highlight default link tplFunctionType Type\n"
           "highlight default link tplFunctionName Function\n"
           "highlight default link tplInitName Identifier\n"
           "highlight default link tplInitValue Number\n"
           "highlight default link tplSetting Keyword\n"
           "highlight default link tplError Error\n"
           "highlight default link tplUnindented Error\n"
           "highlight default link tplTabIndented Error\n"
           "highlight default link tplRefusedFunction Error\n\n"
           "let b:current_syntax = \"tpl\"\n";
    return out;
}

}  // namespace editors
