// What -gnu_errors says about declarations that fit no form, keywords run
// together with a name, lowercase function, code lines among declarations,
// a '=' in INITIALIZATION_SECTION and non-ASCII characters; and the advice
// on output that will not compile. Each row runs three ways: without the
// option (the plain message, byte for byte as it always was, and no
// advice), with it (the exact text, line, column and caret), and in memory
// with records kept, as the editor server runs (the record's line, column,
// word and sentence agree with the -gnu_errors form).
#include "api/translation.h"
#include "tests/e2e/fixes.h"
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string D = "DATA_SECTION\n";
// Already declares the objective function, so another one added after it is the second. Rows that
// need a different parameter section write it out themselves.
const std::string P = "PARAMETER_SECTION\n  objective_function_value f\n";
// Ends inside the procedure section, so text appended to it is read as procedure code until
// another section header comes.
const std::string PR = "PROCEDURE_SECTION\n  f=0;\n";

// One template with the results of its two command line runs. The expected in-memory records are
// not stored but derived from `gnu_err`, so a changed sentence is edited in one place.
struct Row {
    const char* name;
    std::string tpl;
    int status;            // the same with and without the option
    // The whole error text of the plain run. It is also compared with the `plain` field of each
    // error record, which works because an error row shows a single error; rows with advice leave
    // it empty.
    std::string plain_err;  // without -gnu_errors
    // Groups of three lines, one group for each message: the head with position and sentence, the
    // template line, and the marks under it. Empty when there is nothing to say.
    std::string gnu_err;    // with it
};

// One message of the -gnu_errors form taken apart: its line, column and
// sentence, the template line and the marked characters under it.
struct Shown {
    // Both count from 1, so 0 is no position that a message can give.
    long long line = 0, column = 0;
    // `kind` is the word between the position and the sentence, "error" or "warning" in these
    // tables; `text` is the sentence without its newline.
    std::string kind, text;
    // The width of the marks in characters, the "^" included. It differs from a byte count once a
    // marked character takes more than one byte.
    size_t marked = 0;
};

// Splits the text at newlines and reads the lines in threes. It relies on each message taking
// exactly three lines, on a file name without a colon, as in "m.tpl", and on a newline after the
// last line. The template line in the middle of a group is not looked at.
std::vector<Shown> shown_messages(const std::string& err) {
    std::vector<std::string> lines;
    for (size_t from = 0; from < err.size();) {
        size_t end = err.find('\n', from);
        lines.push_back(err.substr(from, end - from));
        from = end + 1;
    }
    std::vector<Shown> shown;
    // The bound makes an empty text give no messages and keeps lines[i + 2] inside the vector.
    for (size_t i = 0; i + 2 < lines.size(); i += 3) {
        const std::string& head = lines[i];
        Shown s;
        // The colons after the file name, the line and the column. In "m.tpl:5:26: error: ..."
        // they are at 5, 7 and 10.
        size_t c1 = head.find(':'), c2 = head.find(':', c1 + 1), c3 = head.find(':', c2 + 1);
        // The search starts beyond the blank after c3, so the first ": " it meets ends the kind.
        // In the example c4 is 17 and the kind is the 5 characters from 12, "error". Later colons
        // stay part of the sentence.
        size_t c4 = head.find(": ", c3 + 2);
        s.line = std::stoll(head.substr(c1 + 1, c2 - c1 - 1));
        s.column = std::stoll(head.substr(c2 + 1, c3 - c2 - 1));
        s.kind = head.substr(c3 + 2, c4 - c3 - 2);
        s.text = head.substr(c4 + 2);
        const std::string& caret = lines[i + 2];
        // From the first "^" to the last mark: "^~~~" gives 4 and a lone "^" gives 1. Each mark is
        // one byte and stands for one character, so the difference of positions is a count of
        // characters.
        s.marked = caret.find_last_of("^~") - caret.find('^') + 1;
        shown.push_back(s);
    }
    return shown;
}

// Returns the line with the given number, counted from 1, without its newline, or an empty string
// when the text has fewer lines.
std::string template_line(const std::string& tpl, long long line) {
    size_t from = 0;
    for (long long l = 1; l < line && from != std::string::npos; ++l) {
        from = tpl.find('\n', from);
        // Steps past the newline. At npos the step must be left out, since adding 1 would wrap to
        // 0 and go on from the first line.
        if (from != std::string::npos) ++from;
    }
    if (from == std::string::npos) return "";
    // If the last line has no newline, find returns npos and the length comes out too large;
    // substr then stops at the end of the text.
    return tpl.substr(from, tpl.find('\n', from) - from);
}

// Counts UTF-8 characters by leaving out continuation bytes, whose two top bits are 10. "é" is the
// bytes c3 a9 and counts 1; a lone c3 that starts no whole character counts 1 as well.
size_t characters(const std::string& bytes) {
    size_t count = 0;
    for (char c : bytes)
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++count;
    return count;
}

