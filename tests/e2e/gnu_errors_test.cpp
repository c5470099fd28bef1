// -gnu_errors: every refusal and warning in the compilers' form, with its
// exact text, line and column, and the template line with the caret under
// the column; the suggestions and the hints of the common slips. Each row
// runs twice, with and without the option: without it the plain message
// stands, and the option changes nothing but standard error.
#include "base/messages.h"
#include "tests/e2e/fixes.h"
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Template pieces.
const std::string D = "DATA_SECTION\n";
const std::string P = "PARAMETER_SECTION\n  objective_function_value f\n";
const std::string P_bare = "PARAMETER_SECTION\n";
const std::string M = D + P + "PROCEDURE_SECTION\n  f=0;\n";

// One case: the template m.tpl (none when empty), the arguments without
// the option, names that stand as directories in the working directory,
// and the status and standard error without and with -gnu_errors.
struct Row {
    // Shown by SCOPED_TRACE in check_rows with each failure of the row, also with those raised
    // inside the helpers that it calls, so it should tell the row from its neighbours.
    const char* name;
    // Read by EveryMessageHasARow alone, and there from kRefusals alone; the runs do not look at
    // it. It has to equal the name in msg::message_rows letter for letter. It is made into a
    // std::string, so a row without an identity gives "" and not a null pointer.
    const char* message;  // the identity of the plain message, or "" for a hint that is not one
    // No value and an empty string are two cases: std::nullopt writes no m.tpl at all (the
    // open_input row), while std::string() writes a template of no bytes, which is opened and then
    // refused for its lack of a DATA_SECTION. The checks on fixes and on formatting run whenever
    // there is a value, also for the empty template.
    std::optional<std::string> tpl;
    // Without -gnu_errors, which run_row puts in front. An empty list is a case of its own: the
    // plain run then reads the default template, and the run with the option has -gnu_errors as
    // its last element, which is the base name, so it looks for -gnu_errors.tpl.
    std::vector<std::string> args;
    // A directory under the name of a file that tplc wants to create makes the creation fail
    // without any change of permissions: xxhtop.tmp, xxtopm.tmp, m.def and m.cpp are blocked in
    // this way. A directory named m.tpl stands in for the template itself, so such a row has no
    // tpl. The last row of kPlaces uses one as a true output directory.
    std::vector<std::string> dirs;
    // 0 when the template is translated, with or without warnings, 1 for a refusal and 2 where the
    // scanner cannot read its input (the template that is a directory).
    int plain_status;
    // Compared byte for byte, line ends included. Some of these messages end without a newline,
    // such as the one for m.cpp and the one for the undeclared objective function, so a newline
    // added to them for looks makes the row fail.
    std::string plain_err;
    // Equal to plain_status except in the two rows of an unknown option, which go from 0 to 1
    // because that refusal exists under -gnu_errors alone. check_rows takes the difference of the
    // two as the sign that the option refused the run, and then applies another rule to the files
    // left.
    int gnu_status;
    // The whole of standard error, with the template line, the caret line and any note. When it is
    // not empty it must also pass expect_well_formed, so a new row is held both to its exact text
    // and to the general form. Empty means that the run is to be silent, as with the known options
    // in kPlaces.
    std::string gnu_err;
};

// The parts of a run that the two renderings are compared on. Directories are not carried over
// from e2e::Result, so those a row asks for do not turn up when the files left behind are
// compared.
struct Outcome {
    // A value that no row expects, so an outcome that was not filled in cannot pass for a
    // successful run.
    int status = -1;
    // err stands before out, and both are strings: the list in the return of run_row must keep
    // this order, since the compiler would accept the two exchanged.
    std::string err, out;
    // Name and content. As the template is in both runs of a row with the same text, the two maps
    // can be compared whole, without taking it out first.
    std::map<std::string, std::string> files;  // regular files left, the template included
};

// Runs tplc once on a row and reads just its tpl, args and dirs. The expected statuses and texts
// are left to the caller, so a test may pass a Row with placeholders there and check the outcome
// by itself, as ColumnAfterManyRefills does.
Outcome run_row(const Row& row, bool gnu) {
    std::map<std::string, std::string> files;
    // Tests whether there is a template, not whether it has text: an empty string still makes an
    // empty m.tpl.
    if (row.tpl) files["m.tpl"] = *row.tpl;
    std::vector<std::string> args = row.args;
    // In front, because the end of the command line has a meaning of its own: the last element is
    // the base name, and an -o that ends the line must stay without a directory. Added at the
    // back, the option would become the base name of {"m"} or the directory of {"m", "-o"}, and
    // those rows would test something else.
    if (gnu) args.insert(args.begin(), "-gnu_errors");
    e2e::Result r = e2e::run(files, args, row.dirs);
    return Outcome{r.status, r.err, r.out, r.files};
}

// Every message in the compilers' form: "NAME:LINE:COLUMN: error: TEXT"
// followed by the template line with its number and the caret line, or
// "NAME: error: TEXT" alone; a note may follow. The caret stands under
// the column, after as many bytes of the shown line (tabs kept as tabs).
void expect_well_formed(const std::string& err) {
    // The patterns are used with regex_match, so they must cover a line from its first byte to its
    // last. They are static because building a std::regex is slow and this function runs for
    // nearly each row. The name part takes no colon, which keeps the kinds apart. For "m.tpl:3:1:
    // error: a second ..." the groups are m.tpl, 3, 1 and error.
    static const std::regex located(R"(([^:\n]+):([0-9]+):([0-9]+): (error|warning): [^\n]+)");
    // A message without a place, such as "tplc: error: ..." or "m.tpl: error: the template has no
    // DATA_SECTION ...". A located message cannot match it by accident: after the name a colon and
    // a blank must follow, and in "m.tpl:3:1:" a digit follows.
    static const std::regex unlocated(R"(([^:\n]+): (error|warning|note): [^\n]+)");
    // A note that has a place but no template line of its own. The hint on a tab in
    // PRELIMINARY_CALCS_SECTION gives one: its error is shown with line and caret, and the note
    // after it repeats 5:2 without them.
    static const std::regex located_note(R"(([^:\n]+):([0-9]+):([0-9]+): note: [^\n]+)");
    // The first group is the line number in the gutter, the second the template text. The text may
    // be empty, and it may hold a bar of its own, since the number and the first " | " are matched
    // before it.
    static const std::regex source(R"( +([0-9]+) \| ([^\n]*))");
    // Group 1 is the padding between the gutter and the caret, whose length gives the column. It
    // takes tabs beside blanks, because a tab of the template line is repeated in the caret line
    // so that the two stay in line at any tab width.
    static const std::regex caret(R"( +\| ([ \t]*)\^~*)");
    // An ASSERT leaves this function alone, and check_rows goes on with its other checks. This one
    // has to come first, as back() of an empty string is undefined.
    ASSERT_FALSE(err.empty());
    // The loop below rests on this: with a newline as the last byte, each find from a position
    // inside the text succeeds. Without it the last find would give npos, npos + 1 wraps to 0, and
    // the splitting would start over from the beginning without end.
    ASSERT_EQ(err.back(), '\n') << err;
    std::vector<std::string> lines;
    // Splits at the newlines and drops them. The text ends in a newline, so from reaches
    // err.size() exactly after the last line and no empty line is added at the end.
    for (size_t from = 0; from < err.size();) {
        size_t end = err.find('\n', from);
        lines.push_back(err.substr(from, end - from));
        from = end + 1;
    }
    // i stands on the first line of a message at the start of each turn. Messages that take one
    // line are passed by the continue, and those with a template line move i on by two more at the
    // end.
    for (size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        // Messages that bring no template line are done here. They go before the assertion below,
        // which accepts nothing but a located error or warning, so a plain message mixed into the
        // output is reported as "not a message".
        if (std::regex_match(lines[i], m, unlocated) || std::regex_match(lines[i], m, located_note)) continue;
        ASSERT_TRUE(std::regex_match(lines[i], m, located)) << "not a message: " << lines[i];
        // Copied out as strings to be compared with the two lines that follow, which are matched
        // into results of their own.
        std::string line_number = m[2], column = m[3];
        // Guards the reads of lines[i + 1] and lines[i + 2]. For a located message as the last
        // line of three, i is 2 and 4 < 3 fails, in place of a read past the end of the vector.
        ASSERT_LT(i + 2, lines.size()) << "no template line after: " << lines[i];
        std::smatch s, c;
        ASSERT_TRUE(std::regex_match(lines[i + 1], s, source)) << lines[i + 1];
        ASSERT_TRUE(std::regex_match(lines[i + 2], c, caret)) << lines[i + 2];
        // The number in the gutter and the one in the head of the message must be the same text,
        // so a leading zero or a neighbouring line would be noticed.
        EXPECT_EQ(s[1].str(), line_number);
        // The first " | " of the two lines must start at the same byte, or the caret would stand
        // beside its text. In "    3 | DATA_SECTION" and "      | ^" both start at offset 5. Later
        // bars, in the template text itself, do not matter, since find gives the first.
        EXPECT_EQ(lines[i + 1].find(" | "), lines[i + 2].find(" | ")) << "gutters differ";
        std::string shown = s[2];
        size_t caret_at = static_cast<size_t>(c[1].length());
        // A line shown from its start puts the caret after column - 1 bytes of padding. For
        // "\tinit_vector v (1,3)" the column is 16 and the padding one tab and 14 blanks, 15
        // bytes. A line cut at its left begins with "..." and has lost that relation, as in the
        // row whose column is 313, so the comparison is left out there. A cut at the right alone
        // keeps it.
        if (shown.compare(0, 3, "...") != 0) {
            EXPECT_EQ(caret_at + 1, std::stoul(column)) << lines[i + 2];
        }
        // Steps over the template line and the caret line; with the ++i of the loop the next turn
        // starts three lines on, at the next message.
        i += 2;
    }
}

