// -relaxed: calculation-block openers and closers at any indentation,
// tab-indented code lines of PRELIMINARY_CALCS_SECTION and
// BETWEEN_PHASES_SECTION, and FUNCTION argument lists over several lines,
// each translated as the language's own form; without the option the same
// templates are refused as before, and -gnu_errors says what -relaxed
// would accept. The words of random-effects models are reported once.
#include "tests/e2e/expected_text.h"
#include "tests/e2e/harness.h"

#include "api/translation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using e2e::Case;
using e2e::contains;

using e2e::crlf;

// The files of a run that must succeed.
std::map<std::string, std::string> translated(const std::string& tpl, const std::vector<std::string>& args) {
    e2e::Result r = e2e::run({{"m.tpl", tpl}}, args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r.files;
}

// The form with -relaxed gives the bytes of the form with one blank
// without it, in every generated file, with and without -lines.
void expect_same_as_strict(const std::string& relaxed, const std::string& strict) {
    for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"-lines"}}) {
        std::vector<std::string> with = options, without = options;
        with.push_back("-relaxed");
        with.push_back("m");
        without.push_back("m");
        std::map<std::string, std::string> a = translated(relaxed, with), b = translated(strict, without);
        for (const char* file : {"m.cpp", "m.htp"}) {
            // The template differs, and so do its bytes; the outputs do not.
            EXPECT_EQ(a[file], b[file]) << file << (options.empty() ? "" : " with -lines");
        }
    }
}

// Openers and closers at every indentation, with what may follow them,
// in both declaration sections and with CRLF line ends.
TEST(Relaxed, CalculationBlockMarkersAtAnyIndentation) {
    struct Row {
        std::string opener, closer;
    };
    const std::vector<Row> rows = {
        {"LOCAL_CALCS", " END_CALCS"},
        {"  LOCAL_CALCS", "  END_CALCS"},
        {"\tLOC_CALCS", "END_CALCULATIONS"},
        {"\t LOCAL_CALCULATIONS ;", "\t\tEND_CALCS // done"},
        {"    LOC_CALCULATIONS  // block", "    END_CALCS;"},
        {" LOCAL_CALCS", "END_CALCS"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.opener + " / " + r.closer);
        auto block = [](const std::string& opener, const std::string& closer, const std::string& code) {
            return opener + "\n  " + code + "\n\t  " + code + "\n" + closer + "\n";
        };
        std::string relaxed = e2e::minimal("  init_int n\n" + block(r.opener, r.closer, "n=2;") + "  init_int m\n",
                                           "  init_number a\n" + block(r.opener, r.closer, "a=1;") + "  number b\n");
        std::string strict = e2e::minimal("  init_int n\n" + block(" LOCAL_CALCS", " END_CALCS", "n=2;") +
                                              "  init_int m\n",
                                          "  init_number a\n" + block(" LOCAL_CALCS", " END_CALCS", "a=1;") +
                                              "  number b\n");
        expect_same_as_strict(relaxed, strict);
        expect_same_as_strict(crlf(relaxed), strict);
    }
}

// Without -relaxed the forms are read as before: refused at the word, or
// a closer after two blanks copied into the constructor.
TEST(Relaxed, WithoutTheOptionTheFormsAreReadAsBefore) {
    const std::vector<Case> refusals = {
        e2e::refused("opener in the first column", e2e::minimal("  init_int n\nLOCAL_CALCS\n  n=1;\n END_CALCS\n"),
                     "Error in line 3 while reading\nL\n"),
        e2e::refused("opener after two blanks", e2e::minimal("  init_int n\n  LOC_CALCS // x\n  n=1;\n END_CALCS\n"),
                     "Error in line 3 while reading\nL\n"),
        e2e::refused("closer in the first column", e2e::minimal(" LOCAL_CALCS\n  n=1;\nEND_CALCS\n"),
                     "Error in line 4 while reading\nE\n"),
        e2e::refused("tab-indented preliminary line",
                     e2e::minimal("", "", "  f=0;\n") + "PRELIMINARY_CALCS_SECTION\n\tx=1;\n",
                     "Error in line 7 while reading\nx\n"),
        e2e::refused("FUNCTION head over two lines: the void form, then its name",
                     e2e::minimal() + "FUNCTION double g(double x,\n    double y)\n  return x;\n",
                     "Error in line 6 while reading\ng\n"),
    };
    for (const Case& c : refusals) e2e::check(c);

    Case copied;
    copied.name = "closer after two blanks is a block line";
    copied.tpl = e2e::minimal(" LOCAL_CALCS\n  x=1;\n  END_CALCS\n");
    copied.files = e2e::success_files(
        {{"m.cpp", contains({e2e::expected::data_constructor() + "  x=1;\n  END_CALCS\n}\n"})}});
    e2e::check(copied);
}