// Runs a table given as a pair of pointers, because the tables differ in length. For each row it
// compares the two command line runs with the row and with each other, and then checks the records
// of an in-memory translation against the positions and sentences of the expected text.
void check_rows(const Row* begin, const Row* end) {
    for (const Row* row = begin; row != end; ++row) {
        // Adds the row's name to every failure below, which would otherwise show only a source
        // position shared by all rows.
        SCOPED_TRACE(row->name);
        std::map<std::string, std::string> files{{"m.tpl", row->tpl}};
        e2e::Result plain = e2e::run(files, {"m"});
        e2e::Result gnu = e2e::run(files, {"-gnu_errors", "m"});
        EXPECT_EQ(plain.status, row->status);
        EXPECT_EQ(plain.err, row->plain_err);
        EXPECT_EQ(gnu.status, row->status);
        EXPECT_EQ(gnu.err, row->gnu_err);
        // The option may change the error text and nothing else: what is printed to the output and
        // the files that are there after the run must match the plain run, also when the
        // translation fails.
        EXPECT_EQ(gnu.out, plain.out);
        EXPECT_EQ(gnu.files, plain.files);
        // Each row also goes through the shared checks on fixes and on formatting, so a new row
        // has to hold under those too, even if it is about the wording of a message.
        e2e::expect_fixes_mend(row->tpl);
        e2e::expect_formatting_keeps_translation(row->tpl);

        // The records, kept without -gnu_errors as the editor server keeps
        // them: every message of the -gnu_errors form is one, in order.
        tplc::Request request;
        // The same base name as on the command line, so both ways translate the same template
        // under the same name.
        request.base = "m";
        request.text = row->tpl;
        // No generated text is needed here; the comparison looks at the status and the message
        // records.
        request.outputs = tplc::Outputs::none;
        request.keep_messages = true;
        tplc::Result result = tplc::translate(request);
        EXPECT_EQ(result.status, row->status);
        // The expected values come from the row and not from the output of the run above, so a
        // wrong sentence there cannot make the record checks pass.
        std::vector<Shown> shown = shown_messages(row->gnu_err);
        // An ASSERT, because with fewer records the loop would index past the end of
        // result.messages. It leaves the whole function, so the rows after a failing one are not
        // run.
        ASSERT_EQ(result.messages.size(), shown.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            const tplc::Message& m = result.messages[i];
            const Shown& s = shown[i];
            EXPECT_EQ(m.line, s.line);
            EXPECT_EQ(m.column, s.column);
            EXPECT_EQ(m.text, s.text);
            // Any kind other than "warning" is taken as an error, so a third kind would need its
            // own case here.
            EXPECT_EQ(m.severity, s.kind == "warning" ? tplc::Severity::warning : tplc::Severity::error);
            // The column counts from 1, hence the minus 1, and column and length are both used as
            // byte positions. For "  init_integer nrel", column 3 and length 12 give
            // "init_integer". A tab counts as one column.
            EXPECT_EQ(m.word, template_line(row->tpl, s.line).substr(static_cast<size_t>(s.column - 1), m.length));
            // The marks count characters while the word is cut by bytes, so the word is recounted
            // before the comparison. For ASCII words the two numbers are equal.
            EXPECT_EQ(characters(m.word), s.marked);
            // Errors keep their plain text; advice has none.
            EXPECT_EQ(m.plain, s.kind == "error" ? row->plain_err : "");
        }
    }
}