// Runs the rows and checks both renderings.
void check_rows(const Row* begin, const Row* end) {
    // Goes through the rows in order, and the checks made here are EXPECTs, so one row that fails
    // does not hide the results of those after it.
    for (const Row* row = begin; row != end; ++row) {
        // Lasts to the end of the turn, so it also names the row in failures that come from
        // expect_well_formed and from the two helpers in fixes.h.
        SCOPED_TRACE(row->name);
        // Both runs are made from the same row before anything is compared, since some checks set
        // each against its own expected text and others set the one against the other.
        Outcome plain = run_row(*row, false);
        Outcome gnu = run_row(*row, true);
        EXPECT_EQ(plain.status, row->plain_status);
        EXPECT_EQ(plain.err, row->plain_err);
        EXPECT_EQ(gnu.status, row->gnu_status);
        EXPECT_EQ(gnu.err, row->gnu_err);
        // expect_well_formed fails on an empty text, and a silent run is right for a row that
        // expects none, so it is called just when there is something to look at.
        if (!gnu.err.empty()) expect_well_formed(gnu.err);
        // Compared between the two runs and not with a text in the row: whatever the translation
        // writes to standard output, the option must leave it alone.
        EXPECT_EQ(gnu.out, plain.out);
        // Takes the template alone, so the fixes are checked under the options that the helper
        // itself sets and not under the row's args. The number of fixes that it gives is not used:
        // a template whose messages offer no fix is as good here as one with several. A new row
        // thus also tests the fix of its message, if there is one.
        if (row->tpl) e2e::expect_fixes_mend(*row->tpl);
        // Run on templates with mistakes too, which is what most rows hold: formatting must keep
        // their status and messages as well as their outputs. The formatted text that it gives
        // back is not needed here.
        if (row->tpl) e2e::expect_formatting_keeps_translation(*row->tpl);
        // Without a refusal of its own, the option changes nothing but the
        // messages; a refused option leaves nothing but the inputs.
        if (row->gnu_status == row->plain_status) {
            // Names and contents of all the files left. After a translation these include its
            // outputs, and after a refusal whatever was there when it stopped, so the option may
            // change neither the result nor the point at which the run ends.
            EXPECT_EQ(gnu.files, plain.files);
        } else {
            // Reached when the option alone refuses the run, as for --dll, where the plain run
            // translates and the other stops. The files of the two then differ by right, so they
            // are not compared with each other; the names left are compared with those put in.
            std::set<std::string> left;
            for (const auto& entry : gnu.files) left.insert(entry.first);
            // The template if the row has one, otherwise nothing. One output or temporary file
            // more and the sets differ, which shows that the refusal came before anything was
            // written.
            EXPECT_EQ(left, row->tpl ? std::set<std::string>{"m.tpl"} : std::set<std::string>{});
        }
    }
}