// Inside a block, a closer after two or more blanks closes it with
// -relaxed, so that the declaration after it is one.
TEST(Relaxed, ACloserAfterTwoBlanksClosesTheBlock) {
    std::string tpl = e2e::minimal(" LOCAL_CALCS\n  x=1;\n  END_CALCS\n  init_int m\n");
    std::map<std::string, std::string> files = translated(tpl, {"-relaxed", "m"});
    EXPECT_NE(files["m.cpp"].find("  x=1;\n  m.allocate(\"m\");\n"), std::string::npos) << files["m.cpp"];
    EXPECT_NE(files["m.htp"].find("  data_int m;\n"), std::string::npos) << files["m.htp"];
}

// Tab-indented lines of the two code sections are copied with their tab;
// the lines that the scan reads there anyway are read as before.
TEST(Relaxed, TabIndentedPreliminaryAndBetweenPhasesLines) {
    for (const char* header : {"PRELIMINARY_CALCS_SECTION", "BETWEEN_PHASES_SECTION"}) {
        SCOPED_TRACE(header);
        std::string body = "\tx=1; // tab\n\t \ty=2;\n\t\t\n\t// dropped\n\t;\n  z=3;\n";
        Case c;
        c.name = header;
        c.args = {"-relaxed", "m"};
        c.tpl = e2e::minimal() + header + "\n" + body;
        c.files = e2e::success_files({{"m.cpp", contains({"\tx=1; // tab\n\t \ty=2;\n  z=3;\n}\n"})}});
        e2e::check(c);

        // A header and a FUNCTION after a tab open what they open.
        for (const char* opening : {"REPORT_SECTION\n  r=1;\n", "FUNCTION g\n  k=1;\n"}) {
            std::string opened = e2e::minimal() + header + "\n\tx=1;\n\t" + opening;
            std::string plain = e2e::minimal() + header + "\n x_=1;\n" + opening;
            std::map<std::string, std::string> a = translated(opened, {"-relaxed", "m"}), b = translated(plain, {"m"});
            std::string tab_kept = a["m.cpp"];
            size_t at = tab_kept.find("\tx=1;\n");
            ASSERT_NE(at, std::string::npos) << tab_kept;
            tab_kept.replace(at, 6, " x_=1;\n");
            EXPECT_EQ(tab_kept, b["m.cpp"]);
            EXPECT_EQ(a["m.htp"], b["m.htp"]);
        }
    }
}

// A FUNCTION head over several lines is written as one head, its line
// ends kept; the body after it is the function's.
TEST(Relaxed, FunctionArgumentListsOverSeveralLines) {
    struct Row {
        std::string name, lines, definition, declaration;
    };
    const std::vector<Row> rows = {
        {"typed, two lines",
         "FUNCTION dvar_vector g(const dvar_vector& a,\n      const dvariable& b)\n  return a*b;\n",
         "dvar_vector model_parameters::g(const dvar_vector& a,\n      const dvariable& b)\n{\n  return a*b;\n}\n",
         " dvar_vector g(const dvar_vector& a,\n      const dvariable& b);\n"},
        {"nested parentheses, a comment with a '(' and text after the ')'",
         "FUNCTION double g(double x, // weight (kg\n\tdouble y = f(2),\n\n   int k) // end (\n  return x;\n",
         "double model_parameters::g(double x, // weight (kg\n\tdouble y = f(2),\n\n   int k)\n{\n  return x;\n}\n",
         " double g(double x, // weight (kg\n\tdouble y = f(2),\n\n   int k);\n"},
        {"declaration", "FUNCTION_DECLARATION double h(double x,\n  double y)\n", "",
         " double h(double x,\n  double y);\n"},
    };
    for (const Row& r : rows) {
        Case c;
        c.name = r.name;
        c.args = {"-relaxed", "m"};
        c.tpl = e2e::minimal() + r.lines + "REPORT_SECTION\n  report << f;\n";
        std::vector<std::string> cpp;
        if (!r.definition.empty()) cpp.push_back("}\n\n" + r.definition);
        cpp.push_back("void model_parameters::report()\n");
        c.files = e2e::success_files({{"m.cpp", contains(cpp)}, {"m.htp", contains({r.declaration})}});
        e2e::check(c);
        // CRLF line ends are read as newlines.
        c.name += ", CRLF";
        c.tpl = crlf(c.tpl);
        e2e::check(c);
    }
}

