// Code lines of every code section and of FUNCTION bodies, and the
// FUNCTION and FUNCTION_DECLARATION lines with their heads, prototypes and pad
// reference lines.
#include "tests/e2e/expected_text.h"
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

namespace {

using std::string;
namespace expected = e2e::expected;
using expected::unread;

// Expected texts for code bodies are joined from pieces like these, and a piece that follows a
// body starts with the brace that closes it. In a single contains() string the pieces must stand
// next to each other in the output, so a stray, lost or moved byte between head, body and next
// head makes the match fail.
const string kUserfunction = "}\n\n" + expected::userfunction_head;
// The generator writes this function itself when the template has no PRELIMINARY_CALCS_SECTION, so
// it marks the end of the last code body in nearly all the cases here. Only the row for that
// section needs a different text to follow.
const string kDefaultPreliminary = "}\n\nvoid model_parameters::preliminary_calculations(void){";
const string kProcedureDeclarations = expected::procedure_section_header();
// Placed right after the last expected prototype, this proves that no further declaration was
// written before the class closes.
const string kHeaderEnd = "\n};\n";

// One code section: how a template reaches it, the head of its body in the
// allocation stream, the text that follows the body when the template ends
// there, and the line number of the first line of the body.
struct CodeSection {
    string name;
    // Ends with the line that opens the section, so that lines appended to it are the first lines
    // of the body.
    string opening;
    string head;
    // Begins with the closing brace of the body. Without it a case would not notice extra text
    // written after the last expected line.
    string follows;
    int first_line;
    // When false, the tab-indented line must stop the run with an error instead of being dropped.
    bool takes_tab;  // a tab-indented line is a code line
    bool keeps_blank_lines;  // an indented line of blanks only is copied
    // When false, an unended last line is accepted and the output gains the missing line end.
    bool needs_line_end;  // the last line needs its line end
};

const std::vector<CodeSection>& code_sections() {
    // Built on the first call, which comes from a running test, so the namespace-scope strings
    // copied into the rows are already initialised. A new section needs its opening, its first
    // line and its three flags to agree, since the same list of cases is run on each row.
    static const std::vector<CodeSection> sections = {
        {"PROCEDURE_SECTION", e2e::minimal("", "", ""), kUserfunction, kDefaultPreliminary, 5, true, true, true},
        {"PRELIMINARY_CALCS_SECTION", e2e::minimal() + "PRELIMINARY_CALCS_SECTION\n", expected::preliminary_opening,
         "}\n\nmodel_data::~model_data()", 7, false, false, false},
        {"BETWEEN_PHASES_SECTION", e2e::minimal() + "BETWEEN_PHASES_SECTION\n", expected::between_phases_opening,
         kDefaultPreliminary, 7, false, false, false},
        {"SLAVE_SECTION", e2e::minimal() + "SLAVE_SECTION\n", expected::slave_opening, kDefaultPreliminary, 7, true,
         true, true},
        // REPORT_SECTION, FINAL_SECTION and FUNCTION bodies share the
        // procedure lines' rules, tab-indented and blank-only lines too.
        {"REPORT_SECTION", e2e::minimal() + "REPORT_SECTION\n", expected::report_opening, kDefaultPreliminary, 7, true,
         true, true},
        {"FINAL_SECTION", e2e::minimal() + "FINAL_SECTION\n", expected::final_opening, kDefaultPreliminary, 7, true,
         true, true},
        {"FUNCTION body", e2e::minimal() + "FUNCTION g\n", "}\n\nvoid model_parameters::g(void)\n{\n",
         kDefaultPreliminary, 7, true, true, true},
    };
    return sections;
}

// Runs `lines` as the body of the section and expects the body to hold
// exactly `body`, or the run to stop with `err`.
void check_body(const CodeSection& s, const string& case_name, const string& lines, const string& body,
                const string& err = "") {
    e2e::Case c;
    c.name = s.name + ": " + case_name;
    // The lines come last in the template, so the body ends where the template ends and s.follows
    // is what the generator writes next.
    c.tpl = s.opening + lines;
    // An empty err means that success is expected. In the other case `body` is not looked at,
    // which is why callers pass "" for it.
    if (err.empty()) {
        // Head, body and following text are one string, not three, so the body has to match
        // exactly, though only part of m.cpp is compared.
        c.files = e2e::success_files({{"m.cpp", e2e::contains({s.head + body + s.follows})}});
    } else {
        c.status = 1;
        c.err = err;
        c.files = e2e::failure_files();
    }
    e2e::check(c);
}

// Each input runs in each section. Inputs that all sections treat alike have one expectation, and
// the three flags choose between two expectations where the sections differ.
TEST(Procedure, CodeLinesOfEveryCodeSection) {
    for (const CodeSection& s : code_sections()) {
        const int l = s.first_line;
        check_body(s, "indented line copied byte for byte", "  x=1; // note \n  y=2;\n", "  x=1; // note \n  y=2;\n");
        check_body(s, "indented header word is code", "  PROCEDURE_SECTION\n", "  PROCEDURE_SECTION\n");
        check_body(s, "indented FUNCTION is code", "  FUNCTION f\n", "  FUNCTION f\n");
        check_body(s, "empty lines and first-column comments dropped", "\n  x=1;\n\n// note\n", "  x=1;\n");
        check_body(s, "line holding only semicolons after the indentation", "  ;;\n", "  ;;\n");
        // The refusal names x and not the tab, so the tab itself has been passed over by the time
        // the scan stops.
        if (s.takes_tab)
            check_body(s, "tab-indented line copied", "\tx=1;\n", "\tx=1;\n");
        else
            check_body(s, "tab-indented line refused", "  a=0;\n\tx=1;\n", "", unread(l + 1, "x"));
        if (s.keeps_blank_lines)
            check_body(s, "line of three blanks copied", "   \n  x=1;\n", "   \n  x=1;\n");
        else
            check_body(s, "line of three blanks dropped", "   \n  x=1;\n", "  x=1;\n");
        // The refused text is reported at x, after its two blanks, just as for a line that starts
        // in the first column.
        if (s.needs_line_end)
            check_body(s, "last line without a line end refused", "  a=0;\n  x=1;", "", unread(l + 1, "x"));
        else
            check_body(s, "last line without a line end copied", "  a=0;\n  x=1;", "  a=0;\n  x=1;\n");
        check_body(s, "first-column code refused", "  a=0;\nx=1;\n", "", unread(l + 1, "x"));
    }
}

// Each FUNCTION line leaves two traces: a head in m.cpp that closes the body before it, and a
// prototype in m.htp. An argument list makes the line typed. A typed prototype is indented by one
// blank and keeps its arguments, while a void one is indented by two and gets (void).
TEST(Procedure, FunctionHeadsAndPrototypes) {
    struct Row {
        string name, line, alloc, header;
    };
    // Typed lines are split at a blank, and model_parameters:: goes in front of what follows it.
    // For "compute(int i)" the only such blank lies inside the argument list, so "compute(int"
    // becomes the return type and "i)" the name. Runs of blanks around the return type shrink to
    // one in both outputs. A comment after a void name is dropped.
    const std::vector<Row> rows = {
        {"typed function", "FUNCTION dvar_vector g(int i)", "}\n\ndvar_vector model_parameters::g(int i)\n{\n",
         " dvar_vector g(int i);\n"},
        {"typed function, blanks around the return type", "FUNCTION   double  h(double x, int k)",
         "}\n\ndouble model_parameters::h(double x, int k)\n{\n", " double h(double x, int k);\n"},
        {"typed head takes a trailing comment in", "FUNCTION double f(x) // g(y)",
         "}\n\ndouble model_parameters::f(x) // g(y)\n{\n", " double f(x) // g(y);\n"},
        {"argument list without a return type splits at the first blank", "FUNCTION compute(int i)",
         "}\n\ncompute(int model_parameters::i)\n{\n", " compute(int i);\n"},
        {"void function", "FUNCTION compute_x", "}\n\nvoid model_parameters::compute_x(void)\n{\n",
         "  void compute_x(void);\n"},
        {"void function, two blanks", "FUNCTION  compute_y", "}\n\nvoid model_parameters::compute_y(void)\n{\n",
         "  void compute_y(void);\n"},
        {"void function with a trailing comment", "FUNCTION compute_z // why",
         "}\n\nvoid model_parameters::compute_z(void)\n{\n", "  void compute_z(void);\n"},
    };
    for (const Row& row : rows) {
        e2e::Case c;
        c.name = row.name;
        // The default procedure line f=0; comes before the tested line and x=1; after it, so the
        // expected text shows both that the procedure body is closed and that the new one takes
        // the next code line.
        c.tpl = e2e::minimal() + row.line + "\n  x=1;\n";
        c.files = e2e::success_files(
            {{"m.cpp", e2e::contains({kUserfunction + "  f=0;\n" + row.alloc + "  x=1;\n" + kDefaultPreliminary})},
             {"m.htp", e2e::contains({kProcedureDeclarations + row.header + kHeaderEnd})}});
        e2e::check(c);
    }
}

// A declaration must change the header alone. The "; " rows put the keyword beyond the first
// column, where another pattern recognises it, and expect the same prototype as the first-column
// rows, with no semicolon copied into the body.
TEST(Procedure, DeclarationsOnlyDeclare) {
    struct Row {
        string name, line, header;
    };
    const std::vector<Row> rows = {
        {"typed declaration", "FUNCTION_DECLARATION double g(double x)", " double g(double x);\n"},
        {"typed declaration after a blank", "; FUNCTION_DECLARATION double g(double x)", " double g(double x);\n"},
        {"typed declaration, blanks before the name", "FUNCTION_DECLARATION  int   k(int i)", " int k(int i);\n"},
        {"void declaration", "FUNCTION_DECLARATION helper", "  void helper(void);\n"},
        {"void declaration after a blank", "; FUNCTION_DECLARATION helper", "  void helper(void);\n"},
    };
    for (const Row& row : rows) {
        e2e::Case c;
        c.name = row.name;
        // The lines after the declaration stay in the open body.
        c.tpl = e2e::minimal() + row.line + "\n  x=1;\n";
        // f=0; and x=1; are adjacent here, so a brace, a head or any other text written for the
        // declaration would break the match.
        c.files = e2e::success_files(
            {{"m.cpp", e2e::contains({kUserfunction + "  f=0;\n  x=1;\n" + kDefaultPreliminary})},
             {"m.htp", e2e::contains({kProcedureDeclarations + row.header + kHeaderEnd})}});
        e2e::check(c);
    }
}

TEST(Procedure, PrototypesInTemplateOrderAcrossSections) {
    e2e::Case c;
    c.name = "FUNCTION after REPORT_SECTION closes report; the next header closes the function";
    // The function lines and section lines alternate so that each kind closes a body opened by the
    // other. FUNCTION_DECLARATION c stands in the BETWEEN_PHASES_SECTION body, and y=2; must still
    // be followed directly by the slave head.
    c.tpl = e2e::minimal() +
            "FUNCTION a\n  x=1;\nREPORT_SECTION\n  report << f;\nFUNCTION double b(int i)\n  return i;\n"
            "BETWEEN_PHASES_SECTION\n  y=2;\nFUNCTION_DECLARATION c\nSLAVE_SECTION\n  return z;\n";
    // The prototypes of the sections stand among those of the functions, in the order in which the
    // template names them: a, b, between_phases_calculations, c, get_slave_assignments.
    // REPORT_SECTION adds no line between a and b.
    c.files = e2e::success_files(
        {{"m.cpp", e2e::contains({kUserfunction + "  f=0;\n}\n\nvoid model_parameters::a(void)\n{\n  x=1;\n" +
                                  expected::report_opening +
                                  "  report << f;\n}\n\ndouble model_parameters::b(int i)\n{\n  return i;\n" +
                                  expected::between_phases_opening + "  y=2;\n" + expected::slave_opening +
                                  "  return z;\n" + kDefaultPreliminary})},
         {"m.htp", e2e::contains({kProcedureDeclarations +
                                  "  void a(void);\n double b(int i);\n  void between_phases_calculations(void);\n"
                                  "  void c(void);\n  virtual imatrix get_slave_assignments(void);\n" +
                                  kHeaderEnd})}});
    e2e::check(c);
}

TEST(Procedure, PadReferenceLinesOpenEveryProcedureBody) {
    // x is declared in the data section and m in the parameter section, so the reference lines
    // follow the order of declaration across both.
    const string pads = "  dvector& x= *pad_x;\n  dmatrix& m= *pad_m;\n";
    const string tpl = e2e::minimal("  init_int n\n  !!CLASS dvector x(1,n)\n", "  !!CLASS dmatrix m(1,n,1,n)\n") +
                       "FUNCTION g\n  y=1;\nFUNCTION double h(int i)\nFUNCTION_DECLARATION k\n  return i;\n"
                       "REPORT_SECTION\nFUNCTION_DECLARATION double q(int j)\n";
    // Both members are released in the model_parameters destructor, also x from the data section.
    // The same text is expected in both runs below, since -no_pad must not affect the release.
    const string release = "\nmodel_parameters::~model_parameters()\n{\n  delete pad_x;\n  pad_x = NULL;\n"
                           "  delete pad_m;\n  pad_m = NULL;\n}\n";
    e2e::Case c;
    c.name = "two pad members, reference lines in order";
    c.tpl = tpl;
    c.files = e2e::success_files(
        {{"m.cpp", e2e::contains({kUserfunction + pads + "  f=0;\n}\n\nvoid model_parameters::g(void)\n{\n" + pads +
                                  "  y=1;\n}\n\ndouble model_parameters::h(int i)\n{\n" + pads + pads +
                                  "  return i;\n" + expected::report_opening + pads + "}\n", release})}});
    e2e::check(c);

    // The Case is reused with its template unchanged. The new args replace the whole list, so the
    // model name m is given again beside the option.
    c.name = "-no_pad leaves out the reference lines only";
    c.args = {"-no_pad", "m"};
    c.files = e2e::success_files(
        {{"m.cpp", e2e::contains({kUserfunction + "  f=0;\n}\n\nvoid model_parameters::g(void)\n{\n"
                                                  "  y=1;\n}\n\ndouble model_parameters::h(int i)\n{\n"
                                                  "  return i;\n" +
                                      expected::report_opening + "}\n",
                                  release})}});
    e2e::check(c);
}

TEST(Procedure, FunctionFailures) {
    // Three lines without a PROCEDURE_SECTION, so a function line comes too early. "FUNCTION
    // ff(x)" gets the section message here and the split message after e2e::minimal(), which shows
    // that the section is checked first.
    const string before_procedure = "DATA_SECTION\nPARAMETER_SECTION\n  objective_function_value f\n";
    struct Row {
        string name, tpl, err;
    };
    // Line numbers count from the five lines of e2e::minimal(): the next line is 6, and an empty
    // line or a code line in between moves the error to 7. The overlong rows are 502 characters (9
    // + 493) and 503 (18 + 484 + 1), without the line end. The messages are compared as they
    // stand, including the two blanks after FUNCTION_DECLARATION in the typed form.
    const std::vector<Row> rows = {
        {"FUNCTION before PROCEDURE_SECTION", before_procedure + "FUNCTION foo\n",
         "Error -- FUNCTION must be used within the PROCEDURE SECTION\n"},
        {"typed FUNCTION before PROCEDURE_SECTION", before_procedure + "FUNCTION double g(int i)\n",
         "Error -- FUNCTION must be used within the PROCEDURE SECTION\n"},
        {"typed FUNCTION without a return type, before PROCEDURE_SECTION", before_procedure + "FUNCTION ff(x)\n",
         "Error -- FUNCTION must be used within the PROCEDURE SECTION\n"},
        {"typed declaration before PROCEDURE_SECTION", before_procedure + "FUNCTION_DECLARATION double g(int i)\n",
         "Error -- FUNCTION_DECLARATION  must be used within the PROCEDURE SECTION\n"},
        {"void declaration before PROCEDURE_SECTION", before_procedure + "FUNCTION_DECLARATION foo\n",
         "Error -- FUNCTION_DECLARATION must be used within the PROCEDURE SECTION\n"},
        // Typed lines with no blank where the return type and the name split.
        {"return type and name one word", e2e::minimal() + "FUNCTION ff(x)\n",
         "Error -- FUNCTION needs a return type and a name in line 6\n"},
        {"return type glued to the keyword", e2e::minimal() + "\nFUNCTIONdouble f(x)\n",
         "Error -- FUNCTION needs a return type and a name in line 7\n"},
        {"no blank at all", e2e::minimal() + "FUNCTIONff(x)\n",
         "Error -- FUNCTION needs a return type and a name in line 6\n"},
        {"no blank after a valid typed function", e2e::minimal() + "FUNCTION double g(x)\n  x=1;\nFUNCTION gg(x)\n",
         "Error -- FUNCTION needs a return type and a name in line 8\n"},
        // In the first column the typed FUNCTION pattern matches as long a
        // text, "_DECLARATION" being its return type, and wins the tie.
        {"declaration of one word in the first column is a typed FUNCTION",
         e2e::minimal() + "FUNCTION_DECLARATION ff(x)\n",
         "Error -- FUNCTION needs a return type and a name in line 6\n"},
        {"typed declaration after a blank, return type and name one word",
         e2e::minimal() + "; FUNCTION_DECLARATION ff(x)\n",
         "Error -- FUNCTION_DECLARATION needs a return type and a name in line 6\n"},
        {"typed declaration after a blank, glued", e2e::minimal() + "; FUNCTION_DECLARATIONff(x)\n",
         "Error -- FUNCTION_DECLARATION needs a return type and a name in line 6\n"},
        {"keyword glued to an argument list is a typed FUNCTION", e2e::minimal() + "FUNCTION_DECLARATIONff(x)\n",
         "Error -- FUNCTION needs a return type and a name in line 6\n"},
        // Void lines whose name comes out empty.
        {"void FUNCTION glued to its name", e2e::minimal() + "FUNCTIONfoo\n",
         "Error -- FUNCTION needs a name in line 6\n"},
        {"FUNCTION_DECLARATION alone", e2e::minimal() + "  x=1;\nFUNCTION_DECLARATION\n",
         "Error -- FUNCTION needs a name in line 7\n"},
        // Text after the token is scanned in the procedure section.
        {"blank before the argument list", e2e::minimal() + "FUNCTION double f (double x)\n",
         unread(6, "f")},
        {"second word after a void function", e2e::minimal() + "FUNCTION foo bar\n",
         unread(6, "b")},
        {"overlong FUNCTION line", e2e::minimal() + "FUNCTION " + string(493, 'a') + "\n",
         expected::too_long},
        {"overlong typed FUNCTION line", e2e::minimal() + "FUNCTION double g(" + string(484, 'a') + ")\n",
         expected::too_long},
    };
    for (const Row& row : rows) e2e::check(e2e::refused(row.name, row.tpl, row.err));
}

// A refused line must be rejected before anything is written for it. The expected stream therefore
// stops after f=0; with the procedure body still open: a closing brace at the end would mean that
// the head had been started.
TEST(Procedure, RefusedFunctionWritesNothing) {
    // The streams hold what the sections before wrote and nothing of the line.
    const string alloc = expected::include_header + expected::data_constructor() +
                         "  pad_x = new dvector(1,2);\n}\n\n" + expected::parameter_constructor() +
                         "  f.allocate(\"f\");\n" + kUserfunction + "  dvector& x= *pad_x;\n  f=0;\n";
    for (const string& line :
         {string("FUNCTION ff(x)"), string("FUNCTIONfoo"), string("; FUNCTION_DECLARATION ff(x)")}) {
        e2e::Case c;
        c.name = "refused: " + line;
        c.tpl = e2e::minimal("  !!CLASS dvector x(1,2)\n") + line + "\n";
        c.status = 1;
        c.err = line == "FUNCTIONfoo" ? "Error -- FUNCTION needs a name in line 7\n"
                : line == "FUNCTION ff(x)" ? "Error -- FUNCTION needs a return type and a name in line 7\n"
                                           : "Error -- FUNCTION_DECLARATION needs a return type and a name in line 7\n";
        // The whole temporary stream is compared with exact(), because a contains() check would
        // still pass with text of the refused line added at the end.
        c.files = e2e::failure_files({{"xxalloc.tmp", e2e::exact(alloc)}});
        e2e::check(c);
    }
}

}  // namespace