// Every refusal and warning: start-up and files, end of input, section
// headers and order, procedure functions, embedded code, declarations, and
// the unknown option, which only -gnu_errors refuses. The default template
// kestrin.tpl cannot be asked for with the option: alone on the command
// line it is the base name.
const Row kRefusals[] = {
    {"template missing", "open_input", std::nullopt,
     {"m"}, {},
     1, std::string("Error trying to open input file m.tpl\n"),
     1, std::string("tplc: error: cannot open the template 'm.tpl': check the base name and run tplc in the directory that holds the template\n")},
    {"unnamed template reads -gnu_errors.tpl", "open_default_input", std::nullopt,
     {}, {},
     1, std::string("Error trying to open default input file kestrin.tpl\n"),
     1, std::string("tplc: error: cannot open the template '-gnu_errors.tpl': check the base name and run tplc in the directory that holds the template\n")},
    {"-o with nothing after it", "output_directory_not_given", M,
     {"m", "-o"}, {},
     1, std::string("Error -- -o must be followed by a directory\n"),
     1, std::string("tplc: error: -o needs a directory after it, as in 'tplc -o build model'\n")},
    {"-o with a directory that does not exist", "output_directory_unusable", M,
     {"-o", "out", "m"}, {},
     1, std::string("Error -- cannot use the output directory out: No such file or directory\n"),
     1, std::string("tplc: error: cannot use the output directory 'out': No such file or directory; make it first "
                    "(mkdir -p 'out') or check its permissions\n")},
    {"xxhtop.tmp cannot be created", "open_file", M,
     {"m"}, {"xxhtop.tmp"},
     1, std::string("Error trying to open file xxhtop.tmp\n"),
     1, std::string("tplc: error: cannot create 'xxhtop.tmp': check that the working directory is writable and 'xxhtop.tmp' is no directory\n")},
    {"the definition file cannot be created", "open_file", M,
     {"-dll", "m"}, {"m.def"},
     1, std::string("Error trying to open file m.def\n"),
     1, std::string("tplc: error: cannot create 'm.def': check that the working directory is writable and 'm.def' is no directory\n")},
    {"xxtopm.tmp cannot be created", "open_topm", M,
     {"m"}, {"xxtopm.tmp"},
     1, std::string("Error trying to open file xxtopmn.tmp\n"),
     1, std::string("tplc: error: cannot create 'xxtopm.tmp': check that the working directory is writable and 'xxtopm.tmp' is no directory\n")},
    {"the output file cannot be written", "create_output", M,
     {"m"}, {"m.cpp"},
     1, std::string("Error trying to create output file m.cpp"),
     1, std::string("tplc: error: cannot write the output file 'm.cpp': check the free space and that 'm.cpp' is no directory; the temporary files are kept\n")},
    {"the template is a directory", "engine_failure", std::nullopt,
     {"m"}, {"m.tpl"},
     2, std::string("input in flex scanner failed\n"),
     2, std::string("m.tpl: error: cannot read the template; check that it is a readable file, not a directory\n")},
    {"no DATA_SECTION", "eof_without_data", std::string(),
     {"m"}, {},
     1, std::string("Error -- Reached end-of-file without the DATA_SECTION being defined\n"),
     1, std::string("m.tpl: error: the template has no DATA_SECTION; it needs DATA_SECTION, PARAMETER_SECTION and PROCEDURE_SECTION, in this order (DATA_SECTION may be empty)\n")},
    {"no PARAMETER_SECTION", "eof_without_parameter", D,
     {"m"}, {},
     1, std::string("Error -- Reached end-of-file without the PARAMETER_SECTION being defined\n"),
     1, std::string("m.tpl: error: the template has no PARAMETER_SECTION; add one after DATA_SECTION, declaring an objective_function_value\n")},
    {"no PROCEDURE_SECTION", "eof_without_procedure", D + P,
     {"m"}, {},
     1, std::string("Error -- Reached end-of-file without the PROCEDURE_SECTION being defined\n"),
     1, std::string("m.tpl: error: the template has no PROCEDURE_SECTION; add one after PARAMETER_SECTION, assigning the objective function\n")},
    {"second DATA_SECTION", "one_data_section", D + "  init_int n\nDATA_SECTION\n",
     {"m"}, {},
     1, std::string("Error -- only one data section allowed\n"),
     1, std::string("m.tpl:3:1: error: a second DATA_SECTION; a template has one: move these declarations into the first\n"
                    "    3 | DATA_SECTION\n"
                    "      | ^~~~~~~~~~~~\n")},
    {"PARAMETER_SECTION first", "parameter_needs_data", std::string("PARAMETER_SECTION\n"),
     {"m"}, {},
     1, std::string("Error DATA_SECTION must be defined before PARAMETER SECTION\n"),
     1, std::string("m.tpl:1:1: error: PARAMETER_SECTION before DATA_SECTION; DATA_SECTION comes first: add it above (it may be empty)\n"
                    "    1 | PARAMETER_SECTION\n"
                    "      | ^~~~~~~~~~~~~~~~~\n")},
    {"second PARAMETER_SECTION", "one_parameter_section", D + P + "  PARAMETER_SECTION\n",
     {"m"}, {},
     1, std::string("Error -- only one PARAMETER_SECTION allowed\n"),
     1, std::string("m.tpl:4:3: error: a second PARAMETER_SECTION; a template has one: move these declarations into the first\n"
                    "    4 |   PARAMETER_SECTION\n"
                    "      |   ^~~~~~~~~~~~~~~~~\n")},
    {"second INITIALIZATION_SECTION", "one_initialization_section", D + "INITIALIZATION_SECTION\nINITIALIZATION_SECTION\n",
     {"m"}, {},
     1, std::string("Error -- only one INITIALIZATION_SECTION allowed\n"),
     1, std::string("m.tpl:3:1: error: a second INITIALIZATION_SECTION; a template has one: move these values into the first\n"
                    "    3 | INITIALIZATION_SECTION\n"
                    "      | ^~~~~~~~~~~~~~~~~~~~~~\n")},
    {"INITIALIZATION_SECTION first", "initialization_needs_data", std::string("INITIALIZATION_SECTION\n"),
     {"m"}, {},
     1, std::string("Error -- DATA_SECTION must be defined before INITIALIZATION_SECTION\n"),
     1, std::string("m.tpl:1:1: error: INITIALIZATION_SECTION before DATA_SECTION; move it after the declaration sections\n"
                    "    1 | INITIALIZATION_SECTION\n"
                    "      | ^~~~~~~~~~~~~~~~~~~~~~\n")},
    {"INITIALIZATION_SECTION after PROCEDURE_SECTION", "initialization_after_procedure", M + "INITIALIZATION_SECTION\n",
     {"m"}, {},
     1, std::string("Error -- INITIALIZATION_SECTION must be defined before PROCEDURE_SECTION\n"),
     1, std::string("m.tpl:6:1: error: INITIALIZATION_SECTION after PROCEDURE_SECTION; move it before PROCEDURE_SECTION\n"
                    "    6 | INITIALIZATION_SECTION\n"
                    "      | ^~~~~~~~~~~~~~~~~~~~~~\n")},
    {"PRELIMINARY_CALCS_SECTION without PARAMETER_SECTION", "preliminary_needs_parameter", D + "PRELIMINARY_CALCS_SECTION\n",
     {"m"}, {},
     1, std::string("Error -- PARAMETER_SECTION must be defined before PRELIMINARY_CALCS_SECTION\n"),
     1, std::string("m.tpl:2:1: error: PRELIMINARY_CALCS_SECTION before PARAMETER_SECTION; move it after both declaration sections\n"
                    "    2 | PRELIMINARY_CALCS_SECTION\n"
                    "      | ^~~~~~~~~~~~~~~~~~~~~~~~~\n")},
    {"PRELIMINARY_CALCS_SECTION first", "preliminary_needs_parameter", std::string("PRELIMINARY_CALCS_SECTION\n"),
     {"m"}, {},
     1, std::string("Error -- PARAMETER_SECTION must be defined before PRELIMINARY_CALCS_SECTION\n"),
     1, std::string("m.tpl:1:1: error: PRELIMINARY_CALCS_SECTION before PARAMETER_SECTION; move it after both declaration sections\n"
                    "    1 | PRELIMINARY_CALCS_SECTION\n"
                    "      | ^~~~~~~~~~~~~~~~~~~~~~~~~\n")},
    {"second PRELIMINARY_CALCS_SECTION", "one_preliminary_section", D + P + "PRELIMINARY_CALCS_SECTION\nPRELIMINARY_CALCULATIONS_SECTION\n",
     {"m"}, {},
     1, std::string("Error -- only one PRELIMINARY_CALCS_SECTION allowed\n"),
     1, std::string("m.tpl:5:1: error: a second PRELIMINARY_CALCS_SECTION; a template has one: move these lines into the first\n"
                    "    5 | PRELIMINARY_CALCULATIONS_SECTION\n"
                    "      | ^~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n")},
    {"PROCEDURE_SECTION first", "procedure_needs_data", std::string("PROCEDURE_SECTION\n"),
     {"m"}, {},
     1, std::string("Error -- DATA_SECTION must be defined before PROCEDURE SECTION\n OR PARAMETER SECTION\n"),
     1, std::string("m.tpl:1:1: error: PROCEDURE_SECTION before DATA_SECTION; DATA_SECTION and PARAMETER_SECTION come first\n"
                    "    1 | PROCEDURE_SECTION\n"
                    "      | ^~~~~~~~~~~~~~~~~\n")},
    {"PROCEDURE_SECTION without PARAMETER_SECTION", "procedure_needs_parameter", D + "PROCEDURE_SECTION\n",
     {"m"}, {},
     1, std::string("Error -- PARAMETER_SECTION must be defined before PROCEDURE SECTION\n"),
     1, std::string("m.tpl:2:1: error: PROCEDURE_SECTION before PARAMETER_SECTION; add PARAMETER_SECTION above it, declaring an objective_function_value\n"
                    "    2 | PROCEDURE_SECTION\n"
                    "      | ^~~~~~~~~~~~~~~~~\n")},
    {"PROCEDURE_SECTION without objective function", "procedure_needs_objective", D + P_bare + "  init_number b\nPROCEDURE_SECTION\n",
     {"m"}, {},
     1, std::string("Error -- You must define an object of type objective_function_value in the\nPARAMETER SECTIONand assign the approriate value to it in the\nPROCEDURE_SECTION"),
     1, std::string("m.tpl:4:1: error: no objective_function_value declared; declare one in PARAMETER_SECTION, as in '  objective_function_value f', and assign it in PROCEDURE_SECTION\n"
                    "    4 | PROCEDURE_SECTION\n"
                    "      | ^~~~~~~~~~~~~~~~~\n")},
    {"second PROCEDURE_SECTION", "one_procedure_section", M + "PROCEDURE_SECTION\n",
     {"m"}, {},
     1, std::string("Error -- only one PROCEDURE_SECTION allowed\n"),
     1, std::string("m.tpl:6:1: error: a second PROCEDURE_SECTION; a template has one: move these lines into the first, or start a FUNCTION\n"
                    "    6 | PROCEDURE_SECTION\n"
                    "      | ^~~~~~~~~~~~~~~~~\n")},
    {"REPORT_SECTION first", "report_needs_parameter", std::string("REPORT_SECTION\n"),
     {"m"}, {},
     1, std::string("Error -- PARAMETER_SECTION must be defined before REPORT_SECTION \n"),
     1, std::string("m.tpl:1:1: error: REPORT_SECTION before the declaration sections; move it after PARAMETER_SECTION\n"
                    "    1 | REPORT_SECTION\n"
                    "      | ^~~~~~~~~~~~~~\n")},
    {"second REPORT_SECTION", "one_report_section", M + "REPORT_SECTION\nREPORT_SECTION\n",
     {"m"}, {},
     1, std::string("Error -- only one REPORT SECTION allowed\n"),
     1, std::string("m.tpl:7:1: error: a second REPORT_SECTION; a template has one: move these lines into the first\n"
                    "    7 | REPORT_SECTION\n"
                    "      | ^~~~~~~~~~~~~~\n")},
    {"FINAL_SECTION first", "final_needs_data", std::string("FINAL_SECTION\n"),
     {"m"}, {},
     1, std::string("Error -- DATA_SECTION must be defined before FINAL_SECTION \n"),
     1, std::string("m.tpl:1:1: error: FINAL_SECTION before DATA_SECTION; move it after the declaration sections\n"
                    "    1 | FINAL_SECTION\n"
                    "      | ^~~~~~~~~~~~~\n")},
    {"second FINAL_SECTION", "one_final_section", M + "FINAL_SECTION\nFINAL_SECTION\n",
     {"m"}, {},
     1, std::string("Error -- only one FINAL SECTION allowed\n"),
     1, std::string("m.tpl:7:1: error: a second FINAL_SECTION; a template has one: move these lines into the first\n"
                    "    7 | FINAL_SECTION\n"
                    "      | ^~~~~~~~~~~~~\n")},
    {"FINAL_SECTION without PARAMETER_SECTION", "final_needs_parameter", D + "FINAL_SECTION\n",
     {"m"}, {},
     1, std::string("Error -- PARAMETER_SECTION must be defined before FINAL_SECTION \n"),
     1, std::string("m.tpl:2:1: error: FINAL_SECTION before PARAMETER_SECTION; move it after the declaration sections\n"
                    "    2 | FINAL_SECTION\n"
                    "      | ^~~~~~~~~~~~~\n")},
    {"RUNTIME_SECTION first", "runtime_needs_parameter", std::string("RUNTIME_SECTION\n"),
     {"m"}, {},
     1, std::string("Error -- PARAMETER_SECTION must be defined before RUNTIME_SECTION \n"),
     1, std::string("m.tpl:1:1: error: RUNTIME_SECTION before the declaration sections; move it after PARAMETER_SECTION\n"
                    "    1 | RUNTIME_SECTION\n"
                    "      | ^~~~~~~~~~~~~~~\n")},
    {"second RUNTIME_SECTION", "one_runtime_section", M + "RUNTIME_SECTION\nRUNTIME_SECTION\n",
     {"m"}, {},
     1, std::string("Error -- only one RUNTIME_SECTION allowed\n"),
     1, std::string("m.tpl:7:1: error: a second RUNTIME_SECTION; a template has one: move these settings into the first\n"
                    "    7 | RUNTIME_SECTION\n"
                    "      | ^~~~~~~~~~~~~~~\n")},
    {"second BETWEEN_PHASES_SECTION", "one_between_phases_section", M + "BETWEEN_PHASES_SECTION\nBETWEEN_PHASES_SECTION\n",
     {"m"}, {},
     1, std::string("Error -- only one BETWEEN_PHASES_SECTION allowed\n"),
     1, std::string("m.tpl:7:1: error: a second BETWEEN_PHASES_SECTION; a template has one: move these lines into the first\n"
                    "    7 | BETWEEN_PHASES_SECTION\n"
                    "      | ^~~~~~~~~~~~~~~~~~~~~~\n")},
    {"BETWEEN_PHASES_SECTION first", "between_phases_needs_data", std::string("BETWEEN_PHASES_SECTION\n"),
     {"m"}, {},
     1, std::string("Error -- DATA_SECTION must be defined before BETWEEN_PHASES_SECTION\n"),
     1, std::string("m.tpl:1:1: error: BETWEEN_PHASES_SECTION before DATA_SECTION; move it after the declaration sections\n"
                    "    1 | BETWEEN_PHASES_SECTION\n"
                    "      | ^~~~~~~~~~~~~~~~~~~~~~\n")},
    {"BETWEEN_PHASES_SECTION without PARAMETER_SECTION", "between_phases_needs_parameter", D + "BETWEEN_PHASES_SECTION\n",
     {"m"}, {},
     1, std::string("Error -- PARAMETER_SECTION must be defined before BETWEEN_PHASES_SECTION\n"),
     1, std::string("m.tpl:2:1: error: BETWEEN_PHASES_SECTION before PARAMETER_SECTION; move it after the declaration sections\n"
                    "    2 | BETWEEN_PHASES_SECTION\n"
                    "      | ^~~~~~~~~~~~~~~~~~~~~~\n")},
    {"second SLAVE_SECTION", "one_slave_section", M + "SLAVE_SECTION\nSLAVE_SECTION\n",
     {"m"}, {},
     1, std::string("Error -- only one pvm slave section allowed\n"),
     1, std::string("m.tpl:7:1: error: a second SLAVE_SECTION; a template has one: move these lines into the first\n"
                    "    7 | SLAVE_SECTION\n"
                    "      | ^~~~~~~~~~~~~\n")},
    {"SLAVE_SECTION first", "slave_needs_data", std::string("SLAVE_SECTION\n"),
     {"m"}, {},
     1, std::string("Error -- DATA_SECTION must be defined before SLAVE_SECTION\n"),
     1, std::string("m.tpl:1:1: error: SLAVE_SECTION before DATA_SECTION; move it after the declaration sections\n"
                    "    1 | SLAVE_SECTION\n"
                    "      | ^~~~~~~~~~~~~\n")},
    {"SLAVE_SECTION without PARAMETER_SECTION", "slave_needs_parameter", D + "SLAVE_SECTION\n",
     {"m"}, {},
     1, std::string("Error -- PARAMETER_SECTION must be defined before SLAVE_SECTION\n"),
     1, std::string("m.tpl:2:1: error: SLAVE_SECTION before PARAMETER_SECTION; move it after the declaration sections\n"
                    "    2 | SLAVE_SECTION\n"
                    "      | ^~~~~~~~~~~~~\n")},
    {"second GLOBALS_SECTION", "one_globals_section", std::string("GLOBALS_SECTION\n  int k;\nGLOBALS_SECTION\n"),
     {"m"}, {},
     1, std::string("Error -- there is more than 1 GLOBALS_SECTION\n"),
     1, std::string("m.tpl:3:1: error: a second GLOBALS_SECTION; a template has one: move these lines into the first\n"
                    "    3 | GLOBALS_SECTION\n"
                    "      | ^~~~~~~~~~~~~~~\n")},
    {"second TOP_OF_MAIN_SECTION", "one_top_of_main_section", std::string("TOP_OF_MAIN_SECTION\nTOP_OF_MAIN_SECTION\n"),
     {"m"}, {},
     1, std::string("Error -- there is more than 1 TOP_OF_MAIN_SECTION\n"),
     1, std::string("m.tpl:2:1: error: a second TOP_OF_MAIN_SECTION; a template has one: move these lines into the first\n"
                    "    2 | TOP_OF_MAIN_SECTION\n"
                    "      | ^~~~~~~~~~~~~~~~~~~\n")},
    {"FUNCTION before PROCEDURE_SECTION", "function_outside_procedure", D + P + "FUNCTION g\n",
     {"m"}, {},
     1, std::string("Error -- FUNCTION must be used within the PROCEDURE SECTION\n"),
     1, std::string("m.tpl:4:1: error: FUNCTION before PROCEDURE_SECTION; functions are defined after the PROCEDURE_SECTION header\n"
                    "    4 | FUNCTION g\n"
                    "      | ^~~~~~~~~~\n")},
    {"typed FUNCTION_DECLARATION before PROCEDURE_SECTION", "typed_declaration_outside_procedure", D + P + "FUNCTION_DECLARATION double g(int i)\n",
     {"m"}, {},
     1, std::string("Error -- FUNCTION_DECLARATION  must be used within the PROCEDURE SECTION\n"),
     1, std::string("m.tpl:4:1: error: FUNCTION_DECLARATION before PROCEDURE_SECTION; declare functions after the PROCEDURE_SECTION header\n"
                    "    4 | FUNCTION_DECLARATION double g(int i)\n"
                    "      | ^~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n")},
    {"void FUNCTION_DECLARATION before PROCEDURE_SECTION", "void_declaration_outside_procedure", D + P + "FUNCTION_DECLARATION g\n",
     {"m"}, {},
     1, std::string("Error -- FUNCTION_DECLARATION must be used within the PROCEDURE SECTION\n"),
     1, std::string("m.tpl:4:1: error: FUNCTION_DECLARATION before PROCEDURE_SECTION; declare functions after the PROCEDURE_SECTION header\n"
                    "    4 | FUNCTION_DECLARATION g\n"
                    "      | ^~~~~~~~~~~~~~~~~~~~~~\n")},
    {"typed FUNCTION without a return type", "", M + "FUNCTION g(x)\n",
     {"m"}, {},
     1, std::string("Error in line 6 while reading\n(\n"),
     1, std::string("m.tpl:6:11: error: FUNCTION 'g' has an argument list but no return type; write 'FUNCTION double g(...)' for a typed function, or leave out the parentheses for a void one\n"
                    "    6 | FUNCTION g(x)\n"
                    "      |           ^\n")},
    {"typed FUNCTION_DECLARATION without a return type", "", M + "; FUNCTION_DECLARATION g(x)\n",
     {"m"}, {},
     1, std::string("Error in line 6 while reading\n(\n"),
     1, std::string("m.tpl:6:25: error: FUNCTION_DECLARATION 'g' has an argument list but no return type; write 'FUNCTION_DECLARATION double g(...)' for a typed function, or leave out the parentheses for a void one\n"
                    "    6 | ; FUNCTION_DECLARATION g(x)\n"
                    "      |                         ^\n")},
    {"typed FUNCTION whose return type and name are one word", "function_needs_type_and_name", M + "FUNCTION ff(x)\n",
     {"m"}, {},
     1, std::string("Error -- FUNCTION needs a return type and a name in line 6\n"),
     1, std::string("m.tpl:6:1: error: this FUNCTION needs a return type and a name, each after a blank, as in 'FUNCTION dvariable g(const dvariable& x)'\n"
                    "    6 | FUNCTION ff(x)\n"
                    "      | ^~~~~~~~~~~~~~\n")},
    {"typed FUNCTION_DECLARATION whose return type and name are one word", "declaration_needs_type_and_name", M + "; FUNCTION_DECLARATION ff(x)\n",
     {"m"}, {},
     1, std::string("Error -- FUNCTION_DECLARATION needs a return type and a name in line 6\n"),
     1, std::string("m.tpl:6:3: error: this FUNCTION_DECLARATION needs a return type and a name, each after a blank, as in 'FUNCTION_DECLARATION dvariable g(const dvariable& x)'\n"
                    "    6 | ; FUNCTION_DECLARATION ff(x)\n"
                    "      |   ^~~~~~~~~~~~~~~~~~~~~~~~~~\n")},
    {"FUNCTION glued to its name", "function_needs_name", M + "FUNCTIONg\n",
     {"m"}, {},
     1, std::string("Error -- FUNCTION needs a name in line 6\n"),
     1, std::string("m.tpl:6:1: error: this FUNCTION needs a blank before its name, as in 'FUNCTION compute'\n"
                    "    6 | FUNCTIONg\n"
                    "      | ^~~~~~~~~\n")},
    {"-relaxed: a FUNCTION argument list that is never closed", "function_head_unclosed",
     M + "FUNCTION double g(double x,\n  double y\n",
     {"-relaxed", "m"}, {},
     1, std::string("Error -- the argument list of the FUNCTION in line 6 is not closed\n"),
     1, std::string("m.tpl:6:1: error: the argument list of this FUNCTION line is not closed: no ')' on the indented lines after it closes its '('; close it\n"
                    "    6 | FUNCTION double g(double x,\n"
                    "      | ^~~~~~~~~~~~~~~~~~~~~~~~~~~\n")},
    {"!!CLASS without a name", "pad_member_needs_name", D + "  !!CLASS dvector(1,n)\nPARAMETER_SECTION\n  objective_function_value f\nPROCEDURE_SECTION\n  f=0;\n",
     {"m"}, {},
     1, std::string("Error -- !!CLASS needs a type and a name in line 2\n"),
     1, std::string("m.tpl:2:3: error: !!CLASS needs a type and a name, as in '!!CLASS dvector x(1,n)'\n"
                    "    2 |   !!CLASS dvector(1,n)\n"
                    "      |   ^~~~~~~~~~~~~~~~~~~~\n")},
    {"@@ without a name", "copied_member_needs_name", D + "@@\nPARAMETER_SECTION\n  objective_function_value f\nPROCEDURE_SECTION\n  f=0;\n",
     {"m"}, {},
     1, std::string("Error -- @@ needs a type and a name in line 2\n"),
     1, std::string("m.tpl:2:1: error: @@ needs a type and a name, as in '@@ dvector x(1,n)'\n"
                    "    2 | @@\n"
                    "      | ^~\n")},
    {"second objective function", "second_objective", D + P + "  objective_function_value g\nPROCEDURE_SECTION\n  f=0;\n",
     {"m"}, {},
     1, std::string("Error in line 4 \nonly one instance of objective_function_value may be declared\n"),
     1, std::string("m.tpl:4:3: error: a second objective_function_value; only one may be declared: declare the others as 'number'\n"
                    "    4 |   objective_function_value g\n"
                    "      |   ^~~~~~~~~~~~~~~~~~~~~~~~\n")},
    {"a bounds text too long for the text helpers", "too_long", D + std::string("  init_vector v(1,") + std::string(520, 'n') + ")\n",
     {"m"}, {},
     1, std::string("string passed to before_part is too long\n"),
     1, std::string("m.tpl:2:15: error: this text is longer than the 501 characters that tplc takes apart; shorten it, for example by giving long bounds expressions a name in the data section\n    2 |   init_vector v(1,") + std::string(116, 'n') + "...\n      |               ^~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n"},
    {"unrecognised character", "unrecognised", D + "  init_int n\n  #\n",
     {"m"}, {},
     1, std::string("Error in line 3 while reading\n#\n"),
     1, std::string("m.tpl:3:3: error: unexpected '#' in DATA_SECTION; a declaration starts with a keyword such as 'init_int' or 'init_vector'\n"
                    "    3 |   #\n"
                    "      |   ^\n")},
    {"unknown option", "", M,
     {"--dll", "m"}, {},
     0, std::string(),
     1, std::string("tplc: error: unknown option '--dll'; did you mean '-dll'?\n"
                    "tplc: note: the options are -bounds, -dll, -gaussdll, -debug, -no_pad, -lines, -gnu_errors, -all_errors, -check, -relaxed, -fixits, -format, -o DIR, -h, --help and --version; the last element is the base name\n")},
    {"unknown option far from every option", "", M,
     {"-xyzzy", "m"}, {},
     0, std::string(),
     1, std::string("tplc: error: unknown option '-xyzzy'\n"
                    "tplc: note: the options are -bounds, -dll, -gaussdll, -debug, -no_pad, -lines, -gnu_errors, -all_errors, -check, -relaxed, -fixits, -format, -o DIR, -h, --help and --version; the last element is the base name\n")},
    {"unallocated matrix", "unallocated", D + P + "  matrix M\nPROCEDURE_SECTION\n  f=0;\n",
     {"m"}, {},
     0, std::string("warning -- creating unallocated matrix() at line 4\n"),
     0, std::string("m.tpl:4:10: warning: 'M' is created as an unallocated matrix(): it has fewer bounds than its keyword allocates; give all the bounds, or allocate it in code before use\n"
                    "    4 |   matrix M\n"
                    "      |          ^\n")},
    {"unallocated 3darray with two bounds", "unallocated", D + P + "  3darray A(1,2)\nPROCEDURE_SECTION\n  f=0;\n",
     {"m"}, {},
     0, std::string("warning -- creating unallocated 3darray(ix,iy) at line 4\n"),
     0, std::string("m.tpl:4:11: warning: 'A' is created as an unallocated 3darray(ix,iy): it has fewer bounds than its keyword allocates; give all the bounds, or allocate it in code before use\n"
                    "    4 |   3darray A(1,2)\n"
                    "      |           ^~~~~~\n")},
    {"a base name with a carriage return", "base_name_line_end", std::nullopt,
     {"a\rb"}, {},
     1, std::string("Error -- the base name may not hold a carriage return or a newline\n"),
     1, std::string("tplc: error: the base name 'a?b' holds a carriage return or a newline, which the include line of the output cannot hold; rename the template\n")},
};

