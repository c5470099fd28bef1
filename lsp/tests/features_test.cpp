// The features as transcripts on one small template: what the client asks
// and the exact answer.
#include "transcript.h"

#include <gtest/gtest.h>

namespace {

using namespace lsp_test;

const std::string model =
    "DATA_SECTION\n"                                   // 0
    "  init_int n\n"                                   // 1
    "  init_vector obs(1,n)\n"                         // 2
    "  init_adstring label\n"                          // 3
    "PARAMETER_SECTION\n"                              // 4
    "  init_bounded_number a(0.0,n)\n"                 // 5
    "  init_vector b(1,n)\n"                           // 6
    "  objective_function_value f\n"                   // 7
    "INITIALIZATION_SECTION\n"                         // 8
    "  a 0.5\n"                                        // 9
    "PROCEDURE_SECTION\n"                              // 10
    "  f = a * norm2(b - obs) + g(a); // n, \"n\"\n"   // 11
    "FUNCTION dvariable g(const dvariable& x)\n"       // 12
    "  return x * n;\n"                                // 13
    "FUNCTION h\n"                                     // 14
    "  f += 1;\n";                                     // 15

json pos(int line, int character) { return position(line, character); }
json range(int l1, int c1, int l2, int c2) { return {{"start", pos(l1, c1)}, {"end", pos(l2, c2)}}; }
json location(int line, int c1, int c2) { return {{"uri", uri("model.tpl")}, {"range", range(line, c1, line, c2)}}; }

std::string at(int id, const std::string& method, int line, int character, const json& extra = json::object()) {
    return lsp_test::at("model.tpl", id, method, line, character, extra);
}

// Runs requests on the model and gives each one's result.
std::vector<json> results(const std::vector<std::string>& requests, const std::string& text = model) {
    // An error fails the test, but an entry is still pushed for it, so answers[i] keeps belonging
    // to requests[i].
    std::vector<json> out;
    for (const json& r : responses("model.tpl", text, requests)) {
        EXPECT_FALSE(r.contains("error")) << r;
        out.push_back(r.value("result", json()));
    }
    return out;
}

TEST(Features, DefinitionFromUsesToDeclarations) {
    struct Case {
        const char* what;
        int line, character;
        json expected;
    };
    const Case cases[] = {
        {"a name in a code line", 13, 13, location(1, 11, 12)},
        {"a name in a bounds list", 2, 20, location(1, 11, 12)},
        {"a name in a parameter's bounds", 5, 28, location(1, 11, 12)},
        {"an initial value's name", 9, 2, location(5, 22, 23)},
        {"a call of a FUNCTION", 11, 28, location(12, 19, 20)},
        {"the cursor just after a name", 11, 7, location(5, 22, 23)},
        {"a declaration leads to itself", 6, 14, location(6, 14, 15)},
        {"a name in a comment", 11, 36, nullptr},
        {"a name in a string", 11, 40, nullptr},
        {"an undeclared name", 11, 12, nullptr},
        {"a blank", 9, 5, nullptr},
    };
    std::vector<std::string> requests;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        requests.push_back(at(static_cast<int>(i) + 1, "textDocument/definition", cases[i].line, cases[i].character));
    std::vector<json> answers = results(requests);
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(answers[i], cases[i].expected) << cases[i].what;
}

TEST(Features, References) {
    const json with = {{"context", {{"includeDeclaration", true}}}};
    const json without = {{"context", {{"includeDeclaration", false}}}};
    // The second request is made on the declaration of n itself and asks to leave it out, so the
    // place asked from is not counted as a use.
    std::vector<json> answers = results({
        at(1, "textDocument/references", 13, 13, with),
        at(2, "textDocument/references", 1, 11, without),
        at(3, "textDocument/references", 11, 27, with),
        at(4, "textDocument/references", 11, 12),
    });
    const json uses_of_n = {location(2, 20, 21), location(5, 28, 29), location(6, 18, 19), location(13, 13, 14)};
    json with_n = uses_of_n;
    with_n.insert(with_n.begin(), location(1, 11, 12));
    EXPECT_EQ(answers[0], with_n);
    EXPECT_EQ(answers[1], uses_of_n);
    EXPECT_EQ(answers[2], json({location(11, 27, 28), location(12, 19, 20)}));
    EXPECT_EQ(answers[3], nullptr);
}

// An empty detail or null children leave their key out, while an empty array keeps it.
// INITIALIZATION_SECTION relies on this: it expects an empty list of children, where a single
// declaration expects none at all.
json symbol(const std::string& name, const std::string& detail, int kind, const json& full, const json& selection,
            const json& children = nullptr) {
    json s = {{"name", name}, {"kind", kind}, {"range", full}, {"selectionRange", selection}};
    if (!detail.empty()) s["detail"] = detail;
    if (!children.is_null()) s["children"] = children;
    return s;
}

TEST(Features, OutlineOfSectionsDeclarationsAndFunctions) {
    // These are the protocol's symbol kinds, chosen by the shape of the declared value:
    // init_bounded_number and objective_function_value are numbers, init_vector an array and
    // init_adstring a string.
    const int module = 2, function = 12, string = 15, number = 16, array = 18;
    auto line = [](int l, int length) { return range(l, 0, l, length); };
    auto word = [](int l, int c, int length) { return range(l, c, l, c + length); };
    // A section runs from its header to the end of the line before the next header, so
    // DATA_SECTION ends at (3, 21), the length of the label line. FUNCTIONs are children of
    // PROCEDURE_SECTION and end the same way: g stops at (13, 15), before h. A FUNCTION without a
    // return type is described as void.
    const json expected = {
        symbol("DATA_SECTION", "", module, range(0, 0, 3, 21), word(0, 0, 12),
               {symbol("n", "init_int", number, line(1, 12), word(1, 11, 1)),
                symbol("obs", "init_vector", array, line(2, 22), word(2, 14, 3)),
                symbol("label", "init_adstring", string, line(3, 21), word(3, 16, 5))}),
        symbol("PARAMETER_SECTION", "", module, range(4, 0, 7, 28), word(4, 0, 17),
               {symbol("a", "init_bounded_number", number, line(5, 30), word(5, 22, 1)),
                symbol("b", "init_vector", array, line(6, 20), word(6, 14, 1)),
                symbol("f", "objective_function_value", number, line(7, 28), word(7, 27, 1))}),
        symbol("INITIALIZATION_SECTION", "", module, range(8, 0, 9, 7), word(8, 0, 22), json::array()),
        // The last section and FUNCTION run to the end, the empty line after the last newline.
        symbol("PROCEDURE_SECTION", "", module, range(10, 0, 16, 0), word(10, 0, 17),
               {symbol("g", "dvariable g(const dvariable& x)", function, range(12, 0, 13, 15), word(12, 19, 1)),
                symbol("h", "void h", function, range(14, 0, 16, 0), word(14, 9, 1))}),
    };
    std::vector<json> answers = results({request(1, "textDocument/documentSymbol", {{"textDocument", {{"uri", uri("model.tpl")}}}})});
    EXPECT_EQ(answers[0], expected);
}

TEST(Features, OutlineOfATranslationThatStoppedEarly) {
    // The section open at the mistake runs to the end of the text.
    std::vector<json> answers = results({request(1, "textDocument/documentSymbol", {{"textDocument", {{"uri", uri("model.tpl")}}}})},
                                        "DATA_SECTION\n  init_int n\n  init_vectr x\n");
    const json expected = json::array({symbol("DATA_SECTION", "", 2, range(0, 0, 3, 0), range(0, 0, 0, 12),
                                  json::array({symbol("n", "init_int", 16, range(1, 0, 1, 12), range(1, 11, 1, 12))}))});
    EXPECT_EQ(answers[0], expected);
}

TEST(Features, NamesAndHeadersWhereTheTranslatorFindsThem) {
    const std::string text =
        "DATA_SECTION\n"                    // 0
        "  init_int\n"                      // 1
        "      n\n"                         // 2: the name on the line after its keyword
        "  PARAMETER_SECTION\n"             // 3: a header that opens its section where it stands
        "  objective_function_value f\n"    // 4
        "PROCEDURE_SECTION\n"               // 5
        "  f = n;\n";                       // 6
    std::vector<json> answers =
        results({at(1, "textDocument/definition", 6, 6), at(2, "textDocument/hover", 3, 4),
                 request(3, "textDocument/documentSymbol", {{"textDocument", {{"uri", uri("model.tpl")}}}})},
                text);
    EXPECT_EQ(answers[0], location(2, 6, 7));
    EXPECT_EQ(answers[1].value("range", json()), range(3, 2, 3, 19));
    // ASSERT, because the checks below index into the sections.
    ASSERT_EQ(answers[2].size(), 3u);
    EXPECT_EQ(answers[2][0]["children"][0]["selectionRange"], range(2, 6, 2, 7));
    EXPECT_EQ(answers[2][1]["name"], "PARAMETER_SECTION");
    EXPECT_EQ(answers[2][1]["selectionRange"], range(3, 2, 3, 19));
}

TEST(Features, ALoneCarriageReturnEndsTheClientsLine) {
    // The translator reads a lone carriage return as a byte of its line:
    // the positions still follow the client's lines.
    const std::string text = "DATA_SECTION\n  init_int n // a\rb\n  init_vector v(1,n)\n";
    std::vector<json> answers = results({at(1, "textDocument/definition", 3, 18), at(2, "textDocument/hover", 1, 11)}, text);
    EXPECT_EQ(answers[0], location(1, 11, 12));
    EXPECT_EQ(answers[1].value("range", json()), range(1, 11, 1, 12));
}

TEST(Features, HoverOnNamesShowsWhatTheTranslationWrote) {
    // The third and fourth cursors are just past g and h, yet the ranges in the answers cover the
    // names themselves.
    std::vector<json> answers = results({at(1, "textDocument/hover", 11, 16), at(2, "textDocument/hover", 1, 11),
                                         at(3, "textDocument/hover", 11, 28), at(4, "textDocument/hover", 14, 10),
                                         at(5, "textDocument/hover", 3, 18)});
    auto hover = [](const std::string& text, const json& where) {
        return json({{"contents", {{"kind", "markdown"}, {"value", text}}}, {"range", where}});
    };
    // An object shows its declaration and section, then the lines written for it to the header and
    // the source. They are compared to the last blank, so a change in the generated code changes
    // this text too.
    EXPECT_EQ(answers[0], hover("`init_vector b(1,n)` in PARAMETER_SECTION\n\nmodel.htp:\n```cpp\n  param_init_vector b;\n```\n"
                                "\nmodel.cpp:\n```cpp\n  b.allocate(1,n,\"b\");\n```\n",
                                range(11, 16, 11, 17)));
    EXPECT_EQ(answers[1], hover("`init_int n` in DATA_SECTION\n\nmodel.htp:\n```cpp\n  data_int n;\n```\n"
                                "\nmodel.cpp:\n```cpp\n  n.allocate(\"n\");\n```\n",
                                range(1, 11, 1, 12)));
    // For a FUNCTION the head is shown as the template has it, followed by the name of the member
    // function instead of generated lines. A call and the head itself give the same form.
    EXPECT_EQ(answers[2], hover("```cpp\nFUNCTION dvariable g(const dvariable& x)\n```\n\nthe member function model_parameters::g\n",
                                range(11, 27, 11, 28)));
    EXPECT_EQ(answers[3], hover("```cpp\nFUNCTION h\n```\n\nthe member function model_parameters::h\n", range(14, 9, 14, 10)));
    EXPECT_EQ(answers[4]["contents"]["value"].get<std::string>().find("label.allocate(\"label\")") != std::string::npos,
              true)
        << answers[4];
}

std::vector<std::string> labels(const json& completion) {
    std::vector<std::string> out;
    for (const json& item : completion.at("items")) out.push_back(item.at("label").get<std::string>());
    return out;
}

TEST(Features, CompletionByPlace) {
    struct Case {
        const char* what;
        int line, character;
        std::vector<std::string> labels;
    };
    // In order of declaration, not of the alphabet, with the FUNCTIONs after the objects.
    const std::vector<std::string> names = {"n", "obs", "label", "a", "b", "f", "g", "h"};
    const Case cases[] = {
        {"a header at the start of a line", 10, 3, {"PROCEDURE_SECTION"}},
        {"headers with a longer prefix", 4, 2, {"PARAMETER_SECTION"}},
        {"FUNCTION in the procedure section", 14, 2, {"FUNCTION"}},
        {"data keywords", 1, 8, {"init_int", "init_ivector", "init_imatrix"}},
        {"parameter keywords", 5, 15,
         {"init_bounded_number", "init_bounded_number_vector", "init_bounded_dev_vector", "init_bounded_vector",
          "init_bounded_vector_vector", "init_bounded_matrix", "init_bounded_matrix_vector", "init_bounded_3darray"}},
        {"names in a code line", 15, 2, names},
        {"names with a prefix", 11, 7, {"a"}},
        {"only names declared above in a bounds list", 2, 20, {"n"}},
        {"data and parameters above in a parameter's bounds", 6, 18, {"n", "obs", "label", "a"}},
        {"nothing in a comment", 11, 38, {}},
        {"nothing in a string", 11, 41, {}},
        {"names as an initial value's name", 9, 2, names},
    };
    std::vector<std::string> requests;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        requests.push_back(at(static_cast<int>(i) + 1, "textDocument/completion", cases[i].line, cases[i].character));
    std::vector<json> answers = results(requests);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(labels(answers[i]), cases[i].labels) << cases[i].what;
        // The default is true, so an answer that leaves the field out fails as well.
        EXPECT_EQ(answers[i].value("isIncomplete", true), false);
    }
}

