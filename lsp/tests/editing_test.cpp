// Rename, highlights, folding, selection ranges, workspace symbols and
// semantic tokens, as transcripts on small templates.
#include "transcript.h"

#include "api/translation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

using namespace lsp_test;

const std::string model =
    "DATA_SECTION\n"                                    // 0
    "  init_int nobs\n"                                 // 1
    "  init_vector obs(1,nobs) // nobs rows\n"          // 2
    " LOCAL_CALCS\n"                                    // 3
    "    cout << nobs << \"nobs\" << endl;\n"           // 4
    " END_CALCS\n"                                      // 5
    "PARAMETER_SECTION\n"                               // 6
    "  init_number q\n"                                 // 7
    "  objective_function_value f\n"                    // 8
    "INITIALIZATION_SECTION\n"                          // 9
    "  q 0.5\n"                                         // 10
    "PROCEDURE_SECTION\n"                               // 11
    "  f = norm2(obs - q * nobs) + scale(q);\n"         // 12
    "  /* two\n"                                        // 13
    "     lines */\n"                                   // 14
    "FUNCTION dvariable scale(const dvariable& x)\n"    // 15
    "  return x * nobs;\n"                              // 16
    "\n";                                               // 17

json pos(int line, int character) { return position(line, character); }
json range(int l1, int c1, int l2, int c2) { return {{"start", pos(l1, c1)}, {"end", pos(l2, c2)}}; }
json doc() { return {{"uri", uri("model.tpl")}}; }

// The qualified call is needed: this function hides the helper of the same name, so an unqualified
// call would find only this one.
std::string at(int id, const std::string& method, int line, int character, const json& extra = json::object()) {
    return lsp_test::at("model.tpl", id, method, line, character, extra);
}

std::vector<json> responses(const std::vector<std::string>& requests, const std::string& text = model) {
    return lsp_test::responses("model.tpl", text, requests);
}

// The text with the edits of a workspace edit applied (the template is ASCII:
// columns are bytes).
std::string applied(std::string text, const json& edit) {
    std::vector<json> edits = edit.at("changes").at(uri("model.tpl"));
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') starts.push_back(i + 1);
    auto offset = [&](const json& p) { return starts.at(p.at("line").get<std::size_t>()) + p.at("character").get<std::size_t>(); };
    // The line starts are computed once, so the edits go in from the last to the first, and a
    // replacement of another length moves only text that is already done. Going forwards, each
    // nobs turned into n_years would push the later edits three characters off.
    std::sort(edits.begin(), edits.end(), [&](const json& a, const json& b) {
        return offset(a["range"]["start"]) > offset(b["range"]["start"]);
    });
    for (const json& e : edits) {
        std::size_t from = offset(e["range"]["start"]), to = offset(e["range"]["end"]);
        text.replace(from, to - from, e.at("newText").get<std::string>());
    }
    return text;
}

// Both sides of a comparison run with the same base name and options, so a difference in the
// output can only stem from the template text. A failed status is recorded together with the text
// but does not stop the test.
tplc::GeneratedFiles translated(const std::string& text) {
    tplc::Request request;
    request.base = "model";
    request.text = text;
    request.outputs = tplc::Outputs::memory;
    tplc::Result result = tplc::translate(request);
    EXPECT_EQ(result.status, 0) << text;
    return result.outputs;
}

TEST(Editing, RenameTranslatesAsTheTemplateWrittenWithTheNewName) {
    struct Case {
        const char* what;
        int line, character;
        const char* new_name;
        std::string expected;  // the template as written with the new name
    };
    // Every whole word spelled `from`, then the places named back.
    auto written = [](std::string text, const std::string& from, const std::string& to,
                      std::vector<std::pair<std::string, std::string>> back = {}) {
        // std::isalnum is undefined for negative values, which a plain char can hold, hence the
        // cast.
        auto is_word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        // The search goes on one character past the last hit because the new name may contain the
        // old one. When scale becomes scaled, searching again from the same place would find scale
        // forever.
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
            bool whole = (at == 0 || !is_word(text[at - 1])) && (at + from.size() == text.size() || !is_word(text[at + from.size()]));
            if (whole) text.replace(at, from.size(), to);
        }
        // Puts back only the first occurrence of each phrase, so a phrase has to be present and
        // unique. If it is missing, find gives npos and replace throws.
        for (const auto& [now, was] : back) text.replace(text.find(now), now.size(), was);
        return text;
    };
    const Case cases[] = {
        {"a data object, from a use in a FUNCTION body, not in the comment or the string", 16, 14, "n_years",
         written(model, "nobs", "n_years", {{"// n_years rows", "// nobs rows"}, {"\"n_years\"", "\"nobs\""}})},
        {"a parameter, from its initial value", 10, 2, "catchability", written(model, "q", "catchability")},
        {"a FUNCTION, from its head", 15, 20, "scaled", written(model, "scale", "scaled")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<json> answers = responses({at(1, "textDocument/rename", c.line, c.character, {{"newName", c.new_name}})});
        ASSERT_TRUE(answers[0].contains("result")) << answers[0];
        std::string renamed = applied(model, answers[0]["result"]);
        EXPECT_EQ(renamed, c.expected);
        // Equal texts alone would not show that the translator accepts the new name; translated
        // also expects status 0 for both.
        tplc::GeneratedFiles a = translated(renamed), b = translated(c.expected);
        EXPECT_EQ(a.cpp, b.cpp);
        EXPECT_EQ(a.htp, b.htp);
    }
}