// A keyword of the section or a section header within a small edit
// distance is suggested; a keyword of the other section is named as such.
const Row kSuggestions[] = {
    {"misspelt parameter keyword", "", D + P_bare + "  init_bounded_numbr b(0,1)\n",
     {"m"}, {},
     1, std::string("Error in line 3 while reading\ni\n"),
     1, std::string("m.tpl:3:3: error: unknown word 'init_bounded_numbr' in PARAMETER_SECTION; did you mean 'init_bounded_number'?\n"
                    "    3 |   init_bounded_numbr b(0,1)\n"
                    "      |   ^~~~~~~~~~~~~~~~~~\n")},
    {"misspelt data keyword", "", D + "  init_ivectr v(1,3)\n",
     {"m"}, {},
     1, std::string("Error in line 2 while reading\ni\n"),
     1, std::string("m.tpl:2:3: error: unknown word 'init_ivectr' in DATA_SECTION; did you mean 'init_ivector'?\n"
                    "    2 |   init_ivectr v(1,3)\n"
                    "      |   ^~~~~~~~~~~\n")},
    {"keyword in the wrong case", "", D + "  INIT_INT n\n",
     {"m"}, {},
     1, std::string("Error in line 2 while reading\nI\n"),
     1, std::string("m.tpl:2:3: error: unknown word 'INIT_INT' in DATA_SECTION; did you mean 'init_int'?\n"
                    "    2 |   INIT_INT n\n"
                    "      |   ^~~~~~~~\n")},
    {"parameter keyword in DATA_SECTION", "", D + "  init_bounded_number b(0,1)\n",
     {"m"}, {},
     1, std::string("Error in line 2 while reading\ni\n"),
     1, std::string("m.tpl:2:3: error: 'init_bounded_number' is a PARAMETER_SECTION keyword, not one of DATA_SECTION; declare it after PARAMETER_SECTION, or use a data keyword such as 'init_number'\n"
                    "    2 |   init_bounded_number b(0,1)\n"
                    "      |   ^~~~~~~~~~~~~~~~~~~\n")},
    {"data keyword in PARAMETER_SECTION", "", D + P_bare + "  init_ivector v(1,3)\n",
     {"m"}, {},
     1, std::string("Error in line 3 while reading\ni\n"),
     1, std::string("m.tpl:3:3: error: 'init_ivector' is a DATA_SECTION keyword, not one of PARAMETER_SECTION; declare it in DATA_SECTION, or use a parameter keyword such as 'init_number'\n"
                    "    3 |   init_ivector v(1,3)\n"
                    "      |   ^~~~~~~~~~~~\n")},
    {"misspelt runtime setting", "", M + "RUNTIME_SECTION\n  convergence_criterion .1\n",
     {"m"}, {},
     1, std::string("Error in line 7 while reading\nc\n"),
     1, std::string("m.tpl:7:3: error: unknown word 'convergence_criterion' in RUNTIME_SECTION; did you mean 'convergence_criteria'?\n"
                    "    7 |   convergence_criterion .1\n"
                    "      |   ^~~~~~~~~~~~~~~~~~~~~\n")},
    {"unknown word with no keyword close to it", "", D + "  banana n\n",
     {"m"}, {},
     1, std::string("Error in line 2 while reading\nb\n"),
     1, std::string("m.tpl:2:3: error: unknown word 'banana' in DATA_SECTION; a declaration starts with a keyword such as 'init_int' or 'init_vector'\n"
                    "    2 |   banana n\n"
                    "      |   ^~~~~~\n")},
    {"unknown header", "", D + "MY_SECTION\n",
     {"m"}, {},
     1, std::string("Error in line 2 while reading\nM\n"),
     1, std::string("m.tpl:2:1: error: unknown section header 'MY_SECTION'; the headers are DATA_SECTION, PARAMETER_SECTION, PROCEDURE_SECTION and the optional INITIALIZATION_SECTION, PRELIMINARY_CALCS_SECTION, REPORT_SECTION, FINAL_SECTION, RUNTIME_SECTION, BETWEEN_PHASES_SECTION, SLAVE_SECTION, GLOBALS_SECTION and TOP_OF_MAIN_SECTION\n"
                    "    2 | MY_SECTION\n"
                    "      | ^~~~~~~~~~\n")},
};

