// The rules active everywhere: semicolons, blanks, comments and newlines
// are dropped and counted, any other stray character stops the run with
// "Error in line", and the input is folded from text mode (CR LF pairs,
// 0x1A) before the scanner sees it.
#include "tests/e2e/expected_text.h"
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace expected = e2e::expected;

using expected::unread;

using e2e::crlf;

// Both templates end the same way, with the same bytes in every file; the
// reference run must succeed unless told otherwise.
void expect_same_translation(const std::string& name, const std::string& tpl, const std::string& reference,
                             int reference_status = 0) {
    SCOPED_TRACE(name);
    e2e::Result want = e2e::run({{"m.tpl", reference}}, {"m"});
    e2e::Result got = e2e::run({{"m.tpl", tpl}}, {"m"});
    ASSERT_EQ(want.status, reference_status) << want.err;
    EXPECT_EQ(got.status, want.status) << got.err;
    EXPECT_EQ(got.err, want.err);
    EXPECT_EQ(got.out, want.out);
    want.files.erase("m.tpl");
    got.files.erase("m.tpl");
    EXPECT_EQ(got.files, want.files);
}

const std::string plain = e2e::minimal("  init_int n\n", "  init_number a\n", "  f=a;\n");

TEST(Scanner, SemicolonsBlanksAndCommentsLeaveNoTrace) {
    std::string noisy =
        "// a comment before everything\n;;\n \t \n"
        "DATA_SECTION ; // after a header\n"
        "\t;init_int ; n // after a declaration\n"
        "\n  ;  \n// a whole-line comment\n"
        "PARAMETER_SECTION;\n"
        "  init_number\n\n  // comment between keyword and name\n  a;;\n"
        "  objective_function_value f\n"
        "PROCEDURE_SECTION\n"
        "  f=a;\n";
    expect_same_translation("noisy template", noisy, plain);
    expect_same_translation("NUL inside a comment", std::string("// a\0b\n", 7) + plain, plain);
}

TEST(Scanner, CrLfInputTranslatesLikeLf) {
    std::string tpl = "GLOBALS_SECTION\n  int g; // kept\n// dropped\n" + plain +
                      "  // copied code comment\n\nTOP_OF_MAIN_SECTION\n  int t;\n";
    expect_same_translation("CR LF template", crlf(tpl), tpl);
    expect_same_translation("CR LF template ending in 0x1A", crlf(tpl) + "\x1a", tpl);
}

TEST(Scanner, ZeroOneAEndsTheInput) {
    expect_same_translation("0x1A before garbage", plain + "\x1a" "#$%garbage\nDATA_SECTION\n", plain);
    expect_same_translation("0x1A after a code line", plain + "  g=1;\n\x1a  h=2;\n", plain + "  g=1;\n");
    // Cut in the middle of a line, the line has no newline: it is not a
    // code line, and its first character is stray.
    expect_same_translation("0x1A in the middle of a code line", plain + "  g=1;\x1a" "2;\n", plain + "  g=1;",
                            1);

    e2e::Case c;
    c.name = "0x1A before PROCEDURE_SECTION";
    c.tpl = "DATA_SECTION\nPARAMETER_SECTION\n  objective_function_value f\n\x1aPROCEDURE_SECTION\n  f=0;\n";
    c.status = 1;
    c.err = expected::missing_section("PROCEDURE_SECTION");
    c.files = e2e::failure_files();
    e2e::check(c);
}

TEST(Scanner, LoneCarriageReturnIsAnOrdinaryByte) {
    e2e::Case c;
    c.name = "lone CR after a header";
    c.tpl = "DATA_SECTION\r\r\n";
    c.status = 1;
    c.err = unread(1, "\r");
    c.files = e2e::failure_files();
    e2e::check(c);

    c.name = "lone CR inside a code line is copied";
    c.tpl = e2e::minimal("", "", "  f=0;\rg=1;\r\n");
    c.status = 0;
    c.err = "";
    c.files = e2e::success_files({{"m.cpp", e2e::contains({"{\n  f=0;\rg=1;\n}\n"})}});
    e2e::check(c);
}

struct Stray {
    const char* name;
    std::string tpl;
    std::string err;
};

// Line numbers count every newline before the offending character: those
// of comments, of blank lines and of copied code lines.
const Stray strays[] = {
    {"first character", "x", unread(1, "x")},
    {"after a header on its line", "DATA_SECTION #\n", unread(1, "#")},
    {"after comment, blank and semicolon lines", "DATA_SECTION\n// c\n\n  // c2\n ; ;\n#\n", unread(6, "#")},
    {"same with CR LF line ends", crlf("DATA_SECTION\n// c\n\n  // c2\n ; ;\n#\n"), unread(6, "#")},
    {"after copied code lines", e2e::minimal("", "", "  a;\n  b;\n\n// c\n   \n@\n"), unread(10, "@")},
    {"after copied global lines", "GLOBALS_SECTION\n  int g;\n  // kept\n#include <x>\n", unread(4, "#")},
    {"NUL alone on a line", std::string("DATA_SECTION\n\0\n", 15), unread(2, "")},
    {"NUL after blanks", std::string("DATA_SECTION\n  \0x\n", 18), unread(2, "")},
    {"// comment on a last line without newline", e2e::minimal() + "// end", unread(6, "/")},
    {"// comment alone without newline", "// only a comment", unread(1, "/")},
};