// A FUNCTION head over two lines opens its function in every section that
// can stand after PROCEDURE_SECTION, with CRLF line ends too.
TEST(Relaxed, FunctionHeadsInEverySectionAfterTheProcedureSection) {
    const std::string head = "FUNCTION double g(double x,\n    double y)\n  return x*y;\n";
    for (const char* header : {"REPORT_SECTION", "FINAL_SECTION", "PRELIMINARY_CALCS_SECTION", "BETWEEN_PHASES_SECTION",
                               "RUNTIME_SECTION", "SLAVE_SECTION", "GLOBALS_SECTION", "TOP_OF_MAIN_SECTION"}) {
        for (bool crlf_ends : {false, true}) {
            Case c;
            c.name = std::string(header) + (crlf_ends ? ", CRLF" : "");
            c.args = {"-relaxed", "m"};
            std::string tpl = e2e::minimal() + header + "\n" + head;
            c.tpl = crlf_ends ? crlf(tpl) : tpl;
            c.files = e2e::success_files(
                {{"m.cpp", contains({"}\n\ndouble model_parameters::g(double x,\n    double y)\n{\n  return x*y;\n}\n"})},
                 {"m.htp", contains({" double g(double x,\n    double y);\n"})}});
            e2e::check(c);
        }
    }
}

// A head that is never closed is refused at its FUNCTION line.
TEST(Relaxed, AnUnclosedFunctionHeadIsRefused) {
    const std::string plain = "Error -- the argument list of the FUNCTION in line 6 is not closed\n";
    for (const std::string& after : {std::string("  double y\nREPORT_SECTION\n  r=1;\n"), std::string("  double y\n")}) {
        Case c = e2e::refused("unclosed", e2e::minimal() + "FUNCTION double g(double x,\n" + after, plain);
        c.args = {"-relaxed", "m"};
        e2e::check(c);
    }
    e2e::Result gnu = e2e::run({{"m.tpl", e2e::minimal() + "FUNCTION double g(double x,\n  double y\n"}},
                               {"-relaxed", "-gnu_errors", "m"});
    EXPECT_EQ(gnu.err,
              "m.tpl:6:1: error: the argument list of this FUNCTION line is not closed: no ')' on the indented lines "
              "after it closes its '('; close it\n"
              "    6 | FUNCTION double g(double x,\n"
              "      | ^~~~~~~~~~~~~~~~~~~~~~~~~~~\n");
}