// A name whose arguments fit none of the keyword's forms: the forms
// against what was given, a blank before or inside the bounds list, the
// bound of the wrong kind, and a list that is no form for other reasons.
const Row kArgumentForms[] = {
    {"a bound missing", D + "  int n\n" + P + "  init_bounded_vector dev(1,n,-5.0)\n" + PR, 1,
     "Error in line 5 while reading\nd\n",
     "m.tpl:5:26: error: 'init_bounded_vector' takes (first,last,lower,upper) or (first,last,lower,upper,phase); "
     "3 arguments given\n"
     "    5 |   init_bounded_vector dev(1,n,-5.0)\n"
     "      |                          ^~~~~~~~~~\n"},
    {"one form only, one argument", D + "  init_5darray a(1)\n", 1, "Error in line 2 while reading\na\n",
     "m.tpl:2:17: error: 'init_5darray' takes (i1,i2,j1,j2,k1,k2,l1,l2,m1,m2); 1 argument given\n"
     "    2 |   init_5darray a(1)\n"
     "      |                 ^~~\n"},
    {"an empty list", D + P + "  init_bounded_number q()\n" + PR, 1, "Error in line 4 while reading\nq\n",
     "m.tpl:4:24: error: 'init_bounded_number' takes (lower,upper) or (lower,upper,phase); no arguments given\n"
     "    4 |   init_bounded_number q()\n"
     "      |                        ^~\n"},
    {"no bounds list", D + P + "  init_bounded_number q\n" + PR, 1, "Error in line 4 while reading\nq\n",
     "m.tpl:4:23: error: 'init_bounded_number' takes (lower,upper) or (lower,upper,phase); 'q' is given without "
     "a bounds list\n"
     "    4 |   init_bounded_number q\n"
     "      |                       ^\n"},
    {"a blank between the name and its list", D + P + "  init_bounded_number q (0.0,1.0)\n" + PR, 1,
     "Error in line 4 while reading\nq\n",
     "m.tpl:4:25: error: the bounds list '(0.0,1.0)' of 'q' is set apart by a blank; write it without blanks: "
     "'q(0.0,1.0)'\n"
     "    4 |   init_bounded_number q (0.0,1.0)\n"
     "      |                         ^~~~~~~~~\n"},
    {"a blank inside the list", D + P + "\tinit_bounded_number q(0, 1)\n" + PR, 1,
     "Error in line 4 while reading\nq\n",
     "m.tpl:4:23: error: the bounds list '(0, 1)' of 'q' holds a blank; write it without blanks: 'q(0,1)'\n"
     "    4 | \tinit_bounded_number q(0, 1)\n"
     "      | \t                     ^~~~~~\n"},
    {"a phase that is no integer", D + P + "  init_bounded_number q(0.0,1.0,1.5)\n" + PR, 1,
     "Error in line 4 while reading\nq\n",
     "m.tpl:4:33: error: the phase '1.5' of 'q' must be an integer: a whole number or a name, or a sum or "
     "product of them, without a '.'\n"
     "    4 |   init_bounded_number q(0.0,1.0,1.5)\n"
     "      |                                 ^~~\n"},
    {"an index bound that is no integer", D + P + "  init_bounded_vector v(1,n.5,0,1)\n" + PR, 1,
     "Error in line 4 while reading\nv\n",
     "m.tpl:4:27: error: the index bound 'n.5' of 'v' must be an integer: a whole number or a name, or a sum or "
     "product of them, without a '.'\n"
     "    4 |   init_bounded_vector v(1,n.5,0,1)\n"
     "      |                           ^~~\n"},
    {"a value bound with a slash", D + P + "  init_bounded_vector v(1,2,0,1/2)\n" + PR, 1,
     "Error in line 4 while reading\nv\n",
     "m.tpl:4:31: error: the upper bound '1/2' of 'v' must be a number or a name, or a sum or product of them, "
     "without a '/'\n"
     "    4 |   init_bounded_vector v(1,2,0,1/2)\n"
     "      |                               ^~~\n"},
    {"a list without its closing parenthesis", D + P + "  init_bounded_number q(0,1\n" + PR, 1,
     "Error in line 4 while reading\nq\n",
     "m.tpl:4:24: error: the bounds list of 'q' has no closing ')' on its line\n"
     "    4 |   init_bounded_number q(0,1\n"
     "      |                        ^~~~\n"},
    {"a bound that is neither", D + P + "  init_bounded_number q(0,#)\n" + PR, 1,
     "Error in line 4 while reading\nq\n",
     "m.tpl:4:24: error: the bounds list '(0,#)' of 'q' is not a form that 'init_bounded_number' takes; check "
     "the number of bounds, and that each is a name, a number or a sum of them without parentheses\n"
     "    4 |   init_bounded_number q(0,#)\n"
     "      |                        ^~~~~\n"},
    {"parentheses inside the list", D + P + "  init_bounded_vector v((1),3,0,1)\n" + PR, 1,
     "Error in line 4 while reading\nv\n",
     "m.tpl:4:24: error: the bounds list '((1),3,0,1)' of 'v' is not a form that 'init_bounded_vector' takes; "
     "check the number of bounds, and that each is a name, a number or a sum of them without parentheses\n"
     "    4 |   init_bounded_vector v((1),3,0,1)\n"
     "      |                        ^~~~~~~~~~~\n"},
    {"a name the argument rules do not read, left as it was", D + P + "  init_bounded_number a1->b(0,1)\n" + PR, 1,
     "Error in line 4 while reading\na\n",
     "m.tpl:4:23: error: unexpected 'a1' in the arguments of 'init_bounded_number'; the arguments begin with the "
     "declared object's name, a letter or '_' first\n"
     "    4 |   init_bounded_number a1->b(0,1)\n"
     "      |                       ^~\n"},
};

