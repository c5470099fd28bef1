// -all_errors: every independent mistake of a template in one run, at
// most one a line, without the cascades that one mistake would cause; the
// files and the first messages of the run without it. -check: the same
// messages and status, and nothing written.
#include "tests/e2e/fixes.h"
#include "tests/e2e/harness.h"

#include "api/translation.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const std::string D = "DATA_SECTION\n";
const std::string P = "PARAMETER_SECTION\n  objective_function_value f\n";
const std::string M = D + "  init_int n\n" + P + "PROCEDURE_SECTION\n  f=0;\n";

// A mistake as the record gives it: the line and the word it marks; line
// 0 for a template that lacks a section.
using Mistake = std::pair<long long, std::string>;

// Translates in this process through the library, not through the command, and returns the errors
// and warnings in the order they were reported. The status is checked here as well, so each caller
// tests both.
std::vector<Mistake> mistakes_of(const std::string& tpl) {
    tplc::Request request;
    request.base = "m";
    request.text = tpl;
    request.options.all_errors = true;
    request.options.gnu_errors = true;
    // The text is given in the request and no output is asked for, so the templates need no
    // directory of their own.
    request.outputs = tplc::Outputs::none;
    tplc::Result result = tplc::translate(request);
    std::vector<Mistake> found;
    bool errors = false;
    for (const tplc::Message& m : result.messages) {
        // Notes accompany other messages and are not mistakes themselves, so the tables do not
        // list them.
        if (m.severity == tplc::Severity::note) continue;
        errors = errors || m.severity == tplc::Severity::error;
        std::string word = m.line ? m.word : m.identity;
        // The prefix tells a warning from an error at the same word, as in {8, "warning weights"}.
        found.emplace_back(m.line, m.severity == tplc::Severity::warning ? "warning " + word : word);
    }
    // Warnings alone must leave the status at 0. The expectation does not end the function, so the
    // caller still compares the list when the status is wrong.
    EXPECT_EQ(result.status, errors ? 1 : 0);
    return found;
}