TEST(Features, CompletionOfFunctionAndKeywordsInTheFirstColumn) {
    const std::string text =
        "DATA_SECTION\n"                    // 0
        "init_\n"                           // 1
        "PARAMETER_SECTION\n"               // 2
        "  objective_function_value f\n"    // 3
        "FU\n"                              // 4
        "PROCEDURE_SECTION\n"               // 5
        "REPORT_SECTION\n"                  // 6
        "FU\n";                             // 7
    std::vector<json> answers = results({at(1, "textDocument/completion", 1, 5), at(2, "textDocument/completion", 4, 2),
                                         at(3, "textDocument/completion", 7, 2)},
                                        text);
    std::vector<std::string> init_keywords;
    // Cutting the labels to five characters and comparing them with as many copies of init_ checks
    // the prefix without listing the keywords. An empty list would pass that comparison, which is
    // why the size is checked too.
    for (const std::string& label : labels(answers[0])) init_keywords.push_back(label.substr(0, 5));
    EXPECT_GT(init_keywords.size(), 10u);
    EXPECT_EQ(init_keywords, std::vector<std::string>(init_keywords.size(), "init_"));
    EXPECT_EQ(labels(answers[1]), std::vector<std::string>{});  // before PROCEDURE_SECTION a FUNCTION line opens nothing
    // The open section here is REPORT_SECTION, so FUNCTION stays on offer once PROCEDURE_SECTION
    // has gone before.
    EXPECT_EQ(labels(answers[2]), std::vector<std::string>{"FUNCTION"});
}