// A keyword run together with the letters after it is pointed at as one
// word, with the keyword it was read as; lowercase function; code lines
// among the declarations; '=' between a name and its initial value.
const Row kWords[] = {
    {"keyword and name run together", D + "  init_integer nrel\n" + P + PR, 1,
     "Error in line 2 while reading\nn\n",
     "m.tpl:2:3: error: unknown word 'init_integer' in DATA_SECTION, read as the keyword 'init_int' followed by "
     "the name 'eger'; did you mean 'init_int'?\n"
     "    2 |   init_integer nrel\n"
     "      |   ^~~~~~~~~~~~\n"},
    {"keyword run together with letters where a list must follow",
     D + P + "  init_bounded_vectors v(1,3,0,1)\n" + PR, 1, "Error in line 4 while reading\ns\n",
     "m.tpl:4:3: error: unknown word 'init_bounded_vectors' in PARAMETER_SECTION, read as the keyword "
     "'init_bounded_vector' followed by the name 's'; did you mean 'init_bounded_vector'?\n"
     "    4 |   init_bounded_vectors v(1,3,0,1)\n"
     "      |   ^~~~~~~~~~~~~~~~~~~~\n"},
    {"a digit right after a keyword is no name", D + "  init_int2 x\n" + P + PR, 1,
     "Error in line 2 while reading\n2\n",
     "m.tpl:2:11: error: unexpected '2' in the arguments of 'init_int'; the arguments begin with the declared "
     "object's name, a letter or '_' first\n"
     "    2 |   init_int2 x\n"
     "      |           ^\n"},
    {"an unknown word after a declaration that is whole", D + "  init_int n banana\n" + P + PR, 1,
     "Error in line 2 while reading\nb\n",
     "m.tpl:2:14: error: unknown word 'banana' in DATA_SECTION; a declaration starts with a keyword such as "
     "'init_int' or 'init_vector'\n"
     "    2 |   init_int n banana\n"
     "      |              ^~~~~~\n"},
    {"function in lowercase", D + P + PR + "function dvariable penalty()\n  return 0;\n", 1,
     "Error in line 6 while reading\nf\n",
     "m.tpl:6:1: error: unknown word 'function' in PROCEDURE_SECTION; did you mean 'FUNCTION'? a function line "
     "starts with 'FUNCTION' in capitals, in the first column\n"
     "    6 | function dvariable penalty()\n"
     "      | ^~~~~~~~\n"},
    {"code lines where the PROCEDURE_SECTION header is missing", D + P + "  nll=0;\n  nll+=1;\n", 1,
     "Error in line 4 while reading\nn\n",
     "m.tpl:4:3: error: the code line 'nll' stands among the declarations of PARAMETER_SECTION; is the "
     "PROCEDURE_SECTION header missing? write 'PROCEDURE_SECTION' on a line of its own above the code lines\n"
     "    4 |   nll=0;\n"
     "      |   ^~~\n"},
    {"a loop among the data declarations", D + "  int n\n  for (int i=1;i<=n;i++)\n", 1,
     "Error in line 3 while reading\nf\n",
     "m.tpl:3:3: error: the code line 'for' stands among the declarations of DATA_SECTION; code lines there "
     "stand between ' LOCAL_CALCS' and ' END_CALCS' lines, or under the PRELIMINARY_CALCS_SECTION header after "
     "PARAMETER_SECTION\n"
     "    3 |   for (int i=1;i<=n;i++)\n"
     "      |   ^~~\n"},
    {"'=' between a name and its initial value", D + P + "INITIALIZATION_SECTION\n  log_sigma=0.5\n" + PR, 1,
     "Error in line 5 while reading\nl\n",
     "m.tpl:5:12: error: unexpected '=' after 'log_sigma' in INITIALIZATION_SECTION; an entry is the name and its "
     "value with a blank between, as in 'log_sigma 0.5'\n"
     "    5 |   log_sigma=0.5\n"
     "      |            ^\n"},
    {"'=' set apart by blanks", D + P + "INITIALIZATION_SECTION\n  b = 2\n" + PR, 1,
     "Error in line 5 while reading\nb\n",
     "m.tpl:5:5: error: unexpected '=' after 'b' in INITIALIZATION_SECTION; an entry is the name and its value "
     "with a blank between, as in 'b 2'\n"
     "    5 |   b = 2\n"
     "      |     ^\n"},
    {"a header written as two words", D + "  init_int n\nPARAMETER SECTION\n  objective_function_value f\n" + PR, 1,
     "Error in line 3 while reading\nP\n",
     "m.tpl:3:1: error: unknown section header 'PARAMETER SECTION' in DATA_SECTION; did you mean 'PARAMETER_SECTION'?\n"
     "    3 | PARAMETER SECTION\n"
     "      | ^~~~~~~~~~~~~~~~~\n"},
    {"a header without its _SECTION", D + P + "PRELIMINARY_CALCS\n  f=1;\n" + PR, 1,
     "Error in line 4 while reading\nP\n",
     "m.tpl:4:1: error: unknown section header 'PRELIMINARY_CALCS' in PARAMETER_SECTION; did you mean 'PRELIMINARY_CALCS_SECTION'?\n"
     "    4 | PRELIMINARY_CALCS\n"
     "      | ^~~~~~~~~~~~~~~~~\n"},
    {"a tab after a RUNTIME_SECTION setting", D + P + PR + "RUNTIME_SECTION\n  convergence_criteria\t.1\n", 1,
     "Error in line 7 while reading\nc\n",
     "m.tpl:7:3: error: a tab stands before or after the setting 'convergence_criteria' in RUNTIME_SECTION, where a setting is read only after blanks and with a blank after it; replace the tab by a blank\n"
     "    7 |   convergence_criteria\t.1\n"
     "      |   ^~~~~~~~~~~~~~~~~~~~\n"},
    {"code lines where the PROCEDURE_SECTION header is missing after INITIALIZATION_SECTION", D + P + "INITIALIZATION_SECTION\n  f=square(2);\n", 1,
     "Error in line 5 while reading\nf\n",
     "m.tpl:5:3: error: the code line 'f' stands among the entries of INITIALIZATION_SECTION; is the PROCEDURE_SECTION header missing? write 'PROCEDURE_SECTION' on a line of its own above the code lines\n"
     "    5 |   f=square(2);\n"
     "      |   ^\n"},
    {"a declaration keyword among code lines", D + P + PR + "init_vector v(1,3)\n", 1,
     "Error in line 6 while reading\ni\n",
     "m.tpl:6:1: error: the declaration keyword 'init_vector' stands in PROCEDURE_SECTION, where lines are copied as C++ code; declarations belong in DATA_SECTION or PARAMETER_SECTION\n"
     "    6 | init_vector v(1,3)\n"
     "      | ^~~~~~~~~~~\n"},
    {"a keyword that C++ code starts with too is a code line", D + P + PR + "int i=0;\n", 1,
     "Error in line 6 while reading\ni\n",
     "m.tpl:6:1: error: the code line 'int' in PROCEDURE_SECTION does not start with a blank; code lines there start with a blank or a tab: indent the line\n"
     "    6 | int i=0;\n"
     "      | ^~~\n"},
    {"a misspelt FUNCTION in the first column", D + P + PR + "FUCNTION g\n  f=1;\n", 1,
     "Error in line 6 while reading\nF\n",
     "m.tpl:6:1: error: unknown word 'FUCNTION' in PROCEDURE_SECTION; did you mean 'FUNCTION'?\n"
     "    6 | FUCNTION g\n"
     "      | ^~~~~~~~\n"},
    {"the one keyword that a word begins", D + "PARAMETER_SECTION\n  objective_function f\n" + PR, 1,
     "Error in line 3 while reading\no\n",
     "m.tpl:3:3: error: unknown word 'objective_function' in PARAMETER_SECTION; did you mean 'objective_function_value'?\n"
     "    3 |   objective_function f\n"
     "      |   ^~~~~~~~~~~~~~~~~~\n"},
    {"a bounds list without its ')' before a comment", D + "  init_int n\n  init_vector w(1,n   // weights (kg)\n", 1,
     "Error in line 3 while reading\n(\n",
     "m.tpl:3:16: error: the bounds list of 'w' has no closing ')' on its line\n"
     "    3 |   init_vector w(1,n   // weights (kg)\n"
     "      |                ^~~~\n"},
    {"a phase that is not an integer, for a keyword that takes a bare name", D + "  init_int n\n  init_vector v(1,n,1.5)\n", 1,
     "Error in line 3 while reading\n(\n",
     "m.tpl:3:21: error: the phase '1.5' of 'v' must be an integer: a whole number or a name, or a sum or product of them, without a '.'\n"
     "    3 |   init_vector v(1,n,1.5)\n"
     "      |                     ^~~\n"},
};