// The common slips, each on the failure that the translator really meets.
const Row kHints[] = {
    {"blank inside a bounds list", "", D + "  init_vector v(1, 3)\n",
     {"m"}, {},
     1, std::string("Error in line 2 while reading\n(\n"),
     1, std::string("m.tpl:2:16: error: the bounds list '(1, 3)' of 'v' holds a blank; write it without blanks: 'v(1,3)'\n"
                    "    2 |   init_vector v(1, 3)\n"
                    "      |                ^~~~~~\n")},
    {"blank before a bounds list", "", D + "\tinit_vector v (1,3)\n",
     {"m"}, {},
     1, std::string("Error in line 2 while reading\n(\n"),
     1, std::string("m.tpl:2:16: error: the bounds list '(1,3)' of 'v' is set apart by a blank; write it without blanks: 'v(1,3)'\n"
                    "    2 | \tinit_vector v (1,3)\n"
                    "      | \t              ^~~~~\n")},
    {"bounds list without its closing parenthesis", "", D + "  init_vector v(1,3\n",
     {"m"}, {},
     1, std::string("Error in line 2 while reading\n(\n"),
     1, std::string("m.tpl:2:16: error: the bounds list of 'v' has no closing ')' on its line\n"
                    "    2 |   init_vector v(1,3\n"
                    "      |                ^~~~\n")},
    {"bounds list of a form the keyword does not take", "", D + "  init_vector v(1,2,3,4)\n",
     {"m"}, {},
     1, std::string("Error in line 2 while reading\n(\n"),
     1, std::string("m.tpl:2:16: error: 'init_vector' takes a bare name, (first,last) or (first,last,phase); 4 arguments given\n"
                    "    2 |   init_vector v(1,2,3,4)\n"
                    "      |                ^~~~~~~~~\n")},
    {"code line without its blank", "", D + P + "PROCEDURE_SECTION\nf=0;\n",
     {"m"}, {},
     1, std::string("Error in line 5 while reading\nf\n"),
     1, std::string("m.tpl:5:1: error: the code line 'f' in PROCEDURE_SECTION does not start with a blank; code lines there start with a blank or a tab: indent the line\n"
                    "    5 | f=0;\n"
                    "      | ^\n")},
    {"REPORT_SECTION line without its blank", "", M + "REPORT_SECTION\nreport << f;\n",
     {"m"}, {},
     1, std::string("Error in line 7 while reading\nr\n"),
     1, std::string("m.tpl:7:1: error: the code line 'report' in REPORT_SECTION does not start with a blank; code lines there start with a blank or a tab: indent the line\n"
                    "    7 | report << f;\n"
                    "      | ^~~~~~\n")},
    {"FUNCTION body line without its blank", "", M + "FUNCTION g\nf=1;\n",
     {"m"}, {},
     1, std::string("Error in line 7 while reading\nf\n"),
     1, std::string("m.tpl:7:1: error: the code line 'f' in a FUNCTION body does not start with a blank; code lines there start with a blank or a tab: indent the line\n"
                    "    7 | f=1;\n"
                    "      | ^\n")},
    {"PRELIMINARY_CALCS_SECTION line after a tab", "", D + P + "PRELIMINARY_CALCS_SECTION\n\tx=1;\n",
     {"m"}, {},
     1, std::string("Error in line 5 while reading\nx\n"),
     1, std::string("m.tpl:5:2: error: the code line 'x' in PRELIMINARY_CALCS_SECTION is not indented enough; code lines there start with a blank (a tab is not enough)\n"
                    "    5 | \tx=1;\n"
                    "      | \t^\n"
                    "m.tpl:5:2: note: tplc -relaxed accepts tab-indented code lines in PRELIMINARY_CALCS_SECTION and BETWEEN_PHASES_SECTION\n")},
    {"LOCAL_CALCS line after one blank", "", D + "  init_int n\n LOCAL_CALCS\n x=1;\n END_CALCS\n",
     {"m"}, {},
     1, std::string("Error in line 4 while reading\nx\n"),
     1, std::string("m.tpl:4:2: error: the code line 'x' in a LOCAL_CALCS block is not indented enough; code lines there start with two blanks or tabs\n"
                    "    4 |  x=1;\n"
                    "      |  ^\n")},
    {"last line without its line end", "", D + P + "PROCEDURE_SECTION\n  f=0;",
     {"m"}, {},
     1, std::string("Error in line 5 while reading\nf\n"),
     1, std::string("m.tpl:5:3: error: the last line of the template has no line end, so 'f' in PROCEDURE_SECTION is not read as part of a whole line; end the template with a newline\n"
                    "    5 |   f=0;\n"
                    "      |   ^\n")},
    {"last comment line without its line end", "", M + "// done",
     {"m"}, {},
     1, std::string("Error in line 6 while reading\n/\n"),
     1, std::string("m.tpl:6:1: error: the last line of the template has no line end, so '/' in PROCEDURE_SECTION is not read as part of a whole line; end the template with a newline\n"
                    "    6 | // done\n"
                    "      | ^\n")},
    {"indented last comment line without its line end", "", M + "  // done",
     {"m"}, {},
     1, std::string("Error in line 6 while reading\n/\n"),
     1, std::string("m.tpl:6:3: error: the last line of the template has no line end, so '/' in PROCEDURE_SECTION is not read as part of a whole line; end the template with a newline\n"
                    "    6 |   // done\n"
                    "      |   ^\n")},
    {"typed FUNCTION with a blank before its parenthesis", "", M + "FUNCTION dvariable g (double x)\n  return x;\n",
     {"m"}, {},
     1, std::string("Error in line 6 while reading\ng\n"),
     1, std::string("m.tpl:6:20: error: a blank stands between the function name 'g' and its '('; write 'g(' with nothing between, as in 'FUNCTION dvariable g(double x)'\n"
                    "    6 | FUNCTION dvariable g (double x)\n"
                    "      |                    ^\n")},
    {"base name with its .tpl extension", "", M,
     {"m.tpl"}, {},
     1, std::string("Error trying to open input file m.tpl.tpl\n"),
     1, std::string("tplc: error: cannot open the template 'm.tpl.tpl': the base name is given with its .tpl extension; run 'tplc m' to read m.tpl\n")},
    // The extension hint only where the template of that name is a file.
    {"base name with .tpl, no such template either", "", std::nullopt,
     {"m.tpl"}, {},
     1, std::string("Error trying to open input file m.tpl.tpl\n"),
     1, std::string("tplc: error: cannot open the template 'm.tpl.tpl': check the base name and run tplc in the directory that holds the template\n")},
    {"base name with .tpl that names a directory", "", std::nullopt,
     {"m.tpl"}, {"m.tpl"},
     1, std::string("Error trying to open input file m.tpl.tpl\n"),
     1, std::string("tplc: error: cannot open the template 'm.tpl.tpl': check the base name and run tplc in the directory that holds the template\n")},
    {"misspelt section header", "", D + "PARAMETR_SECTION\n",
     {"m"}, {},
     1, std::string("Error in line 2 while reading\nP\n"),
     1, std::string("m.tpl:2:1: error: unknown section header 'PARAMETR_SECTION' in DATA_SECTION; did you mean 'PARAMETER_SECTION'?\n"
                    "    2 | PARAMETR_SECTION\n"
                    "      | ^~~~~~~~~~~~~~~~\n")},
    {"misspelt header in a code section", "", M + "REPORT_SECTON\n",
     {"m"}, {},
     1, std::string("Error in line 6 while reading\nR\n"),
     1, std::string("m.tpl:6:1: error: unknown section header 'REPORT_SECTON' in PROCEDURE_SECTION; did you mean 'REPORT_SECTION'?\n"
                    "    6 | REPORT_SECTON\n"
                    "      | ^~~~~~~~~~~~~\n")},
    {"misspelt first header", "", std::string("DATA_SECTON\n"),
     {"m"}, {},
     1, std::string("Error in line 1 while reading\nD\n"),
     1, std::string("m.tpl:1:1: error: unknown section header 'DATA_SECTON'; did you mean 'DATA_SECTION'?\n"
                    "    1 | DATA_SECTON\n"
                    "      | ^~~~~~~~~~~\n")},
};