TEST(Features, CompletionItems) {
    std::vector<json> answers = results({at(1, "textDocument/completion", 1, 8), at(2, "textDocument/completion", 11, 3),
                                         at(3, "textDocument/completion", 11, 28)});
    // Kind 14 is a keyword. Completion kinds are numbered apart from symbol kinds: a function is 3
    // here but 12 in the outline. The detail of a keyword is its class, that of an object the
    // keyword that declared it.
    EXPECT_EQ(answers[0]["items"][0],
              json({{"label", "init_int"},
                    {"kind", 14},
                    {"detail", "data_int"},
                    {"documentation",
                     {{"kind", "markdown"},
                      {"value", "`init_int` (DATA_SECTION): class `data_int`, reads a name, or a name and one integer "
                                "expression\n\nForms:\n- `init_int name`\n- `init_int name(index)`\n"}}}}));
    EXPECT_EQ(answers[1]["items"], json::parse(R"([{"label":"f","kind":6,"detail":"objective_function_value"}])"));
    // The raw string needs its delimiter J: the detail ends in a parenthesis followed by a quote,
    // which would close a plain raw string too early.
    EXPECT_EQ(answers[2]["items"],
              json::parse(R"J([{"label":"g","kind":3,"detail":"dvariable g(const dvariable& x)"}])J"));
}