// A character that is not ASCII is echoed as it is and named; the caret
// counts characters; bytes that are no UTF-8 stay bytes.
const Row kCharacters[] = {
    {"a letter with an accent in a name", D + "  init_int nré\n" + P + PR, 1,
     "Error in line 2 while reading\n\xc3\n",
     "m.tpl:2:14: error: unexpected character 'é' (U+00E9) in DATA_SECTION; names and keywords are ASCII: "
     "letters, digits and '_'\n"
     "    2 |   init_int nré\n"
     "      |              ^\n"},
    {"a three-byte character between names", D + P + "  init_number x→y\n" + PR, 1,
     "Error in line 4 while reading\n\xe2\n",
     "m.tpl:4:16: error: unexpected character '→' (U+2192) in PARAMETER_SECTION; names and keywords are ASCII: "
     "letters, digits and '_'\n"
     "    4 |   init_number x→y\n"
     "      |                ^\n"},
    {"a byte that starts no character", D + "  init_int n\xc3(\n" + P + PR, 1,
     "Error in line 2 while reading\n\xc3\n",
     "m.tpl:2:13: error: unexpected byte 0xc3 in DATA_SECTION; remove it\n"
     "    2 |   init_int n?(\n"
     "      |             ^\n"},
};

// Advice: the translation and its status stay as they are, and nothing is
// said without -gnu_errors.
const Row kAdvice[] = {
    {"FUNCTION with an argument list but no return type",
     D + P + PR + "FUNCTION add_term(int i)\n  f+=i;\nFUNCTION_DECLARATION scale(double x)\n", 0, "",
     "m.tpl:6:10: warning: FUNCTION 'add_term' has an argument list but no return type, so 'add_term(int' is "
     "taken as its return type and the generated code does not compile; write 'FUNCTION void add_term(...)', "
     "or give its type, as in 'FUNCTION dvariable add_term(...)'\n"
     "    6 | FUNCTION add_term(int i)\n"
     "      |          ^~~~~~~~\n"
     "m.tpl:8:22: warning: FUNCTION_DECLARATION 'scale' has an argument list but no return type, so "
     "'scale(double' is taken as its return type and the generated code does not compile; write "
     "'FUNCTION_DECLARATION void scale(...)', or give its type, as in 'FUNCTION_DECLARATION dvariable "
     "scale(...)'\n"
     "    8 | FUNCTION_DECLARATION scale(double x)\n"
     "      |                      ^~~~~\n"},
    {"FUNCTION_DECLARATION after a blank, where no code line takes it",
     D + P + PR + "RUNTIME_SECTION\n FUNCTION_DECLARATION scale(double x)\n", 0, "",
     "m.tpl:7:23: warning: FUNCTION_DECLARATION 'scale' has an argument list but no return type, so "
     "'scale(double' is taken as its return type and the generated code does not compile; write "
     "'FUNCTION_DECLARATION void scale(...)', or give its type, as in 'FUNCTION_DECLARATION dvariable "
     "scale(...)'\n"
     "    7 |  FUNCTION_DECLARATION scale(double x)\n"
     "      |                       ^~~~~\n"},
    {"indented FUNCTION lines", D + P + PR + " FUNCTION void g()\n  f+=1;\n\tFUNCTION h\n", 0, "",
     "m.tpl:6:2: warning: this FUNCTION line is indented, so it is copied as a C++ code line and opens no "
     "function; start it in the first column\n"
     "    6 |  FUNCTION void g()\n"
     "      |  ^~~~~~~~\n"
     "m.tpl:8:2: warning: this FUNCTION line is indented, so it is copied as a C++ code line and opens no "
     "function; start it in the first column\n"
     "    8 | \tFUNCTION h\n"
     "      | \t^~~~~~~~\n"},
    {"declared names that are C++ keywords", D + "  int n\n  init_int new\n" + P + "  init_vector catch(1,n)\n" + PR,
     0, "",
     "m.tpl:3:12: warning: 'new' is a C++ keyword, so the member that declares it does not compile; rename it\n"
     "    3 |   init_int new\n"
     "      |            ^~~\n"
     "m.tpl:6:15: warning: 'catch' is a C++ keyword, so the member that declares it does not compile; rename it\n"
     "    6 |   init_vector catch(1,n)\n"
     "      |               ^~~~~\n"},
    {"near misses that are no mistakes",
     D + "  init_int news\n  int int_\n" + P + "PROCEDURE_SECTION\n  f=0;\n  FUNCTION_COUNT=1;\n"
         "FUNCTION dvariable g(int i)\n  return i;\n",
     0, "", ""},
};

