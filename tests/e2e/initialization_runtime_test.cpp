// INITIALIZATION_SECTION entries as set_initial_value calls in
// initializationfunction, and RUNTIME_SECTION settings as dvector blocks in
// set_runtime, with their failure paths.
#include "tests/e2e/expected_text.h"
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using e2e::Case;
using e2e::contains;
using e2e::exact;

namespace expected = e2e::expected;
using expected::unread;

// Everything xxalloc.tmp holds before the body of the section under test.
const std::string kCtors =
    expected::include_header + expected::data_constructor() +
    "  n.allocate(\"n\");\n"
    "}\n\n" +
    expected::parameter_constructor() +
    "  a.allocate(\"a\");\n"
    "  f.allocate(\"f\");\n";
// A reference to the shared text, not a copy. It follows kCtors directly where a whole file is
// compared, so the text that closes the parameter constructor has to be part of it.
const std::string& kInitHead = expected::initialization_opening;

// The initialization entries start on line 7.
std::string with_initialization(const std::string& body) {
    // The body is pasted between two section lines, so it has to be empty or end in a newline;
    // otherwise PROCEDURE_SECTION would run on from its last line. The names n, a and f are the
    // ones allocated in kCtors and have to change together with it.
    return "DATA_SECTION\n  init_int n\nPARAMETER_SECTION\n  init_number a\n  objective_function_value f\n"
           "INITIALIZATION_SECTION\n" +
           body + "PROCEDURE_SECTION\n  f=0;\n";
}

// The runtime lines start on line 9.
std::string with_runtime(const std::string& body) {
    // The body comes last in the template, so a row can also end without a newline. minimal()
    // takes up seven lines here and RUNTIME_SECTION the eighth.
    return e2e::minimal("  init_int n\n", "  init_number a\n") + "RUNTIME_SECTION\n" + body;
}

// The list is expected back character for character between the braces, inner blanks, commas and
// trailing blanks included: ".1, .01 ,1e-4  " gives dvector temp("{.1, .01 ,1e-4  }").
std::string criteria(const std::string& list) {
    return "  dvector temp(\"{" + list +
           "}\");\n"
           "  convergence_criteria.allocate(temp.indexmin(),temp.indexmax());\n"
           "  convergence_criteria=temp;\n";
}

// The vector is called temp1 here and temp in criteria(), so one block of each kind can stand in
// the same function body, as the last row of SettingsBecomeDvectorBlocks needs.
std::string evaluations(const std::string& list) {
    return "  dvector temp1(\"{" + list +
           "}\");\n"
           "  maximum_function_evaluations.allocate(temp1.indexmin(),temp1.indexmax());\n"
           "  maximum_function_evaluations=temp1;\n";
}

TEST(Initialization, EntriesBecomeInitialValueCalls) {
    struct Row {
        std::string body, calls;
    };
    // A semicolon between entries is optional, even on one line: "b -1.5e-3 c 2;" gives two calls.
    // Names may contain "->", and a value may be an expression such as 1+2*n_x, which is copied as
    // it stands.
    const std::vector<Row> rows = {
        {"  a 0.5\n", "  a.set_initial_value(0.5);\n"},
        {"  b -1.5e-3 c 2;\n", "  b.set_initial_value(-1.5e-3);\n  c.set_initial_value(2);\n"},
        {"p->q 3\n", "  p->q.set_initial_value(3);\n"},
        {"\ta    1+2*n_x\n", "  a.set_initial_value(1+2*n_x);\n"},
        {"a 1; b 2 ;c 3 // last\n",
         "  a.set_initial_value(1);\n  b.set_initial_value(2);\n  c.set_initial_value(3);\n"},
        {"x 1\n\n// comment\n \t\n  y 2\n", "  x.set_initial_value(1);\n  y.set_initial_value(2);\n"},
        // The runtime keywords are plain names here.
        {"  convergence_criteria .1\n", "  convergence_criteria.set_initial_value(.1);\n"},
        {"", ""},
    };
    for (const auto& r : rows) {
        Case c;
        c.name = r.body;
        c.tpl = with_initialization(r.body);
        // The fragment runs without a gap from the opening of the function to the body of the next
        // one, so a surplus or missing call breaks the match. For the empty body it shows that the
        // function is still written, with no calls in it.
        c.files = e2e::success_files(
            {{"m.cpp", contains({kInitHead + r.calls + "}\n\n" + expected::userfunction_head + "  f=0;\n}\n"})},
             {"m.htp", contains({"  virtual void initializationfunction(void);\n"})}});
        e2e::check(c);
    }
}

