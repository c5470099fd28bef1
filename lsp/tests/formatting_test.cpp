// Formatting: the edits that align the declarations, one for each line
// that changes, as the client receives them.
#include "transcript.h"

#include <gtest/gtest.h>

namespace {

using namespace lsp_test;

// The column is a count of UTF-16 units in the expected edits below, so it can be smaller than the
// byte offset.
json pos(int line, int character) { return {{"line", line}, {"character", character}}; }
json edit(int line, int c1, int c2, const std::string& text) {
    return {{"range", {{"start", pos(line, c1)}, {"end", pos(line, c2)}}}, {"newText", text}};
}

// Plays a whole session and returns the bare result of request 1. A response without a result
// comes back as null, which doesn't equal the empty array expected for text that needs no edit.
json formatting_of(const std::string& text) {
    json params = {{"textDocument", {{"uri", uri("m.tpl")}}}, {"options", {{"tabSize", 4}, {"insertSpaces", true}}}};
    Transcript t = run(start() + open("m.tpl", text) + request(1, "textDocument/formatting", params) + finish());
    json r = response(t, 1);
    EXPECT_FALSE(r.contains("error")) << r;
    return r.value("result", json());
}

TEST(Formatting, OneEditForEachLineThatChanges) {
    const std::string text =
        "DATA_SECTION\n"
        "  init_int n   // é count\n"      // the column counts UTF-16 units after the é
        "  init_vector obs(1,n) // data\n"
        "PARAMETER_SECTION\n"
        "  init_number a\n"
        "  objective_function_value f\n"
        "PROCEDURE_SECTION\n"
        "  f   =   0;\n";
    EXPECT_EQ(formatting_of(text),
              json::array({edit(1, 0, 25, "  init_int    n        // é count"),
                           edit(4, 0, 15, "  init_number              a")}));
    // This is the first text with both edits applied, so formatting it again must give an empty
    // array.
    std::string aligned =
        "DATA_SECTION\n  init_int    n        // é count\n  init_vector obs(1,n) // data\nPARAMETER_SECTION\n"
        "  init_number              a\n  objective_function_value f\nPROCEDURE_SECTION\n  f   =   0;\n";
    EXPECT_EQ(formatting_of(aligned), json::array());
}

}  // namespace