// The marked part depends on the mistake. A wrong number of arguments marks the whole list:
// "(1,n,-5.0)" has three where four or five are taken, and gets ten marks. A bad phase or bound
// marks that one argument, and a missing list marks the name.
TEST(Explanations, ArgumentsThatFitNoForm) { check_rows(std::begin(kArgumentForms), std::end(kArgumentForms)); }

// The plain message names the character where reading stopped, which can lie behind the real
// mistake. "init_integer nrel" is read as init_int with the name "eger", so the plain text says
// "n", while the explained one marks the whole first word at column 3.
TEST(Explanations, WordsThatAreNotWhatTheySeem) { check_rows(std::begin(kWords), std::end(kWords)); }

// A character of two or three bytes gets a single mark. The byte that is no UTF-8 is named by its
// value, 0xc3, and shown as "?" in the echoed line, so that the marks below still line up.
TEST(Explanations, CharactersThatAreNotAscii) { check_rows(std::begin(kCharacters), std::end(kCharacters)); }

// Each row here has status 0, since advice never turns a translation into a failure. The last row
// guards the other side: "news", "int_" and "FUNCTION_COUNT" merely resemble the words that are
// warned about and must give no message.
TEST(Explanations, AdviceOnOutputThatDoesNotCompile) { check_rows(std::begin(kAdvice), std::end(kAdvice)); }

}  // namespace