TEST(Editing, RenameRefusals) {
    struct Case {
        const char* what;
        int line, character;
        const char* new_name;
        const char* message;
    };
    const Case cases[] = {
        {"not a name", 7, 14, "2q", "'2q' is not a name: a name is a letter or '_' followed by letters, digits and '_'"},
        {"a name with a blank", 7, 14, "q r", "'q r' is not a name: a name is a letter or '_' followed by letters, digits and '_'"},
        {"a C++ keyword", 7, 14, "double", "'double' is a C++ keyword"},
        {"a word of the template", 7, 14, "REPORT_SECTION", "'REPORT_SECTION' is a word of the template language"},
        {"a declaration keyword", 7, 14, "init_vector", "'init_vector' is a word of the template language"},
        {"declared already", 7, 14, "obs", "'obs' is declared already, on line 3"},
        {"a keyword under the cursor", 7, 4, "x", "there is no declared name here to rename"},
        {"an undeclared name", 12, 8, "x", "there is no declared name here to rename"},
        {"a name in a comment", 2, 30, "x", "there is no declared name here to rename"},
    };
    std::vector<std::string> requests;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        requests.push_back(at(static_cast<int>(i) + 1, "textDocument/rename", cases[i].line, cases[i].character,
                              {{"newName", cases[i].new_name}}));
    std::vector<json> answers = responses(requests);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        // -32803 is the protocol's RequestFailed code. An answer without an error gives null here,
        // which fails the comparison instead of throwing.
        EXPECT_EQ(answers[i].value("error", json()), json({{"code", -32803}, {"message", cases[i].message}}));
    }
}

TEST(Editing, PrepareRenameOnlyOnDeclaredNames) {
    std::vector<json> answers = responses({at(1, "textDocument/prepareRename", 12, 18),  // q in a code line
                                           at(2, "textDocument/prepareRename", 0, 3),    // a header
                                           at(3, "textDocument/prepareRename", 1, 4),    // a keyword
                                           at(4, "textDocument/prepareRename", 12, 7),   // norm2: not declared
                                           at(5, "textDocument/prepareRename", 4, 22)}); // in a string
    // The range covers just the name, and the placeholder is its present spelling, which an editor
    // offers as the text to change.
    EXPECT_EQ(answers[0]["result"], json({{"range", range(12, 18, 12, 19)}, {"placeholder", "q"}}));
    for (int i = 1; i < 5; ++i) EXPECT_EQ(answers[i]["result"], nullptr) << i;
}

TEST(Editing, HighlightsOfTheNameUnderTheCursor) {
    std::vector<json> answers = responses({at(1, "textDocument/documentHighlight", 12, 18),
                                           at(2, "textDocument/documentHighlight", 12, 7)});
    // In the protocol kind 3 is a write and 2 a read. The declaration counts as the write, while
    // the entry in INITIALIZATION_SECTION is a read like the uses in code.
    EXPECT_EQ(answers[0]["result"], json({{{"range", range(7, 14, 7, 15)}, {"kind", 3}},
                                          {{"range", range(10, 2, 10, 3)}, {"kind", 2}},
                                          {{"range", range(12, 18, 12, 19)}, {"kind", 2}},
                                          {{"range", range(12, 36, 12, 37)}, {"kind", 2}}}));
    EXPECT_EQ(answers[1]["result"], nullptr);
}

