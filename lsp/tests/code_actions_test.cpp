// Quick fixes: the code actions on a diagnostic whose message offers a
// fix, exactly as the client receives them.
#include "transcript.h"

#include <gtest/gtest.h>

namespace {

using namespace lsp_test;

const std::string text =
    "DATA_SECTION\n"                   // 0
    "  init_vectr v(1,3)\n"            // 1
    "  init_number x\n"                // 2: a parameter keyword, no fix
    "PARAMETER_SECTION\n"              // 3
    "  objective_function_value f\n"   // 4
    "PROCEDURE_SECTION\n"              // 5
    "f=0;\n";                          // 6

json pos(int line, int character) { return {{"line", line}, {"character", character}}; }
json range(int l1, int c1, int l2, int c2) { return {{"start", pos(l1, c1)}, {"end", pos(l2, c2)}}; }

// Each call runs a whole session of its own, with the document opened before the request that
// names it. An error fails the test and yields null, which equals none of the expected arrays.
json actions(const json& params_range, const json& context = json::object()) {
    json params = {{"textDocument", {{"uri", uri("m.tpl")}}}, {"range", params_range}, {"context", context}};
    Transcript t = run(start() + open("m.tpl", text) + request(1, "textDocument/codeAction", params) + finish());
    json r = response(t, 1);
    // Not an ASSERT, which can only be used in a function that returns void.
    EXPECT_FALSE(r.contains("error")) << r;
    return r.value("result", json());
}

// The two ranges are separate because they can differ: for the missing indent the diagnostic
// covers the f, 6:0 to 6:1, while the edit inserts at the empty range 6:0 to 6:0.
json action(const json& diagnostic_range, const json& edit_range, const std::string& new_text, const std::string& title,
            const std::string& message) {
    // The action must carry its diagnostic whole, as it was published, so each member counts in
    // the comparison.
    json diagnostic = {{"range", diagnostic_range}, {"severity", 1}, {"code", "unrecognised"},
                       {"source", "tplc"},          {"message", message}};
    return {{"title", title},
            {"kind", "quickfix"},
            {"diagnostics", json::array({diagnostic})},
            {"isPreferred", true},
            {"edit", {{"changes", {{uri("m.tpl"), json::array({{{"range", edit_range}, {"newText", new_text}}})}}}}}};
}

TEST(CodeActions, TheFixOfTheDiagnosticUnderTheRange) {
    const json keyword = action(range(1, 2, 1, 12), range(1, 2, 1, 12), "init_vector",
                                "Change 'init_vectr' to 'init_vector'",
                                "unknown word 'init_vectr' in DATA_SECTION; did you mean 'init_vector'?");
    const json indent = action(range(6, 0, 6, 1), range(6, 0, 6, 0), " ", "Insert ' '",
                               "the code line 'f' in PROCEDURE_SECTION does not start with a blank; code lines there "
                               "start with a blank or a tab: indent the line");
    struct Case {
        const char* what;
        json range, context, expected;
    };
    // An empty range, a mere cursor, is enough to find a diagnostic that it touches, even at its
    // first character as at 6:0. A wider range yields the fixes in the order of the lines. With
    // "only", an action is offered if its kind is listed, so "refactor" and "source" leave nothing
    // of a quickfix.
    const Case cases[] = {
        {"the cursor in the misspelt word", range(1, 5, 1, 5), json::object(), json::array({keyword})},
        {"a range over the whole template", range(0, 0, 7, 0), json::object(), json::array({keyword, indent})},
        {"a diagnostic without a fix", range(2, 4, 2, 4), json::object(), json::array()},
        {"no diagnostic there", range(4, 4, 4, 4), json::object(), json::array()},
        {"the client asks for quickfixes", range(6, 0, 6, 0), {{"only", {"quickfix"}}}, json::array({indent})},
        {"the client asks for other kinds only", range(1, 5, 1, 5), {{"only", {"refactor", "source"}}},
         json::array()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(actions(c.range, c.context), c.expected);
    }
}

TEST(CodeActions, ARequestWithoutARangeIsRefused) {
    json params = {{"textDocument", {{"uri", uri("m.tpl")}}}};
    Transcript t = run(start() + open("m.tpl", text) + request(1, "textDocument/codeAction", params) + finish());
    json r = response(t, 1);
    // Fatal, because indexing a missing "error" below would quietly create it as null.
    ASSERT_TRUE(r.contains("error")) << r;
    // JSON-RPC's code for invalid params.
    EXPECT_EQ(r["error"]["code"], -32602);
}

}  // namespace