namespace {

// Translates one template the way check_rows does for its records, with no outputs and without the
// -gnu_errors form, and returns the whole result so that a test can look at fields the tables do
// not cover.
tplc::Result in_memory(const std::string& tpl) {
    tplc::Request request;
    request.base = "m";
    request.text = tpl;
    request.outputs = tplc::Outputs::none;
    // The tests below read result.messages, so the records have to be kept.
    request.keep_messages = true;
    return tplc::translate(request);
}

// The records keep the arguments with the kinds their rows declare, so
// that a suggestion is read without taking the sentence apart.
TEST(Explanations, RecordsKeepTheArgumentsWithTheirKinds) {
    using Arguments = std::vector<std::pair<std::string, std::string>>;
    // Turns the records into pairs, so that one comparison covers the kinds, the values, their
    // number and their order.
    auto pairs = [](const std::vector<tplc::Argument>& arguments) {
        Arguments out;
        for (const tplc::Argument& a : arguments) out.emplace_back(a.kind, a.value);
        return out;
    };
    tplc::Result misspelt = in_memory(D + "  init_vectr v(1,3)\n" + P + PR);
    // Stops the test before messages[0] is touched if there is no record.
    ASSERT_EQ(misspelt.messages.size(), 1u);
    const tplc::Message& m = misspelt.messages[0];
    EXPECT_EQ(pairs(m.arguments), (Arguments{{"line", "2"}, {"text", "i"}}));
    // The explanation is given as an identifier and not as a sentence, so a reader of the record
    // can tell its kind without parsing English.
    EXPECT_EQ(m.explanation, "explain_word_suggestion");
    // The word carries the quotes it has in the sentence, while the suggestion comes bare, ready
    // to be used as replacement text.
    EXPECT_EQ(pairs(m.explanation_arguments),
              (Arguments{{"word", "'init_vectr'"}, {"phrase", "in DATA_SECTION"}, {"suggestion", "init_vector"}}));

    tplc::Result second = in_memory(D + P + "  objective_function_value g\n" + PR);
    ASSERT_EQ(second.messages.size(), 1u);
    EXPECT_EQ(second.messages[0].identity, "second_objective");
    EXPECT_EQ(pairs(second.messages[0].arguments), (Arguments{{"line", "4"}}));
    // This message comes without an explanation, and the field is then empty instead of repeating
    // the identity.
    EXPECT_EQ(second.messages[0].explanation, "");

    tplc::Result unallocated = in_memory(D + P + "  matrix A\n" + PR);
    ASSERT_EQ(unallocated.messages.size(), 1u);
    // The type comes before the line here, unlike in the first case, so a reader has to go by the
    // kind of an argument and not by its position.
    EXPECT_EQ(pairs(unallocated.messages[0].arguments), (Arguments{{"type", "matrix()"}, {"line", "4"}}));
}

// The fixes that messages offer: the exact edit of each kind, the same
// edits in the records and as -fixits lines that a script parses back,
// and -fixits adding nothing but those lines.
struct FixRow {
    const char* name;
    // May hold several mistakes, since the test asks for all errors. A mistake without a fix adds
    // no entry to the list below, and the last row, with an empty list, consists of such mistakes.
    std::string tpl;
    // The template with each message's fix applied alone, in the order of
    // the messages that offer one.
    std::vector<std::string> fixed;
};

const FixRow kFixRows[] = {
    {"misspelt keyword and header", D + "  init_vectr v(1,3)\nPARAMETER_SECTON\n  objective_function_value f\n" + PR,
     {D + "  init_vector v(1,3)\nPARAMETER_SECTON\n  objective_function_value f\n" + PR,
      D + "  init_vectr v(1,3)\nPARAMETER_SECTION\n  objective_function_value f\n" + PR}},
    {"keyword run together with a name", D + "  init_integer k\n" + P + PR, {D + "  init_int k\n" + P + PR}},
    {"bounds lists with blanks, in both declaration sections",
     D + "  init_int n\n  init_vector v(1, n)\n" + P + "  init_bounded_vector b (1,n, -1, 1)\n" + PR,
     {D + "  init_int n\n  init_vector v(1,n)\n" + P + "  init_bounded_vector b (1,n, -1, 1)\n" + PR,
      D + "  init_int n\n  init_vector v(1, n)\n" + P + "  init_bounded_vector b(1,n,-1,1)\n" + PR}},
    {"code lines not indented, or not enough",
     D + "  init_int n\n LOCAL_CALCS\n x=1;\n END_CALCS\n" + P + "PROCEDURE_SECTION\nf=0;\n",
     {D + "  init_int n\n LOCAL_CALCS\n  x=1;\n END_CALCS\n" + P + "PROCEDURE_SECTION\nf=0;\n",
      D + "  init_int n\n LOCAL_CALCS\n x=1;\n END_CALCS\n" + P + "PROCEDURE_SECTION\n f=0;\n"}},
    {"FUNCTION lines: a blank before '(', lowercase, indented",
     D + P + PR + "FUNCTION dvariable g (double x)\n  return x;\nFuNCTION h\n  f+=1;\n FUNCTION k\n",
     {D + P + PR + "FUNCTION dvariable g(double x)\n  return x;\nFuNCTION h\n  f+=1;\n FUNCTION k\n",
      D + P + PR + "FUNCTION dvariable g (double x)\n  return x;\nFUNCTION h\n  f+=1;\n FUNCTION k\n",
      D + P + PR + "FUNCTION dvariable g (double x)\n  return x;\nFuNCTION h\n  f+=1;\nFUNCTION k\n"}},
    {"an entry with '=', and one with nothing after it",
     D + P + "  init_number b\n  init_number c\nINITIALIZATION_SECTION\n  b = 0.5\n  c=\n" + PR,
     {D + P + "  init_number b\n  init_number c\nINITIALIZATION_SECTION\n  b 0.5\n  c=\n" + PR}},
    {"a stray byte", D + "  int \001 k\n" + P + PR, {D + "  int  k\n" + P + PR}},
    {"the last line without its line end", D + P + PR + "REPORT_SECTION\n  report << f;",
     {D + P + PR + "REPORT_SECTION\n  report << f;\n"}},
    {"a function head without its return type", D + P + PR + "FUNCTION_DECLARATION h(int i)\n",
     {D + P + PR + "FUNCTION_DECLARATION void h(int i)\n"}},
    {"mistakes that offer no fix", D + "  init_number x\n" + P + PR + "FUNCTION g (int i)\n", {}},
};

// Leaves out the lines that begin with "fix-it:". std::getline drops each newline and the loop
// puts one back, so the rest equals the original only if that ended with a newline too.
std::string without_fixit_lines(const std::string& err) {
    std::string kept;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("fix-it:", 0) != 0) kept += line + "\n";
    return kept;
}