TEST(Editing, FoldingRanges) {
    std::vector<json> answers = responses({request(1, "textDocument/foldingRange", {{"textDocument", doc()}})});
    auto fold = [](int from, int to, const char* kind = nullptr) {
        json r = {{"startLine", from}, {"endLine", to}};
        if (kind) r["kind"] = kind;
        return r;
    };
    // Sections and FUNCTIONs end on their last line that is not blank.
    EXPECT_EQ(answers[0]["result"], json({fold(0, 5), fold(3, 5, "region"), fold(6, 8), fold(9, 10), fold(11, 16),
                                          fold(15, 16), fold(13, 14, "comment")}));
}

TEST(Editing, SelectionRangesGrowOutwards) {
    std::vector<json> answers = responses({request(
        1, "textDocument/selectionRange", {{"textDocument", doc()}, {"positions", {pos(16, 14), pos(99, 0)}}})});
    EXPECT_EQ(answers[0].value("error", json())["code"], -32602);
    answers = responses({request(1, "textDocument/selectionRange", {{"textDocument", doc()}, {"positions", {pos(16, 14)}}})});
    const json whole = {{"range", range(0, 0, 18, 0)}};
    const json section = {{"range", range(11, 0, 18, 0)}, {"parent", whole}};
    const json function = {{"range", range(15, 0, 18, 0)}, {"parent", section}};
    const json line = {{"range", range(16, 0, 16, 18)}, {"parent", function}};
    EXPECT_EQ(answers[0]["result"], json::array({{{"range", range(16, 13, 16, 17)}, {"parent", line}}}));
}

TEST(Editing, WorkspaceSymbolsOverTheOpenDocuments) {
    std::string input = start() + open("model.tpl", model) +
                        open("other.tpl", "DATA_SECTION\n  init_number Scale_factor\n") +
                        request(1, "workspace/symbol", {{"query", "SCALE"}}) + request(2, "workspace/symbol", {{"query", "zz"}}) +
                        finish();
    Transcript t = run(input);
    // The query SCALE finds scale and Scale_factor, so case does not matter and a name may go on
    // after the query. The ranges cover the name alone: Scale_factor is 12 characters from column
    // 14, hence 26.
    const json expected = {
        {{"name", "scale"}, {"kind", 12},
         {"location", {{"uri", uri("model.tpl")}, {"range", range(15, 19, 15, 24)}}}, {"containerName", "PROCEDURE_SECTION"}},
        {{"name", "Scale_factor"}, {"kind", 16},
         {"location", {{"uri", uri("other.tpl")}, {"range", range(1, 14, 1, 26)}}}, {"containerName", "DATA_SECTION"}},
    };
    EXPECT_EQ(response(t, 1)["result"], expected);
    EXPECT_EQ(response(t, 2)["result"], json::array());
}

TEST(Editing, SemanticTokensTellDataParametersAndFunctionsApart) {
    const std::string text =
        "DATA_SECTION\n"
        "  init_int n\n"
        "  init_vector v(1,n)\n"
        "PARAMETER_SECTION\n"
        "  init_number b\n"
        "  objective_function_value f\n"
        "PROCEDURE_SECTION\n"
        "  f = g(b) /* \xc3\xa9 */ * n; // n\n"  // "é" is two bytes and one unit
        "FUNCTION dvariable g(const dvariable& x)\n"
        "  return x;\n";
    std::vector<json> answers = responses({request(1, "textDocument/semanticTokens/full", {{"textDocument", doc()}})}, text);
    // Types are indexes into the server's legend while modifiers are bits, so a data object at its
    // declaration carries 1 | 2 = 3. The values here have to follow the order of that legend.
    const int variable = 0, parameter = 1, function = 2, declaration = 1, readonly = 2;
    // A token is five numbers: lines since the previous token, columns since its start (or from
    // column 0 on a new line), length, type and modifiers. On the line of f, b is at column 8 and
    // n at 21, hence 13; counting é as two bytes would give 14. The parameter x of g gets no
    // token.
    const json expected = json::array({
        1, 11, 1, variable, declaration | readonly,  // n
        1, 14, 1, variable, declaration | readonly,  // v
        0, 4, 1, variable, readonly,                 // n in its bounds
        2, 14, 1, parameter, declaration,            // b
        1, 27, 1, parameter, declaration,            // f
        2, 2, 1, parameter, 0,                       // f =
        0, 4, 1, function, 0,                        // g(
        0, 2, 1, parameter, 0,                       // b)
        0, 13, 1, variable, readonly,                // n after the comment, not the n in the comment
        1, 19, 1, function, declaration,             // FUNCTION dvariable g
    });
    EXPECT_EQ(answers[0]["result"], json({{"data", expected}}));
}

}  // namespace