TEST(Features, HoverOnHeadersAndKeywords) {
    std::vector<json> answers = results({at(1, "textDocument/hover", 10, 4), at(2, "textDocument/hover", 5, 5),
                                         at(3, "textDocument/hover", 12, 3), at(4, "textDocument/hover", 9, 5)});
    EXPECT_EQ(answers[0], json({{"contents",
                                 {{"kind", "markdown"},
                                  {"value", "`PROCEDURE_SECTION`: the C++ lines of userfunction, which compute the "
                                            "objective function; FUNCTION lines open further member functions"}}},
                                {"range", range(10, 0, 10, 17)}}));
    // The cursor is at column 5, but the range is the whole keyword, 19 characters from column 2,
    // hence 21.
    EXPECT_EQ(answers[1], json({{"contents",
                                 {{"kind", "markdown"},
                                  {"value", "`init_bounded_number` (PARAMETER_SECTION): class "
                                            "`param_init_bounded_number`, reads a bounded scalar\n\nForms:\n"
                                            "- `init_bounded_number name(lower,upper)`\n"
                                            "- `init_bounded_number name(lower,upper,phase)`\n"}}},
                                {"range", range(5, 2, 5, 21)}}));
    EXPECT_EQ(answers[2], nullptr);  // FUNCTION is no section header
    // Column 5 falls inside the number 0.5, which has nothing to show.
    EXPECT_EQ(answers[3], nullptr);
}

}  // namespace