TEST(AllErrors, EveryIndependentMistakeOnce) {
    struct Row {
        const char* name;
        std::string tpl;
        std::vector<Mistake> mistakes;
    };
    const Row rows[] = {
        {"no mistake", M, {}},
        {"a misspelt keyword and an unknown word on adjacent lines",
         D + "  init_vectr v(1,3)\n  init_int n m\n" + P + "PROCEDURE_SECTION\n  f=0;\n",
         {{2, "init_vectr"}, {3, "m"}}},
        {"one error a line: the rest of the line is not read",
         D + "  init_int # $ %\n  init_int k\n" + P + "PROCEDURE_SECTION\n  f=0;\n", {{2, "#"}}},
        {"a mistake in the arguments, then the section goes on",
         D + "  init_vector v (1,3)\n  init_int k\n  init_int #\n" + P + "PROCEDURE_SECTION\n  f=0;\n",
         {{2, "(1,3)"}, {4, "#"}}},
        {"mistakes in three sections",
         D + "  init_matrx M(1,2,1,2)\n" + P + "  init_numbr a\nPROCEDURE_SECTION\n  f=0;\nf=1;\n",
         {{2, "init_matrx"}, {5, "init_numbr"}, {8, "f"}}},
        {"a misspelt header is read as that header: no missing section at the end",
         D + P + "PROCEDUR_SECTION\n  f=0;\n", {{4, "PROCEDUR_SECTION"}}},
        {"a misspelt header of an optional section",
         M + "REPORT_SECTON\n  report << f;\n  x\n", {{7, "REPORT_SECTON"}}},
        {"a section out of order is read as if in place",
         "PARAMETER_SECTION\n  objective_function_value f\nDATA_SECTION\n  init_int n\nPROCEDURE_SECTION\n  f=0;\n",
         {{1, "PARAMETER_SECTION"}}},
        {"a second objective function, then the declaration goes on",
         D + P + "  objective_function_value g\n  init_numbr a\nPROCEDURE_SECTION\n  f=0;\n",
         {{4, "objective_function_value"}, {5, "init_numbr"}}},
        {"a refusal that does not stop, then a mistake on its line: one error a line",
         D + P + "  objective_function_value g init_numbr b\nPROCEDURE_SECTION\n  f=0;\n",
         {{4, "objective_function_value"}}},
        {"no objective function after a mistake in PARAMETER_SECTION: only the mistake",
         D + "PARAMETER_SECTION\n  objective_functon_value f\nPROCEDURE_SECTION\n  f=0;\n",
         {{3, "objective_functon_value"}}},
        {"FUNCTION before PROCEDURE_SECTION, and a code line without its blank in the body",
         D + P + "FUNCTION void g()\nx=1;\nPROCEDURE_SECTION\n  f=0;\n",
         {{4, "FUNCTION void g()"}, {5, "x"}}},
        {"a typed FUNCTION with a blank before its parenthesis",
         M + "FUNCTION dvariable g (double x)\n  return x;\n  #\n", {{7, "g"}}},
        {"missing sections at the end, after a mistake",
         D + "  init_int #\n", {{2, "#"}, {0, "eof_without_parameter"}, {0, "eof_without_procedure"}}},
        {"the last line without its line end: the explanation names it",
         M + "  f=1;\nREPORT_SECTION\n  report << f;", {{9, "report"}}},
        {"a mistake on the last line without its line end, and the line end",
         D + "  init_int n\n  init_vectr v(1,3)",
         {{3, "init_vectr"}, {0, "missing_line_end"}, {0, "eof_without_parameter"}, {0, "eof_without_procedure"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(mistakes_of(row.tpl), row.mistakes);
        // The same templates, mistakes included, also go through these two checks of the fixes and
        // of the formatting, so a new row must hold for them too.
        e2e::expect_fixes_mend(row.tpl);
        e2e::expect_formatting_keeps_translation(row.tpl);
    }
}

// A mistake that breaks the structure of the template is reported once,
// as what it is, and the scan goes on as if it had been written right.
TEST(AllErrors, RecoveryByTheShapeOfTheLine) {
    struct Row {
        const char* name;
        std::string tpl;
        std::vector<Mistake> mistakes;
    };
    const std::string N = "  init_number a\n  objective_function_value f\n";
    const std::string PA = "PARAMETER_SECTION\n" + N;
    const std::string DN = D + "  init_int n\n";
    const Row rows[] = {
        {"a header with a blank, on the first line", "DATA SECTION\n  init_int n\n  init_vector v(1,n)\n" + PA +
                                                         "PROCEDURE_SECTION\n  f=square(a);\n",
         {{1, "DATA SECTION"}}},
        {"a header with a blank, in any case", "Data Section\n  init_int n\n" + PA + "PROCEDURE_SECTION\n  f=0;\n",
         {{1, "Data Section"}}},
        {"PARAMETER SECTION", DN + "PARAMETER SECTION\n" + N + "PROCEDURE_SECTION\n  f=square(a);\n",
         {{3, "PARAMETER SECTION"}}},
        {"PROCEDURE SECTION", DN + PA + "PROCEDURE SECTION\n  f=square(a);\n", {{6, "PROCEDURE SECTION"}}},
        {"REPORT SECTION after PROCEDURE_SECTION: no advice to indent it",
         DN + PA + "PROCEDURE_SECTION\n  f=square(a);\nREPORT SECTION\n  report << a;\n", {{8, "REPORT SECTION"}}},
        {"a header without its _SECTION, and its code lines read as its own",
         DN + PA + "PRELIMINARY_CALCS\n  a=1;\nPROCEDURE_SECTION\n  f=square(a);\n", {{6, "PRELIMINARY_CALCS"}}},
        {"code lines after INITIALIZATION_SECTION: the missing PROCEDURE_SECTION header, once",
         DN + "PARAMETER_SECTION\n  init_number a\n  init_number b\n  objective_function_value f\n"
              "INITIALIZATION_SECTION\n  a 1.0\n\n  b=2*a;\n  f=square(a-b);\n",
         {{10, "b"}}},
        {"a '=' in an entry is still that mistake", DN + PA + "INITIALIZATION_SECTION\n  a=0.5\nPROCEDURE_SECTION\n  f=0;\n",
         {{7, "="}}},
        {"a misspelt FUNCTION", DN + PA + "PROCEDURE_SECTION\n  f=square(a);\nFUCNTION calc_survey\n  a=1;\n",
         {{8, "FUCNTION"}}},
        {"a declaration keyword among code lines is not a code line to indent",
         DN + PA + "PROCEDURE_SECTION\n  f=square(a);\ninit_number b\n", {{8, "init_number"}}},
        {"a missing ')' before a comment with parentheses",
         DN + "  init_vector w(1,n   // weights (kg)\n" + PA + "PROCEDURE_SECTION\n  f=0;\n", {{3, "(1,n"}}},
        {"a tab in a RUNTIME_SECTION line",
         DN + PA + "PROCEDURE_SECTION\n  f=0;\nRUNTIME_SECTION\n  convergence_criteria\t.1\n"
                   "\tmaximum_function_evaluations 100\n",
         {{9, "convergence_criteria"}, {10, "maximum_function_evaluations"}}},
        {"the forms of keywords that take a bare name",
         DN + "  init_vector v(1,n,2,3)\n  init_matrix m(1,n,1)\n  init_vector v2(1.0,n)\n  init_number x(1.5)\n" + PA +
             "PROCEDURE_SECTION\n  f=0;\n",
         {{3, "(1,n,2,3)"}, {4, "warning m"}, {4, "(1,n,1)"}, {5, "1.0"}, {6, "1.5"}}},
        {"the missing objective function after a mistake in PARAMETER_SECTION",
         DN + "PARAMETER_SECTION\n  init_vector v(1, n)\nPROCEDURE_SECTION\n  v=0;\n",
         {{4, "(1, n)"}, {5, "PROCEDURE_SECTION"}}},
        {"the last line's mistake and its missing line end", DN + PA + "PROCEDURE_SECTION\nf=square(a);",
         {{7, "f"}, {0, "missing_line_end"}}},
        {"a last comment line without its line end: the line end alone", M + "// last", {{7, "/"}}},
        {"a prefix of one keyword", DN + "PARAMETER_SECTION\n  init_number a\n  objective_function nll\n"
                                         "PROCEDURE_SECTION\n  nll=square(a);\n",
         {{5, "objective_function"}}},
        {"no advice for a FUNCTION line inside a block comment",
         M + "  /*\n  FUNCTION old_code\n  f=2;\n  */\n  FUNCTION live\n", {{11, "warning FUNCTION"}}},
        {"the code lines of a block without its opener: one mistake",
         DN + "  x=1;\n  y=x+1;\n  for (int i=1;i<=n;i++)\n  {\n    x+=i;\n  }\n  init_int k\n  z=3;\n" + PA +
             "PROCEDURE_SECTION\n  f=0;\n",
         {{3, "x"}, {10, "z"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(mistakes_of(row.tpl), row.mistakes);
    }
}

// The errors that follow from another are not counted against the cap:
// a long block of code lines without its opener does not hide the
// mistakes after it.
TEST(AllErrors, DependentErrorsAreNotCounted) {
    // Sixty code lines are more than the fifty errors after which the translator stops. If each
    // were counted, the misspelt keyword after them would not be reached.
    std::string block;
    for (int i = 0; i < 60; ++i) block += "  x=" + std::to_string(i) + ";\n";
    std::vector<Mistake> found = mistakes_of(D + "  init_int n\n" + block + "  init_vectr v(1,n)\n" + P +
                                             "PROCEDURE_SECTION\n  f=0;\n");
    EXPECT_EQ(found, (std::vector<Mistake>{{3, "x"}, {63, "init_vectr"}}));
}

// Without -gnu_errors each message ends its line, also one whose text has
// no line end of its own.
TEST(AllErrors, PlainMessagesEndTheirLines) {
    // This goes through the command, since the exact bytes on standard error are what is tested.
    e2e::Result r = e2e::run({{"m.tpl", D + "  init_int n\nPARAMETER_SECTION\n  init_vector v(1, n)\nPROCEDURE_SECTION\n"
                                            "  v=0;\n"}},
                             {"-all_errors", "m"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error in line 4 while reading\n(\nError -- You must define an object of type "
                     "objective_function_value in the\nPARAMETER SECTIONand assign the approriate value to it in "
                     "the\nPROCEDURE_SECTION\n");
    // The missing line end after a mistake on the last line, also where the
    // -gnu_errors explanation would name it (the records kept or not).
    e2e::Result last = e2e::run({{"m.tpl", M + "// last"}}, {"-all_errors", "m"});
    EXPECT_EQ(last.err, "Error in line 7 while reading\n/\nError -- the last line of the template has no line end\n");
}

// Models as modellers write them, each with several mistakes of the kinds
// above: every mistake is reported once, at its line, and nothing else;
// with the mistakes mended as the messages say, the model translates
// without a message, so that one round of tplc was enough.
TEST(AllErrors, ModelsWithSeveralMistakes) {
    struct Model {
        const char* file;
        std::vector<Mistake> mistakes;
        // The mended lines: line 0 for the line end of the last line.
        std::vector<std::pair<long long, std::string>> mended;
    };
    const Model models[] = {
        {"growth",
         {{2, "DATA SECTION"}, {4, "(1,nobs"}, {29, "FUCNTION"}, {39, "report"}, {43, "convergence_criteria"}},
         {{2, "DATA_SECTION"},
          {4, "  init_vector age(1,nobs)   // years (since birth)"},
          {29, "FUNCTION calc_pred"},
          {39, "  report << pred << endl;"},
          {43, "  convergence_criteria 1e-6"}}},
        {"catch_survey",
         {{15, "1.5"}, {19, "objective_function"}, {39, "nll"}, {41, "REPORT SECTION"}},
         {{15, "  init_number log_b0(1)"},
          {19, "  objective_function_value nll"},
          {39, "  nll=0.5*norm2(resid)/square(cv_survey);"},
          {41, "REPORT_SECTION"}}},
        {"selectivity",
         {{8, "warning weights"}, {8, "(1,nyears,1)"}, {9, "(1,nages, 1)"}, {14, "init_bounded_numer"},
          {55, "init_vector"}, {0, "missing_line_end"}},
         {{8, "  init_matrix weights(1,nyears,1,nages)"},
          {9, "  init_vector maturity(1,nages,1)"},
          {14, "  init_bounded_number sel_slope(0.1,5)"},
          {55, "  report << \"done\" << endl;"},
          {0, ""}}},
        {"tagging",
         {{5, "(1, nrel)"}, {27, "s"}, {52, "convergence_criteria"}},
         {{5, "  init_vector released(1,nrel)"},
          {27, "PROCEDURE_SECTION\n  s=1./(1.+mfexp(-logit_s));"},
          {52, "  convergence_criteria 0.1, 1e-4"}}},
        {"stock_recruit",
         {{19, "PRELIMINARY_CALC_SECTION"}, {31, "bh"}, {34, "Report_Section"}},
         {{19, "PRELIMINARY_CALCS_SECTION"}, {31, "FUNCTION dvariable bh(const dvariable& s)"}, {34, "REPORT_SECTION"}}},
        {"depletion",
         {{16, "init_bounded_numbr"}, {22, "objective_function_valu"}, {44, "BETWEEN PHASES SECTION"}},
         {{16, "  init_bounded_number log_R(-5,10)"},
          {22, "  objective_function_value obj"},
          {44, "BETWEEN_PHASES_SECTION"}}},
        {"mixture",
         {{5, "(1,nbins"}, {18, "="}, {31, "FUNCTON"}},
         {{5, "  init_vector freq(1,nbins)   // counts (fish)"}, {18, "  mu 20"}, {31, "FUNCTION dvariable mean_length()"}}},
        {"age_length",
         {{8, "warning extra"}, {8, "(1,2,1,nages,1)"}, {24, "nll"}, {28, "PRELIMINARY CALCS SECTION"}},
         {{8, "  init_3darray extra(1,2,1,nages,1,nlens)"}, {24, "  nll=0.;"}, {28, "PRELIMINARY_CALCS_SECTION"}}},
        {"seasonal",
         {{9, "log_cpue"}, {14, "1.5"}, {38, "RUNTIME SECTION"}},
         {{9, " LOCAL_CALCS\n  log_cpue=log(cpue+0.01);"},
          {10, "  log_cpue+=0.;\n END_CALCS"},
          {14, "  init_vector season_eff(2,nseason,2)"},
          {38, "RUNTIME_SECTION"}}},
        {"yield",
         {{9, "init_vektor"}, {24, "PROCEDURE SECTIONS"}, {40, "TOP_OF_MAIN SECTION"}},
         {{9, "  init_vector sel(1,nages)"}, {24, "PROCEDURE_SECTION"}, {40, "TOP_OF_MAIN_SECTION"}}},
    };
    for (const Model& model : models) {
        SCOPED_TRACE(model.file);
        std::string tpl = e2e::read_file(std::string(TPLC_SOURCE_DIR) + "/tests/e2e/models/" + model.file + ".tpl");
        // An empty text would have no last character for back() below, so the test stops here.
        ASSERT_FALSE(tpl.empty());
        EXPECT_EQ(mistakes_of(tpl), model.mistakes);
        std::vector<std::string> lines;
        // Splits the text at its line ends, which are dropped. Where the last line has none, find
        // gives npos and the minimum takes the end of the text instead.
        for (size_t from = 0; from < tpl.size();) {
            size_t end = std::min(tpl.find('\n', from), tpl.size());
            lines.push_back(tpl.substr(from, end - from));
            from = end + 1;
        }
        // Kept apart because the split loses it: "a\nb" and "a\nb\n" both give the lines "a" and
        // "b".
        bool line_end = tpl.back() == '\n';
        for (const auto& [line, text] : model.mended) {
            if (line == 0) line_end = true;
            else lines[static_cast<size_t>(line - 1)] = text;
        }
        std::string mended;
        // Each line but the last gets its line end back; the last gets one only if the file had it
        // or the mending adds it.
        for (size_t i = 0; i < lines.size(); ++i) mended += lines[i] + (i + 1 < lines.size() || line_end ? "\n" : "");
        // The empty list covers warnings too, so the mended model must translate without either
        // kind of message. Its text is printed when it does not.
        EXPECT_EQ(mistakes_of(mended), std::vector<Mistake>{}) << mended;
    }
}

// After fifty errors one line says that tplc stops there.
TEST(AllErrors, StopsAfterFiftyErrors) {
    // All sixty lines are independent mistakes, unlike the block of code lines above, so each
    // counts.
    std::string lines;
    for (int i = 0; i < 60; ++i) lines += "  #\n";
    e2e::Result r = e2e::run({{"m.tpl", D + lines}}, {"-all_errors", "m"});
    EXPECT_EQ(r.status, 1);
    std::string expected;
    for (int i = 0; i < 50; ++i) expected += "Error in line " + std::to_string(i + 2) + " while reading\n#\n";
    expected += "Error -- too many errors; tplc stops after the first 50\n";
    EXPECT_EQ(r.err, expected);
    // The line that says so is a note: the count is of the fifty.
    e2e::Result gnu = e2e::run({{"m.tpl", D + lines}}, {"-all_errors", "-gnu_errors", "m"});
    EXPECT_EQ(gnu.status, 1);
    // Takes the last line of the output. The search starts before the final line end, so it finds
    // the one that ends the line above: in "a\nb\n" it starts at index 2, finds index 1 and leaves
    // "b\n".
    EXPECT_EQ(gnu.err.substr(gnu.err.rfind('\n', gnu.err.size() - 2) + 1), "50 errors generated.\n");
}

// Against the run without it: the same status and files, and its standard
// error the beginning of this one; with -gnu_errors the count at the end.
TEST(AllErrors, FilesAndFirstMessagesOfTheRunWithoutIt) {
    // The templates differ in how they end: one without a mistake, one with two misspelt keywords
    // in different sections, one with a misspelt header and one that lacks two sections.
    const std::string tpls[] = {
        M,
        D + "  init_int n\n  init_vectr v(1,n)\n" + P + "  matrix A\n  init_numbr a\nPROCEDURE_SECTION\n  f=0;\n"
            "TOP_OF_MAIN_SECTION\n  int x;\n",
        D + "  dll_init_int k\n  !!CLASS\n" + P + "PROCEDUR_SECTION\n  f=0;\n",
        D + "  init_int n\n",
    };
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, {"-gnu_errors"}, {"-lines", "-dll"}, {"-gnu_errors", "-lines"}}) {
        for (const std::string& tpl : tpls) {
            SCOPED_TRACE(tpl);
            // The two runs get the same options and differ by -all_errors alone, so a difference
            // in the results can come from nothing else.
            std::vector<std::string> args = options, all = options;
            args.push_back("m");
            all.push_back("-all_errors");
            all.push_back("m");
            e2e::Result without = e2e::run({{"m.tpl", tpl}}, args);
            e2e::Result with = e2e::run({{"m.tpl", tpl}}, all);
            EXPECT_EQ(with.status, without.status);
            EXPECT_EQ(with.files, without.files);
            // The output with -all_errors may be longer but must begin with the other one. If it
            // were shorter, substr would return less and the comparison would fail.
            EXPECT_EQ(with.err.substr(0, without.err.size()), without.err);
            // Only the first option is looked at, so a set that uses -gnu_errors must name it
            // first.
            bool gnu = !options.empty() && options[0] == "-gnu_errors";
            // The template without a mistake has no count to look for, so a run with status 0 is
            // left out.
            if (gnu && with.status != 0) {
                EXPECT_NE(with.err.find(" generated.\n"), std::string::npos) << with.err;
                // The last line must end in " generated.\n". That text has 12 characters, so it
                // must be found 12 before the end of the line.
                EXPECT_EQ(with.err.substr(with.err.rfind('\n', with.err.size() - 2) + 1).find(" generated.\n"),
                          with.err.substr(with.err.rfind('\n', with.err.size() - 2) + 1).size() - 12);
            }
        }
    }
    e2e::Result counted = e2e::run({{"m.tpl", tpls[1]}}, {"-gnu_errors", "-all_errors", "m"});
    // The two errors are init_vectr and init_numbr, which stand in different sections; the warning
    // between them is counted separately.
    EXPECT_EQ(counted.err.substr(counted.err.rfind("\n", counted.err.size() - 2) + 1),
              "1 warning and 2 errors generated.\n");
}

// -check writes nothing, in a directory that cannot be written and beside
// an older pair, and says what the run would say.
TEST(Check, SameMessagesAndStatusAndNoFile) {
    const std::string broken = D + "  init_vectr v(1,3)\n" + P + "PROCEDURE_SECTION\n  f=0;\n";
    for (const std::string& tpl : {M, broken}) {
        for (const std::vector<std::string>& options :
             {std::vector<std::string>{}, {"-gnu_errors", "-dll"}, {"-lines", "-all_errors", "-gnu_errors"}}) {
            SCOPED_TRACE(tpl);
            std::vector<std::string> args = options, checked = options;
            args.push_back("m");
            checked.push_back("-check");
            checked.push_back("m");
            // The older pair has contents that no translation gives, so a rewritten, removed or
            // added file shows when the files are compared after the check. The plain run may
            // replace them, so only its status and messages are compared.
            const std::map<std::string, std::string> files{{"m.tpl", tpl}, {"m.cpp", "old\n"}, {"m.htp", "old\n"}};
            e2e::Result run = e2e::run(files, args);
            e2e::Result check = e2e::run(files, checked);
            EXPECT_EQ(check.status, run.status);
            EXPECT_EQ(check.err, run.err);
            EXPECT_EQ(check.files, files);
        }
    }
    // A directory of mode 0555: the check gives what the run gives, both as
    // the test's user and, where the test may start one, as a user who
    // cannot write there; it writes nothing either way.
    std::vector<long> users{-1};
    // A negative number means that no other user can be used here; the loop then runs for the
    // test's own user alone.
    if (e2e::other_user() >= 0) users.push_back(e2e::other_user());
    for (long user : users) {
        SCOPED_TRACE(user < 0 ? "the test's user" : "another user");
        e2e::Launch as;
        as.user = user;
        e2e::ScratchDir scratch;
        // Another user must be able to enter the scratch directory to reach the ones made in it.
        chmod(scratch.path().c_str(), 0755);
        std::vector<std::pair<int, std::string>> outcomes;
        // The first pass is the plain run, where -dll is merely given twice, and the second is the
        // check. Each has its own directory, so neither sees files left by the other.
        for (const char* option : {"-dll", "-check"}) {
            const std::string dir = scratch.path() + "/" + option;
            ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
            e2e::write_file(dir + "/m.tpl", M);
            // The mode changes only after the template is written, since writing it needs the
            // permission that is taken away here.
            ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
            // The messages go to a file outside the directory, which could not be made inside it
            // and would be counted among its files.
            const std::string err = scratch.path() + "/err" + option;
            int status = e2e::wait_tplc(e2e::start_tplc(dir, {"-dll", option, "m"}, "/dev/null", err, as));
            outcomes.emplace_back(status, e2e::read_file(err));
            // Gives the permission back, so that files in the directory can be removed afterwards.
            chmod(dir.c_str(), 0755);
            if (std::string(option) == "-check") {
                // The one file is the template itself.
                EXPECT_EQ(e2e::files_of(dir).size(), 1u);
            }
        }
        // For the test's own user no fixed outcome is expected: a superuser writes in spite of the
        // mode, so the run may succeed, and the check must then succeed too.
        EXPECT_EQ(outcomes[1], outcomes[0]);
        if (user >= 0) {
            // With -dll the definition file is the first that cannot be made, so both name m.def.
            EXPECT_EQ(outcomes[1], std::make_pair(1, std::string("Error trying to open file m.def\n")));
        }
    }
}

// -check tries each file that the run would write, where the run would
// write it, and fails where the run would fail, with its message: a
// directory in a file's place (an output, a temporary stream, a temporary
// of the pair, the definition file), also after the template's own
// mistakes. Nothing is made or changed.
TEST(Check, FilesThatCouldNotBeWritten) {
    const std::string broken = D + "  init_vectr v(1,3)\n" + P + "PROCEDURE_SECTION\n  f=0;\n";
    // Each name is taken in turn by a directory, which cannot be opened for writing as a file,
    // whoever runs the test.
    for (const char* place : {"m.cpp", "m.htp", "m.def", "xxglobal.tmp", "xxhtop.tmp", "header.tmp", "xxalloc.tmp",
                              "xxtopm.tmp", "m.cpp.tmp", "m.htp.tmp"}) {
        for (const std::string& tpl : {M, broken}) {
            for (const std::vector<std::string>& options : {std::vector<std::string>{"-dll"}, {"-dll", "-all_errors"}}) {
                SCOPED_TRACE(std::string(place) + " a directory" + (tpl == M ? "" : ", a broken template") +
                             (options.size() > 1 ? ", -all_errors" : ""));
                std::vector<std::string> args = options, checked = options;
                args.push_back("m");
                checked.push_back("-check");
                checked.push_back("m");
                e2e::Result run = e2e::run({{"m.tpl", tpl}}, args, {place});
                e2e::Result check = e2e::run({{"m.tpl", tpl}}, checked, {place});
                // Makes sure that the obstacle does stop the run, also for the template without
                // mistakes. Otherwise the comparison could hold for two runs that both succeed.
                EXPECT_EQ(run.status, 1);
                EXPECT_EQ(check.status, run.status);
                EXPECT_EQ(check.err, run.err);
                EXPECT_EQ(check.files, (std::map<std::string, std::string>{{"m.tpl", tpl}}));
                // The obstacle is still there and no other directory was made.
                EXPECT_EQ(check.dirs, std::set<std::string>{place});
            }
        }
    }
}

// -check takes no lock: it goes through while a run in the same directory
// holds it (that run's template comes through a pipe, so that it waits in
// its scan).
TEST(Check, TakesNoLock) {
    e2e::ScratchDir scratch;
    const std::string dir = scratch.path() + "/run";
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    // A named pipe in place of the template lets the test decide when the first run gets its text,
    // and so how long it stays in its scan.
    ASSERT_EQ(mkfifo((dir + "/held.tpl").c_str(), 0644), 0);
    e2e::write_file(dir + "/m.tpl", M);
    pid_t holder = e2e::start_tplc(dir, {"held"}, "/dev/null", scratch.path() + "/held-err");
    // Opening the pipe for writing waits until the first run has opened it for reading. The "e"
    // closes this end in programs started later: a copy held by the check would keep the reader
    // from seeing the end of its input.
    FILE* pipe = std::fopen((dir + "/held.tpl").c_str(), "we");
    ASSERT_NE(pipe, nullptr);
    // The temporary file is the sign that the first run holds the lock. The wait is bounded at
    // 20000 steps of a millisecond, about 20 seconds, so a run that failed early does not hang the
    // test.
    for (int i = 0; i < 20000 && e2e::files_of(dir).count("held.htp.tmp") == 0; ++i) usleep(1000);
    ASSERT_EQ(e2e::files_of(dir).count("held.htp.tmp"), 1u) << "the first run holds no lock";
    pid_t check = e2e::start_tplc(dir, {"-check", "m"}, "/dev/null", scratch.path() + "/err");
    int status = -1;
    // Polls for about ten seconds and does not simply wait: if the check did wait for the lock,
    // neither process would end, because the first run gets its text only further down.
    for (int i = 0; i < 10000; ++i) {
        int wstatus;
        if (waitpid(check, &wstatus, WNOHANG) == check) {
            // A process ended by a signal gives 128 plus its number, so signal 9 gives 137 and
            // cannot pass for the expected 0.
            status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
            break;
        }
        usleep(1000);
    }
    // A status still at -1 means that the check has not ended. It is killed and waited for, so
    // that no process outlives the test.
    if (status < 0) kill(check, SIGKILL), e2e::wait_tplc(check);
    EXPECT_EQ(status, 0) << "-check waited for the lock";
    // Only now does the first run get its template; closing the pipe ends its input.
    std::fputs(M.c_str(), pipe);
    std::fclose(pipe);
    // The first run must still succeed, which shows that the check beside it did not disturb its
    // files.
    EXPECT_EQ(e2e::wait_tplc(holder), 0);
}

}  // namespace