// What the unrecognised text is called in each kind of place, and the
// template line as shown: cut around a far column, bytes that are not
// printable, carriage returns before newlines; known options pass.
const Row kPlaces[] = {
    {"a header word on an indented code line opens no section", "",
     D + P + "PROCEDURE_SECTION\n  f=0;\n  FINAL_SECTION\nx=1;\n",
     {"m"}, {},
     1, std::string("Error in line 7 while reading\nx\n"),
     1, std::string("m.tpl:7:1: error: the code line 'x' in PROCEDURE_SECTION does not start with a blank; code lines there start with a blank or a tab: indent the line\n"
                    "    7 | x=1;\n"
                    "      | ^\n")},
    {"text before the first header", "", std::string("hello\n"),
     {"m"}, {},
     1, std::string("Error in line 1 while reading\nh\n"),
     1, std::string("m.tpl:1:1: error: unexpected 'hello' before the first section header; a template starts with DATA_SECTION, GLOBALS_SECTION or TOP_OF_MAIN_SECTION\n"
                    "    1 | hello\n"
                    "      | ^~~~~\n")},
    {"INITIALIZATION_SECTION entry without a value", "", D + P + "INITIALIZATION_SECTION\n  b\n",
     {"m"}, {},
     1, std::string("Error in line 5 while reading\nb\n"),
     1, std::string("m.tpl:5:3: error: unexpected 'b' in INITIALIZATION_SECTION; each entry is a parameter's name and its value, as in 'b 0.5'\n"
                    "    5 |   b\n"
                    "      |   ^\n")},
    {"argument that is no name", "", D + "  init_vector 3v(1,2)\n",
     {"m"}, {},
     1, std::string("Error in line 2 while reading\n3\n"),
     1, std::string("m.tpl:2:15: error: unexpected '3v' in the arguments of 'init_vector'; the arguments begin with the declared object's name, a letter or '_' first\n"
                    "    2 |   init_vector 3v(1,2)\n"
                    "      |               ^~\n")},
    {"arguments without a name", "", D + "  init_vector (1,2)\n",
     {"m"}, {},
     1, std::string("Error in line 2 while reading\n(\n"),
     1, std::string("m.tpl:2:15: error: unexpected '(' in the arguments of 'init_vector'; the arguments begin with the declared object's name, as in 'init_vector x(1,n)'\n"
                    "    2 |   init_vector (1,2)\n"
                    "      |               ^\n")},
    {"a byte that is not printable", "", D + "  init_int n" "\x01" "\n",
     {"m"}, {},
     1, std::string("Error in line 2 while reading\n" "\x01" "\n"),
     1, std::string("m.tpl:2:13: error: unexpected byte 0x01 in DATA_SECTION; remove it\n"
                    "    2 |   init_int n?\n"
                    "      |             ^\n")},
    {"an error far into a long line", "", D + std::string("  init_int ") + std::string(300, 'n') + " #\n",
     {"m"}, {},
     1, std::string("Error in line 2 while reading\n#\n"),
     1, std::string("m.tpl:2:313: error: unexpected '#' in DATA_SECTION; a declaration starts with a keyword such as 'init_int' or 'init_vector'\n"
                    "    2 | ...nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn #\n"
                    "      |                                                                                    ^\n")},
    {"carriage returns before newlines", "", std::string("DATA_SECTION\r\n  init_int n\r\n  # x\r\n"),
     {"m"}, {},
     1, std::string("Error in line 3 while reading\n#\n"),
     1, std::string("m.tpl:3:3: error: unexpected '#' in DATA_SECTION; a declaration starts with a keyword such as 'init_int' or 'init_vector'\n"
                    "    3 |   # x\n"
                    "      |   ^\n")},
    // The place that a code line's explanation names, in every code section
    // and after the headers and FUNCTION lines that switch between them.
    {"FINAL_SECTION line", "", M + "FINAL_SECTION\nx=1;\n",
     {"m"}, {},
     1, std::string("Error in line 7 while reading\nx\n"),
     1, std::string("m.tpl:7:1: error: the code line 'x' in FINAL_SECTION does not start with a blank; code lines there start with a blank or a tab: indent the line\n"
                    "    7 | x=1;\n"
                    "      | ^\n")},
    {"REPORT_SECTION line", "", M + "REPORT_SECTION\nx=1;\n",
     {"m"}, {},
     1, std::string("Error in line 7 while reading\nx\n"),
     1, std::string("m.tpl:7:1: error: the code line 'x' in REPORT_SECTION does not start with a blank; code lines there start with a blank or a tab: indent the line\n"
                    "    7 | x=1;\n"
                    "      | ^\n")},
    {"typed FUNCTION body line", "", M + "FUNCTION double h(int i)\nx=1;\n",
     {"m"}, {},
     1, std::string("Error in line 7 while reading\nx\n"),
     1, std::string("m.tpl:7:1: error: the code line 'x' in a FUNCTION body does not start with a blank; code lines there start with a blank or a tab: indent the line\n"
                    "    7 | x=1;\n"
                    "      | ^\n")},
    {"FUNCTION body after REPORT_SECTION", "", M + "REPORT_SECTION\n  x=1;\nFUNCTION g\nx=1;\n",
     {"m"}, {},
     1, std::string("Error in line 9 while reading\nx\n"),
     1, std::string("m.tpl:9:1: error: the code line 'x' in a FUNCTION body does not start with a blank; code lines there start with a blank or a tab: indent the line\n"
                    "    9 | x=1;\n"
                    "      | ^\n")},
    {"FINAL_SECTION after a FUNCTION body", "", M + "FUNCTION g\n  x=1;\nFINAL_SECTION\nx=1;\n",
     {"m"}, {},
     1, std::string("Error in line 9 while reading\nx\n"),
     1, std::string("m.tpl:9:1: error: the code line 'x' in FINAL_SECTION does not start with a blank; code lines there start with a blank or a tab: indent the line\n"
                    "    9 | x=1;\n"
                    "      | ^\n")},
    {"SLAVE_SECTION line", "", M + "SLAVE_SECTION\nx=1;\n",
     {"m"}, {},
     1, std::string("Error in line 7 while reading\nx\n"),
     1, std::string("m.tpl:7:1: error: the code line 'x' in SLAVE_SECTION does not start with a blank; code lines there start with a blank or a tab: indent the line\n"
                    "    7 | x=1;\n"
                    "      | ^\n")},
    {"PRELIMINARY_CALCS_SECTION line", "", M + "PRELIMINARY_CALCS_SECTION\nx=1;\n",
     {"m"}, {},
     1, std::string("Error in line 7 while reading\nx\n"),
     1, std::string("m.tpl:7:1: error: the code line 'x' in PRELIMINARY_CALCS_SECTION does not start with a blank; code lines there start with a blank (a tab is not enough): indent the line\n"
                    "    7 | x=1;\n"
                    "      | ^\n")},
    {"BETWEEN_PHASES_SECTION line", "", M + "BETWEEN_PHASES_SECTION\nx=1;\n",
     {"m"}, {},
     1, std::string("Error in line 7 while reading\nx\n"),
     1, std::string("m.tpl:7:1: error: the code line 'x' in BETWEEN_PHASES_SECTION does not start with a blank; code lines there start with a blank (a tab is not enough): indent the line\n"
                    "    7 | x=1;\n"
                    "      | ^\n")},
    {"known options before the base name, -o with its directory", "", M,
     {"-bounds", "-lines", "-o", "-out", "-no_pad", "m"}, {"-out"},
     0, std::string(),
     0, std::string()},
};