namespace {

// A typed FUNCTION line with no blank where it splits is refused before the
// text helpers see it, however long it is.
TEST(Procedure, MissingSplitBlankIsRefusedBeforeTheLengthLimit) {
    // The length matters: a void FUNCTION line of the same 502 characters ends with
    // expected::too_long in FunctionFailures. If the split were checked after the text is handled,
    // these rows would give that message too.
    const string name(490, 'f');  // "FUNCTION " + name + "(x)": 502 characters
    struct Row {
        string name, line, err;
    };
    // Blanks straight after the keyword do not count as the split, however many there are, so the
    // row with two is refused like the first. The declaration rows are longer still, 514 and 516
    // characters.
    const std::vector<Row> rows = {
        {"502 characters", "FUNCTION " + name + "(x)", "Error -- FUNCTION needs a return type and a name in line 6\n"},
        {"two blanks", "FUNCTION  " + name + "(x)", "Error -- FUNCTION needs a return type and a name in line 6\n"},
        {"declaration in the first column", "FUNCTION_DECLARATION " + name + "(x)",
         "Error -- FUNCTION needs a return type and a name in line 6\n"},
        {"declaration after a blank", "; FUNCTION_DECLARATION " + name + "(x)",
         "Error -- FUNCTION_DECLARATION needs a return type and a name in line 6\n"},
    };
    for (const Row& row : rows) e2e::check(e2e::refused(row.name, e2e::minimal() + row.line + "\n", row.err));
}

}  // namespace