// A failing entry stops the run at its first character that no rule takes;
// the calls of the entries before it have been written, nothing after.
TEST(Initialization, MalformedEntriesFail) {
    struct Row {
        std::string body, err, written;
    };
    // A complete entry is taken before the rest of its line is looked at: "x 1 2" writes the call
    // for x and stops at the 2, and "x 1/2" stops at the slash. Where name and value do not form
    // an entry, as in "x=0.5" or with a tab between them, the run stops at the name itself.
    const std::vector<Row> rows = {
        {"  x 1 2\n", unread(7, "2"), "  x.set_initial_value(1);\n"},
        {"  x=0.5\n", unread(7, "x"), ""},
        {"  x (1)\n", unread(7, "x"), ""},
        {"  x\t0.5\n", unread(7, "x"), ""},
        {"  x 1/2\n", unread(7, "/"), "  x.set_initial_value(1);\n"},
        {"  1.5\n", unread(7, "1"), ""},
        {"  a 1\n  b -2\n  x = 3\n", unread(9, "x"), "  a.set_initial_value(1);\n  b.set_initial_value(-2);\n"},
        {"  x " + std::string(600, '1') + "\n", expected::too_long, ""},
    };
    for (const auto& r : rows) {
        Case c;
        // Cuts the name of the row with 600 digits; shorter bodies are kept whole.
        c.name = r.body.substr(0, 40);
        c.tpl = with_initialization(r.body);
        c.status = 1;
        c.err = r.err;
        // The comparison is exact, so the file has to end right after the last call, without the
        // closing brace of the function.
        c.files = e2e::failure_files({{"xxalloc.tmp", exact(kCtors + kInitHead + r.written)}});
        e2e::check(c);
    }
}

TEST(Runtime, SettingsBecomeDvectorBlocks) {
    struct Row {
        std::string body, blocks;
    };
    // Spaces after the keyword are dropped, but a tab ends that: " \t10\t20" keeps its first tab
    // in the list. A comment behind the values stays in the list, while lines of their own that
    // are blank or hold a comment leave no trace.
    const std::vector<Row> rows = {
        {"  convergence_criteria .1 .01 1e-4\n", criteria(".1 .01 1e-4")},
        {"convergence_criteria    .1, .01 ,1e-4  \n", criteria(".1, .01 ,1e-4  ")},
        {"  maximum_function_evaluations 100,200 // at most\n", evaluations("100,200 // at most")},
        {"convergence_criteria \n", criteria("")},
        {"   maximum_function_evaluations \t10\t20\n", evaluations("\t10\t20")},
        {"  convergence_criteria .1\n  convergence_criteria .01\n", criteria(".1") + criteria(".01")},
        {"// settings\n\n  maximum_function_evaluations 50\n   \n\t// tabbed comment\n  convergence_criteria 1e-3\n",
         evaluations("50") + criteria("1e-3")},
    };
    for (const auto& r : rows) {
        Case c;
        c.name = r.body;
        c.tpl = with_runtime(r.body);
        c.files = e2e::success_files(
            {{"m.cpp",
              contains({expected::runtime_opening + r.blocks +
                            "}\n\nvoid model_parameters::preliminary_calculations(void){\n",
                        "void model_parameters::final_calcs(void){}\n\n#ifdef _BORLANDC_\n"})}});
        e2e::check(c);
    }
}

// Outside RUNTIME_SECTION the keyword line is ordinary code.
TEST(Runtime, KeywordInProcedureSectionIsCode) {
    Case c;
    c.name = "keyword as code";
    c.tpl = e2e::minimal("", "", "  convergence_criteria .1\n");
    // The line keeps its two leading blanks and is followed at once by the closing brace, because
    // the procedure text given to minimal() replaces the default "f=0;" line.
    c.files =
        e2e::success_files({{"m.cpp", contains({expected::userfunction_head + "  convergence_criteria .1\n}\n"})}});
    e2e::check(c);
}

TEST(Runtime, MalformedLinesFail) {
    struct Row {
        std::string body, err, written;
    };
    const std::vector<Row> rows = {
        {"\tconvergence_criteria .1\n", unread(9, "c"), ""},
        {" \tmaximum_function_evaluations 10\n", unread(9, "m"), ""},
        {"  convergence_criteria\t.1\n", unread(9, "c"), ""},
        {"  maximum_function_evaluations\n", unread(9, "m"), ""},
        {"  convergence_criteria .1", unread(9, "c"), ""},
        {"  convergence_criteria .1\nmaximum_function_evaluations 10", unread(10, "m"), criteria(".1")},
        {"  iterations 10\n", unread(9, "i"), ""},
        {"  convergence_criteria .1\n  x\n", unread(10, "x"), criteria(".1")},
        {"  convergence_criteria " + std::string(600, '1') + "\n", expected::too_long, ""},
    };
    for (const auto& r : rows) {
        Case c;
        c.name = r.body.substr(0, 40);
        c.tpl = with_runtime(r.body);
        c.status = 1;
        c.err = r.err;
        // The procedure body comes before the runtime text because that is the order of the
        // sections in the template. The parameter constructor is closed here by hand, since
        // kInitHead does not occur in this file.
        c.files = e2e::failure_files({{"xxalloc.tmp", exact(kCtors + "}\n\n" + expected::userfunction_head +
                                                            "  f=0;\n" + expected::runtime_opening + r.written)}});
        e2e::check(c);
    }
}

}  // namespace