// Every message of the messages table that has a plain text has a row,
// with the plain message that the row names; out of memory, the messages
// that only -all_errors writes (its end after the fiftieth error, a
// missing line end after a mistake on the last line) and those of file
// systems that fail a lock or a rename have tests of their own.
TEST(GnuErrors, EveryMessageHasARow) {
    // Filled from kRefusals and no other table: a message whose row stands in kHints or
    // kSuggestions still needs one there. Rows with an empty identity add "" to the set, and
    // several rows with the same identity, such as the two for preliminary_needs_parameter, count
    // once.
    std::set<std::string> covered;
    for (const Row& row : kRefusals) covered.insert(row.message);
    // Goes through the table of messages itself, so a message added there with a plain text fails
    // this test until kRefusals has a row for it or it joins the exceptions below. A message whose
    // plain text is empty is passed over. Formatting is among the exceptions because no row has
    // -format in its arguments; format_test.cpp checks a failing write of the formatted template
    // with /dev/full.
    for (const msg::MessageRow& message : msg::message_rows)
        if (!message.plain.empty() && message.id != msg::out_of_memory && message.id != msg::too_many_errors &&
            message.id != msg::missing_line_end && message.id != msg::no_lock &&
            message.id != msg::output_not_restored && message.id != msg::output_not_removed &&
            message.id != msg::formatted_output) {
            // EXPECT and not ASSERT, so that one run lists all the messages that lack a row. The
            // name is turned into a std::string because that is the key type of the set.
            EXPECT_TRUE(covered.count(std::string(message.name))) << "no row for " << message.name;
        }
}

