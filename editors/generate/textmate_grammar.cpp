// The TextMate grammar of templates (scope source.tpl). Each section is a
// begin/end region from its header to the next header or FUNCTION line,
// so that the keywords of a declaration section are known only inside it;
// in a section where a FUNCTION line is refused, it is an error and the
// section goes on.
// C++ lines are begin/while regions: a line that is not indented ends
// them whatever the C++ grammar has left open, as it ends the copied code
// in the translator.
#include "editors/generate/generators.h"
#include "editors/generate/json.h"
#include "editors/generate/language.h"

#include <cctype>
#include <iterator>

namespace editors {
namespace {

using sections::Marker;
using sections::Section;

// The translator's name: letters and underscores, optionally "->", then
// letters, digits and underscores.
const std::string name_pattern = "[a-z_A-Z]+(?:->)?[a-z_A-Z0-9]*";
// A value: letters, digits, underscores, + - * and the dot.
const std::string value_pattern = "[a-z_A-Z0-9+\\-*.]+";

std::vector<std::string_view> keywords_of(const std::vector<DeclarationKeyword>& rows) {
    std::vector<std::string_view> words;
    for (const DeclarationKeyword& row : rows) words.push_back(row.keyword);
    return words;
}

// A name with a leading # refers to an entry of this grammar's own repository, and one without it,
// such as source.cpp, to another grammar by its scope name.
Json include(const std::string& what) { return Json::object({{"include", what}}); }

Json scope(const std::string& name) { return Json::object({{"name", name}}); }

std::string function_words() {
    return alternation(marker_words({Marker::typed_declaration, Marker::typed_function}));
}

// What ends a section or a function body: the next header anywhere, or a
// FUNCTION line where one opens a function.
std::string section_end(sections::FunctionLines function = sections::FunctionLines::after_procedure) {
    // All of it is a lookahead, so the end match takes no text: the header that ends one region is
    // still there for the top-level patterns to match as the begin of the next. The word
    // boundaries keep a header from being found inside a longer identifier, since an underscore
    // counts as a word character.
    std::string end = "(?=\\b(?:" + alternation(headers()) + ")\\b";
    if (function == sections::FunctionLines::after_procedure) end += "|^(?:" + function_words() + ")";
    return end + ")";
}

// A run of C++ lines that start with one of the indent characters (at
// least `depth` of them), with empty lines between them.
Json cpp_lines(const std::string& indent, int depth) {
    // With indent " \t" and depth 2, lead becomes [ \t][ \t]. Both begin and while just look
    // ahead, so the C++ grammar gets the line with its indent. Without the $ branch of while an
    // empty line would end the block.
    std::string lead;
    for (int i = 0; i < depth; ++i) lead += "[" + indent + "]";
    return Json::object({{"name", "meta.embedded.block.cpp"},
                         {"contentName", "source.cpp"},
                         {"begin", "^(?=" + lead + ")"},
                         {"while", "^(?=" + lead + "|$)"},
                         {"patterns", Json::array({include("source.cpp")})}});
}

Json section_rule(const sections::SectionRow& row) {
    // Where two patterns match at the same position the earlier one in the list wins, so the order
    // below matters. The catch-all errors come last: #unknown-word, for one, also matches "//" and
    // has to stay behind #comment.
    Json patterns = Json::array({});
    // Comes first, or #unknown-word or #unindented-line would win at the same column.
    if (row.function == sections::FunctionLines::refused) patterns.push(include("#refused-function-line"));
    switch (body_of(row.id)) {
        case Body::data_declarations:
            patterns.push(include("#markers-data"));
            patterns.push(include("#calculation-block"));
            patterns.push(include("#data-declaration"));
            patterns.push(include("#comment"));
            patterns.push(include("#unknown-word"));
            break;
        case Body::parameter_declarations:
            patterns.push(include("#markers-parameter"));
            patterns.push(include("#calculation-block"));
            patterns.push(include("#parameter-declaration"));
            patterns.push(include("#comment"));
            patterns.push(include("#unknown-word"));
            break;
        case Body::code_blank_or_tab:
            patterns.push(include("#code-lines"));
            patterns.push(include("#comment"));
            patterns.push(include("#unindented-line"));
            break;
        case Body::code_blank:
            patterns.push(include("#code-lines-blank"));
            patterns.push(include("#comment"));
            // Just a blank indents code here, and #unindented-line excludes a leading tab, so a
            // tab line needs a rule of its own.
            patterns.push(include("#tab-indented-line"));
            patterns.push(include("#unindented-line"));
            break;
        case Body::initial_values:
            patterns.push(include("#initial-value"));
            patterns.push(include("#comment"));
            patterns.push(include("#unknown-word"));
            break;
        case Body::runtime_settings:
            patterns.push(include("#runtime-setting"));
            patterns.push(include("#comment"));
            patterns.push(include("#unknown-word"));
            break;
    }
    // The region's name: the header in lower case, with hyphens.
    std::string id;
    // DATA_SECTION gives data-section, and the region is then meta.section.data-section.tpl. The
    // cast is needed because tolower is undefined for a negative char.
    for (char c : row.header) id += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return Json::object({{"name", "meta.section." + id + ".tpl"},
                         {"begin", "\\b(" + alternation({row.header}) + ")\\b"},
                         {"beginCaptures", Json::object({{"1", scope("keyword.control.section.tpl")}})},
                         {"end", section_end(row.function)},
                         {"patterns", patterns}});
}

// In "init_int n(1,3)" group 1 is init_int, group 2 is n and group 3 is (1,3), which #bounds then
// splits up. Name and list are optional, so a keyword standing alone is still coloured. The list
// must follow the name directly and hold no blank or inner parenthesis; otherwise group 3 stays
// empty and the text is left to the section's other patterns.
Json declaration(const std::vector<DeclarationKeyword>& rows, const std::string& kind) {
    return Json::object(
        {{"match", "\\b(" + alternation(keywords_of(rows)) + ")\\b(?:[ \\t]+(" + name_pattern + ")(\\([^()\\s]*\\))?)?"},
         {"captures", Json::object({{"1", scope("storage.type." + kind + ".tpl")},
                                    {"2", scope("variable.other.declaration.tpl")},
                                    {"3", Json::object({{"name", "meta.bounds.tpl"},
                                                        {"patterns", Json::array({include("#bounds")})}})}})}});
}

// The marker lines of a declaration section: the marker, then C++.
Json marker_lines(Section section) {
    std::vector<std::string_view> words;
    for (const sections::MarkerRow& row : sections::marker_rows)
        if (row.placement == sections::Placement::line_start && sections::read_in(row, section))
            words.push_back(row.marker);
    // No word boundary follows the marker, so C++ may begin right after it. A match rule stays
    // within one line, so C++ left open here does not run on into the next.
    return Json::object(
        {{"match", "^[ \\t]*(" + alternation(words) + ")(.*)$"},
         {"captures", Json::object({{"1", scope("keyword.control.marker.tpl")},
                                    {"2", Json::object({{"name", "meta.embedded.line.cpp"},
                                                        {"patterns", Json::array({include("source.cpp")})}})}})}});
}

Json function_rule() {
    // "FUNCTION dvariable g(double x)" takes the first branch: group 2 is dvariable, 3 is g and 4
    // is (double x). "FUNCTION calc" has no parenthesis, so that branch fails and group 5 holds
    // the name. The whole tail is optional, so a bare keyword still opens a body.
    const std::string words = function_words();
    return Json::object(
        {{"name", "meta.function.tpl"},
         {"begin", "^(" + words + ")(?:[ ]*(" + name_pattern + ")[ ]*(" + name_pattern + ")(\\(.*\\))|[ ]*(" +
                       name_pattern + "))?"},
         {"beginCaptures",
          Json::object({{"1", scope("keyword.other.function.tpl")},
                        {"2", scope("entity.name.type.tpl")},
                        {"3", scope("entity.name.function.tpl")},
                        {"4", Json::object({{"name", "meta.function.parameters.tpl"},
                                            {"patterns", Json::array({include("source.cpp")})}})},
                        {"5", scope("entity.name.function.tpl")}})},
         {"end", section_end()},
         {"patterns", Json::array({include("#code-lines"), include("#comment"), include("#unindented-line")})}});
}

}  // namespace

std::string textmate_grammar() {
    Json patterns = Json::array({include("#comment")});
    for (const sections::SectionRow& row : sections::section_rows) patterns.push(section_rule(row));
    // A section that refuses FUNCTION lines does not end at one, so its FUNCTION lines do not get
    // as far as this rule.
    patterns.push(include("#function"));

    std::vector<std::string_view> settings(std::begin(sections::runtime_settings), std::end(sections::runtime_settings));
    // The names added here have to match the # names of the includes letter for letter, or the
    // include finds no rule.
    Json repository = Json::object({});
    repository.add("comment", Json::object({{"name", "comment.line.double-slash.tpl"},
                                            {"match", "(//).*$"},
                                            {"captures", Json::object({{"1", scope("punctuation.definition.comment.tpl")}})}}));
    repository.add("code-lines", cpp_lines(" \\t", 1));
    repository.add("code-lines-blank", cpp_lines(" ", 1));
    // A region's end pattern wins over its inner patterns at the same position, so a header in the
    // first column ends the section and is not marked here.
    repository.add("unindented-line", Json::object({{"name", "invalid.illegal.unindented.tpl"},
                                                    {"match", "^(?!//)[^ \\t\\n;].*$"}}));
    repository.add("tab-indented-line", Json::object({{"name", "invalid.illegal.tab-indented.tpl"},
                                                      {"match", "^\\t.*$"}}));
    repository.add("refused-function-line", Json::object({{"name", "invalid.illegal.function.tpl"},
                                                          {"match", "^(?:" + function_words() + ")\\b.*$"}}));
    repository.add("unknown-word", Json::object({{"name", "invalid.illegal.unknown.tpl"}, {"match", "[^\\s;]+"}}));
    repository.add("data-declaration", declaration(data_keywords(), "data"));
    repository.add("parameter-declaration", declaration(parameter_keywords(), "parameter"));
    repository.add("markers-data", marker_lines(Section::data));
    repository.add("markers-parameter", marker_lines(Section::parameter));
    // Opener and closer stand behind exactly one blank or tab and the C++ between them behind at
    // least two, so a closer is not swallowed as code. The section_end() branch stops an unclosed
    // block at the next header or FUNCTION line; it takes no text and leaves that line to the
    // outer rules.
    repository.add(
        "calculation-block",
        Json::object({{"name", "meta.block.calculations.tpl"},
                      {"begin", "^[ \\t](" + alternation(block_openers()) + ")\\b"},
                      {"beginCaptures", Json::object({{"1", scope("keyword.control.block.tpl")}})},
                      {"end", "^[ \\t](" + alternation(block_closers()) + ")\\b|" + section_end()},
                      {"endCaptures", Json::object({{"1", scope("keyword.control.block.tpl")}})},
                      {"patterns", Json::array({cpp_lines(" \\t", 2), include("#comment"), include("#unknown-word")})}}));
    // Shared by declaration bounds and runtime setting lists. In (1,n-2) the minus is an operator,
    // while in 1.5e-3 it belongs to the number.
    repository.add(
        "bounds",
        Json::object({{"patterns",
                       Json::array({Json::object({{"match", "[()]"}, {"name", "punctuation.section.parens.tpl"}}),
                                    Json::object({{"match", ","}, {"name", "punctuation.separator.comma.tpl"}}),
                                    Json::object({{"match", "\\b[0-9]+(?:\\.[0-9]*)?(?:[eE][-+]?[0-9]+)?\\b"},
                                                  {"name", "constant.numeric.tpl"}}),
                                    Json::object({{"match", name_pattern}, {"name", "variable.other.tpl"}}),
                                    Json::object({{"match", "[-+*/]"}, {"name", "keyword.operator.tpl"}})})}}));
    // "a 0.5" gives the name a and the value 0.5. A name with no value after it does not match and
    // falls to #unknown-word.
    repository.add("initial-value",
                   Json::object({{"match", "(" + name_pattern + ")[ ]+(" + value_pattern + ")"},
                                 {"captures", Json::object({{"1", scope("variable.other.tpl")},
                                                            {"2", scope("constant.numeric.tpl")}})}}));
    // The blank that group 2 must start with also marks the end of the setting word.
    repository.add(
        "runtime-setting",
        Json::object({{"match", "^[ ]*(" + alternation(settings) + ")([ ].*)$"},
                      {"captures",
                       Json::object({{"1", scope("keyword.other.setting.tpl")},
                                     {"2", Json::object({{"name", "meta.setting.list.tpl"},
                                                         {"patterns", Json::array({include("#bounds")})}})}})}}));
    repository.add("function", function_rule());

    // The samples written by the section tests ask for this grammar by its scopeName, so the two
    // have to change together.
    return Json::object({{"name", "Model template"},
                         {"scopeName", "source.tpl"},
                         {"fileTypes", Json::array({"tpl"})},
                         {"patterns", patterns},
                         {"repository", repository}})
        .write();
}

}  // namespace editors