// Gets the edits of each row in two ways, from the records of an in-memory translation and from
// the printed fix-it lines, and holds both against the same expected templates, so the two forms
// cannot drift apart.
TEST(Fixits, EachKindOfFixInTheRecordsAndAsFixitLines) {
    for (const FixRow& row : kFixRows) {
        SCOPED_TRACE(row.name);
        tplc::Request request;
        request.base = "m";
        request.text = row.tpl;
        // Rows with several mistakes need each of them reported: the first row expects one fix for
        // "init_vectr" and another for "PARAMETER_SECTON".
        request.options.all_errors = true;
        request.outputs = tplc::Outputs::none;
        tplc::Result result = tplc::translate(request);
        std::vector<std::string> fixed;
        // Each fix is applied to the original template and not to the result of the one before.
        // The positions therefore stay valid, and each expected text still holds the other
        // mistakes.
        for (const tplc::Message& m : result.messages)
            if (!m.fixes.empty()) fixed.push_back(e2e::applied(row.tpl, m.fixes));
        // Compares whole templates, so a missing fix, an extra one or a different order fails as
        // well as a wrong edit.
        EXPECT_EQ(fixed, row.fixed);
        // The shared check reports how many fixes it found, which must be the same number, so it
        // cannot pass by finding none.
        EXPECT_EQ(e2e::expect_fixes_mend(row.tpl), row.fixed.size());

        std::map<std::string, std::string> files{{"m.tpl", row.tpl}};
        // The two runs differ in -fixits alone, so what differs in their error text is due to that
        // option.
        e2e::Result with = e2e::run(files, {"-gnu_errors", "-all_errors", "-fixits", "m"});
        e2e::Result without = e2e::run(files, {"-gnu_errors", "-all_errors", "m"});
        std::vector<std::string> parsed;
        // A fix is a list of edits, so the printed lines are parsed into groups, and each group is
        // applied as a whole to the original template.
        for (const std::vector<tplc::Fix>& fix : e2e::parse_fixits(with.err, "m.tpl"))
            parsed.push_back(e2e::applied(row.tpl, fix));
        EXPECT_EQ(parsed, row.fixed);
        // With the fix-it lines taken out, the text must equal that of the run without the option,
        // so the lines may stand between messages but may not alter them.
        EXPECT_EQ(without_fixit_lines(with.err), without.err);
        // Makes sure that the comparison above is not met by fix-it lines that appear in both
        // runs.
        EXPECT_EQ(without.err.find("fix-it:"), std::string::npos);
        EXPECT_EQ(with.status, without.status);
        EXPECT_EQ(with.files, without.files);

        // Without -gnu_errors the option changes nothing.
        e2e::Result plain_with = e2e::run(files, {"-fixits", "m"});
        // Both runs of this pair leave out -gnu_errors, so the plain messages must come out the
        // same, with no fix-it line among them.
        e2e::Result plain = e2e::run(files, {"m"});
        EXPECT_EQ(plain_with.err, plain.err);
        EXPECT_EQ(plain_with.status, plain.status);
        EXPECT_EQ(plain_with.files, plain.files);
    }
}

// The file name and the text of a fix-it line are quoted: a template name
// with a quote and a backslash comes back as it is.
TEST(Fixits, QuotedFileName) {
    std::string tpl = D + "  init_vectr v(1,3)\n" + P + PR;
    // The name is a, a quote, b, a backslash, c. Both special characters need a backslash in the
    // quoted form. The program gets the name without ".tpl", while the input file carries it.
    const std::string name = "a\"b\\c";
    e2e::Result r = e2e::run({{name + ".tpl", tpl}}, {"-gnu_errors", "-fixits", name});
    // The translation still fails: offering a fix does not repair the template for that run.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("fix-it:\"a\\\"b\\\\c.tpl\":{2:3-2:13}:\"init_vector\"\n"), std::string::npos) << r.err;
    // The parser is given the real file name, so it has to undo the escapes for the line to match.
    std::vector<std::vector<tplc::Fix>> fixes = e2e::parse_fixits(r.err, name + ".tpl");
    ASSERT_EQ(fixes.size(), 1u);
    // Closes the round trip: the edit read back from the printed line mends the keyword and leaves
    // the rest of the template as it was.
    EXPECT_EQ(e2e::applied(tpl, fixes[0]), D + "  init_vector v(1,3)\n" + P + PR);
}

}  // namespace