// std::begin and std::end take the size from the array, here and in the three tests below, so a
// row added to a table is run without any other change. This table also holds the two rows whose
// status depends on the option and the warnings that leave the status at 0.
TEST(GnuErrors, EveryRefusalAndWarning) { check_rows(std::begin(kRefusals), std::end(kRefusals)); }

// The plain message names just the first character of the unknown word ("i" for
// init_bounded_numbr), while the other names the whole word and underlines it. INIT_INT must lead
// to init_int although seven of its bytes differ, so letter case may not count as distance. The
// last rows hold the other side: for banana no keyword is suggested, and for MY_SECTION the
// headers are listed.
TEST(GnuErrors, SuggestionsOfKeywordsAndHeaders) { check_rows(std::begin(kSuggestions), std::end(kSuggestions)); }

// Most of these rows have the same kind of plain message, "Error in line N while reading" and one
// character; what is tested is that the cause is told apart behind it. "v(1, 3)", "v (1,3)" and
// "v(1,3" all stop at a '(' in column 16 and need three explanations. The three rows of a base
// name with .tpl show that the hint depends on m.tpl being there as a regular file.
TEST(GnuErrors, HintsOfTheCommonSlips) { check_rows(std::begin(kHints), std::end(kHints)); }

TEST(GnuErrors, WhereTheUnrecognisedTextStands) { check_rows(std::begin(kPlaces), std::end(kPlaces)); }

// The column counts bytes of the line as the scanner reads it, also after
// the input buffer has been refilled many times: an error on the last line
// of a template of many megabytes, and far into a line longer than a read.
TEST(GnuErrors, ColumnAfterManyRefills) {
    // Valid declarations whose only task is length. Their names differ by the number, so that the
    // mistake on the last line is the first thing for the translator to stop at.
    std::string body;
    // Each line has 13 bytes besides its digits, which makes 2,600,000 bytes and 1,088,890 digits,
    // about 3.7 million bytes in all.
    for (int i = 0; i < 200000; ++i) body += "  init_int n" + std::to_string(i) + "\n";
    // The '#' follows two blanks, the eight letters of init_int and three blanks, so it stands in
    // column 14. A column that went on counting from the start of a buffer, and not of the line,
    // would come out quite different.
    std::string tpl = D + body + "  init_int   #\n";
    // Just the template and the arguments count here. The statuses and texts after them fill the
    // places of the Row and are not compared, because the outcome is checked below without
    // check_rows. That also spares this long template the plain run and the checks of fixes and
    // formatting.
    Row row{"long template", "", tpl, {"m"}, {}, 1, "", 1, ""};
    Outcome o = run_row(row, true);
    EXPECT_EQ(o.status, 1);
    // One line for DATA_SECTION, 200,000 declarations, and the line with the mistake after them:
    // 200002.
    std::string line = std::to_string(200000 + 2);
    // The first line of the output is compared in full. The template line and the caret below it
    // are left to expect_well_formed, which ties them to the same line number and to column 14.
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')),
              "m.tpl:" + line + ":14: error: unexpected '#' in the arguments of 'init_int'; the arguments begin with "
              "the declared object's name, a letter or '_' first");
    expect_well_formed(o.err);

    // One line much longer than a read: 11 bytes up to the name, 20,000 of the name and one blank
    // put the '#' in column 20013.
    std::string wide = D + "  init_int " + std::string(20000, 'x') + " #\n";
    Outcome w = run_row(Row{"wide line", "", wide, {"m"}, {}, 1, "", 1, ""}, true);
    // Everything before ": error", that is the file, line and column. The column has to be checked
    // here, since a template line cut at its left is exempt from the comparison with the caret in
    // expect_well_formed.
    EXPECT_EQ(w.err.substr(0, w.err.find(": error")), "m.tpl:2:20013");
    expect_well_formed(w.err);
    // Shown whole, the template line and the padding of the caret line would each take more than
    // 20,000 bytes. The limit is loose on purpose of the check, which is the cut itself and not
    // its exact width.
    EXPECT_LT(w.err.size(), 1000u);  // the template line is cut to a window around the column

    // A name longer than the engine's buffer, which grows to hold it.
    std::string longest = D + "  init_int " + std::string(300000, 'x') + " #\n";
    // Fifteen times the name above, with the position worked out in the same way: 11 + 300,000 + 1
    // bytes stand before the '#', which gives column 300013. A token of this length must not lose
    // or repeat bytes in the count while the buffer grows.
    Outcome l = run_row(Row{"name longer than the buffer", "", longest, {"m"}, {}, 1, "", 1, ""}, true);
    EXPECT_EQ(l.err.substr(0, l.err.find(": error")), "m.tpl:2:300013");
}

// The warnings come in template order and the template is read on from
// the last one: lines ending in carriage return and newline, several
// warnings on one line, and one after them all point at their own place.
TEST(GnuErrors, WarningsInTemplateOrder) {
    std::string tpl = D + P + "  matrix A\r\n  matrix B\r\n  matrix C matrix DD   matrix E\r\n  matrix F\n" +
                      "PROCEDURE_SECTION\n  f=0;\n";
    auto warning = [](int line, int column, const std::string& name, const std::string& shown) {
        std::string caret = std::string(static_cast<size_t>(column - 1), ' ') + "^" + std::string(name.size() - 1, '~');
        return "m.tpl:" + std::to_string(line) + ":" + std::to_string(column) + ": warning: '" + name +
               "' is created as an unallocated matrix(): it has fewer bounds than its keyword allocates; give all "
               "the bounds, or allocate it in code before use\n    " +
               std::to_string(line) + " | " + shown + "\n      | " + caret + "\n";
    };
    auto plain = [](int line) { return "warning -- creating unallocated matrix() at line " + std::to_string(line) + "\n"; };
    const std::string shared = "  matrix C matrix DD   matrix E";
    // Both texts are the warnings joined in the order of the template, so one that came late,
    // twice or not at all breaks the comparison. The statuses are 0, as a warning does not stop
    // the translation.
    const Row rows[] = {{"warnings in order", "unallocated", tpl, {"m"}, {}, 0,
                         plain(4) + plain(5) + plain(6) + plain(6) + plain(6) + plain(7), 0,
                         warning(4, 10, "A", "  matrix A") + warning(5, 10, "B", "  matrix B") +
                             warning(6, 10, "C", shared) + warning(6, 19, "DD", shared) + warning(6, 31, "E", shared) +
                             warning(7, 10, "F", "  matrix F")}};
    // A table of one row, so that the warnings also get the general checks: the form of each
    // message, the same files with and without the option, the fixes and the formatting.
    check_rows(std::begin(rows), std::end(rows));
}

}  // namespace