TEST(Scanner, StrayCharacterStopsTheRun) {
    for (const Stray& s : strays) e2e::check(e2e::refused(s.name, s.tpl, s.err));
}

TEST(Scanner, EmptyInputReachesTheEndAtOnce) {
    e2e::Case c;
    c.name = "empty template";
    c.tpl = "";
    c.status = 1;
    c.err = expected::missing_section("DATA_SECTION");
    c.files = e2e::failure_files({{"xxalloc.tmp", e2e::exact(expected::include_header)},
                                  {"xxhtop.tmp", e2e::exact("")},
                                  {"xxglobal.tmp", e2e::exact("")},
                                  {"header.tmp", e2e::exact("")}});
    e2e::check(c);
}

// In a scalar's argument state an equally long match goes to the rule that
// stands first in tplc.l: the bare-name rule stands first against
// PARAMETER_SECTION, PROCEDURE_SECTION, GLOBALS_SECTION and
// TOP_OF_MAIN_SECTION, so those words are declared names; DATA_SECTION and
// the headers before it stand first against the bare-name rule and stay
// headers.
TEST(Scanner, HeaderWordsAsNamesInScalarArguments) {
    struct Row {
        const char* name;
        std::string tpl;
        std::string err;
        std::string declared;  // the name that was allocated, or empty when the word stayed a header
    };
    const std::string ends_without_parameter =
        expected::missing_section("PARAMETER_SECTION");
    const Row rows[] = {
        {"PARAMETER_SECTION", "DATA_SECTION\n  init_int\nPARAMETER_SECTION\n", ends_without_parameter,
         "PARAMETER_SECTION"},
        {"GLOBALS_SECTION", "DATA_SECTION\n  init_int\nGLOBALS_SECTION\n", ends_without_parameter, "GLOBALS_SECTION"},
        {"TOP_OF_MAIN_SECTION", "DATA_SECTION\n  init_int TOP_OF_MAIN_SECTION\n", ends_without_parameter,
         "TOP_OF_MAIN_SECTION"},
        {"FUNCTION alone", "DATA_SECTION\n  init_int FUNCTION\n", ends_without_parameter, "FUNCTION"},
        {"PROCEDURE_SECTION", "DATA_SECTION\nPARAMETER_SECTION\n  objective_function_value\nPROCEDURE_SECTION\n",
         expected::missing_section("PROCEDURE_SECTION"), "PROCEDURE_SECTION"},
        {"FUNCTION with a name is a FUNCTION line", "DATA_SECTION\n  init_int\nFUNCTION foo\n",
         "Error -- FUNCTION must be used within the PROCEDURE SECTION\n", ""},
        {"REPORT_SECTION stays a header", "DATA_SECTION\n  init_int\nREPORT_SECTION\n",
         "Error -- PARAMETER_SECTION must be defined before REPORT_SECTION \n", ""},
        {"DATA_SECTION stays a header", "DATA_SECTION\n  init_int\nDATA_SECTION\n",
         "Error -- only one data section allowed\n", ""},
    };
    const std::string data_head = expected::include_header + expected::data_constructor();
    for (const Row& row : rows) {
        e2e::Case c;
        c.name = row.name;
        c.tpl = row.tpl;
        c.status = 1;
        c.err = row.err;
        // A word taken as the name is allocated; a header word leaves the
        // data constructor without an allocation.
        c.files = e2e::failure_files(
            {{"xxalloc.tmp", row.declared.empty()
                                 ? e2e::exact(data_head)
                                 : e2e::contains({"  " + row.declared + ".allocate(\"" + row.declared + "\");\n"})}});
        e2e::check(c);
    }
}

// A tie goes to the rule that stands first in tplc.l: a blank-only line in
// PRELIMINARY_CALCS_SECTION is taken by the blank rule, while in
// PROCEDURE_SECTION the line rule, which also takes the newline as context,
// is longer and copies it.
TEST(Scanner, BlankOnlyLinesByLongestMatchAndRuleOrder) {
    e2e::Case c;
    c.name = "blank-only lines";
    c.tpl = e2e::minimal("", "", "  f=0;\n   \n") + "PRELIMINARY_CALCS_SECTION\n   \n  ;;\n";
    c.files = e2e::success_files({{"m.cpp", e2e::contains({"{\n  f=0;\n   \n}\n",
                                                           "\n  admaster_slave_variable_interface();\n  ;;\n}\n"})}});
    e2e::check(c);
}

TEST(Scanner, TokensLongerThanTheInputBuffer) {
    const std::string long_code = "  f=0; // " + std::string(70000, 'x');
    e2e::Case c;
    c.name = "long comment and long code line";
    c.tpl = "//" + std::string(100000, 'c') + "\n" + e2e::minimal("", "", long_code + "\n");
    c.files = e2e::success_files({{"m.cpp", e2e::contains({"{\n" + long_code + "\n}\n"})}});
    e2e::check(c);
}

}  // namespace