// Without -relaxed, -gnu_errors says what is wrong with the form and that
// -relaxed accepts it; -all_errors reads the block as a block, so that
// nothing in it or after it is reported.
TEST(Relaxed, WithoutTheOptionTheMessagesNameTheFormOnce) {
    struct Row {
        std::string name, tpl, err;
    };
    const std::vector<Row> rows = {
        {"opener in the first column, its block and closer read as a block",
         e2e::minimal("  init_int n\nLOCAL_CALCS\n  n=1;\n  if (n>0)\n    n=2;\n END_CALCS\n  init_int m\n"),
         "m.tpl:3:1: error: the calculation-block opener 'LOCAL_CALCS' stands in the first column; it stands after "
         "exactly one blank or tab: write ' LOCAL_CALCS'\n"
         "    3 | LOCAL_CALCS\n"
         "      | ^~~~~~~~~~~\n"
         "m.tpl:3:1: note: tplc -relaxed accepts a calculation-block opener at any indentation\n"
         "1 error generated.\n"},
        {"opener after three blanks",
         e2e::minimal("   LOC_CALCS\n  n=1;\n END_CALCS\n"),
         "m.tpl:2:4: error: the calculation-block opener 'LOC_CALCS' stands after 3 blanks or tabs; it stands after "
         "exactly one blank or tab: write ' LOC_CALCS'\n"
         "    2 |    LOC_CALCS\n"
         "      |    ^~~~~~~~~\n"
         "m.tpl:2:4: note: tplc -relaxed accepts a calculation-block opener at any indentation\n"
         "1 error generated.\n"},
        {"closer in the first column: never 'indent the line', and the declarations after it read",
         e2e::minimal(" LOCAL_CALCS\n  n=1;\nEND_CALCS\n  init_int m\n"),
         "m.tpl:4:1: error: the calculation-block closer 'END_CALCS' stands in the first column; it stands after "
         "exactly one blank or tab: write ' END_CALCS'\n"
         "    4 | END_CALCS\n"
         "      | ^~~~~~~~~\n"
         "m.tpl:4:1: note: tplc -relaxed accepts a calculation-block closer at any indentation\n"
         "1 error generated.\n"},
        {"closer after two blanks: copied, with a warning",
         e2e::minimal(" LOCAL_CALCS\n  n=1;\n  END_CALCS\n  init_int m\n"),
         "m.tpl:4:3: warning: this END_CALCS line is indented by two or more blanks or tabs, so it is copied as a "
         "C++ code line and the calculation block goes on; the output does not compile: write it after one blank, "
         "as in ' END_CALCS'\n"
         "    4 |   END_CALCS\n"
         "      |   ^~~~~~~~~\n"
         "1 warning generated.\n"},
        {"random effects: the first word alone",
         e2e::minimal("  init_int n\n", "  init_number a\n  random_effects_vector u(1,n)\n"
                      "  random_effects_matrix w(1,n,1,2)\n") +
             "SEPARABLE_FUNCTION void g(const dvariable& a, const dvar_vector& u)\n  f+=a;\n",
         "m.tpl:5:3: error: 'random_effects_vector' declares a random effect; tplc translates models without random "
         "effects\n"
         "    5 |   random_effects_vector u(1,n)\n"
         "      |   ^~~~~~~~~~~~~~~~~~~~~\n"
         "1 error generated.\n"},
        {"SEPARABLE_FUNCTION first: never 'indent the line'",
         e2e::minimal() + "SEPARABLE_FUNCTION void g(const dvariable& a)\n  f+=a;\n",
         "m.tpl:6:1: error: 'SEPARABLE_FUNCTION' opens a function of a random-effects model; tplc translates models "
         "without random effects\n"
         "    6 | SEPARABLE_FUNCTION void g(const dvariable& a)\n"
         "      | ^~~~~~~~~~~~~~~~~~\n"
         "1 error generated.\n"},
        {"a keyword that tplc does not know",
         e2e::minimal("  init_int n\n  friend_class x\n"),
         "m.tpl:3:3: error: 'friend_class' in DATA_SECTION is a keyword that tplc does not know\n"
         "    3 |   friend_class x\n"
         "      |   ^~~~~~~~~~~~\n"
         "1 error generated.\n"},
        {"tab-indented preliminary line",
         e2e::minimal() + "PRELIMINARY_CALCS_SECTION\n\tx=1;\n",
         "m.tpl:7:2: error: the code line 'x' in PRELIMINARY_CALCS_SECTION is not indented enough; code lines there "
         "start with a blank (a tab is not enough)\n"
         "    7 | \tx=1;\n"
         "      | \t^\n"
         "m.tpl:7:2: note: tplc -relaxed accepts tab-indented code lines in PRELIMINARY_CALCS_SECTION and "
         "BETWEEN_PHASES_SECTION\n"
         "1 error generated.\n"},
        {"FUNCTION head over two lines",
         e2e::minimal() + "FUNCTION double g(double x,\n    double y)\n  return x;\n",
         "m.tpl:6:17: error: the argument list of this FUNCTION line has no ')' on its line; close it on the same "
         "line\n"
         "    6 | FUNCTION double g(double x,\n"
         "      |                 ^\n"
         "m.tpl:6:17: note: tplc -relaxed accepts a FUNCTION argument list over several lines\n"
         "1 error generated.\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        e2e::Result run = e2e::run({{"m.tpl", r.tpl}}, {"-all_errors", "-gnu_errors", "m"});
        bool warning_only = r.err.find(": error: ") == std::string::npos;
        EXPECT_EQ(run.status, warning_only ? 0 : 1);
        EXPECT_EQ(run.err, r.err);
    }
}

// A random-effects word is one error in the records too, naming the feature.
TEST(Relaxed, ARandomEffectIsOneRecord) {
    tplc::Request request;
    request.base = "m";
    request.text = e2e::minimal("", "  random_effects_vector u(1,5)\n  random_effects_vector v(1,5)\n");
    request.options.all_errors = true;
    request.options.gnu_errors = true;
    request.outputs = tplc::Outputs::none;
    tplc::Result result = tplc::translate(request);
    ASSERT_EQ(result.messages.size(), 2u);
    EXPECT_EQ(result.messages[0].word, "random_effects_vector");
    EXPECT_NE(result.messages[0].text.find("random effect"), std::string::npos);
    EXPECT_EQ(result.messages[1].identity, "errors_generated");
}

}  // namespace
