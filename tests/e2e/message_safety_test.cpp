// What the messages show of the template, the command line and the file
// names: the template line read from the template that the run opened,
// never through its path again; control bytes never reach the terminal;
// valid UTF-8 is shown as it is.
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string M = "DATA_SECTION\nPARAMETER_SECTION\n  objective_function_value f\nPROCEDURE_SECTION\n  f=0;\n";

// With -o the run writes into another directory; the template line of a
// message is still the one of the template it read, which a file of the
// same relative path in the output directory does not change.
TEST(MessageSafety, TemplateLineOfTheTemplateRead) {
    const std::string expected =
        "src/m.tpl:2:3: error: unknown word 'init_numb' in DATA_SECTION; did you mean 'init_number'?\n"
        "    2 |   init_numb a\n"
        "      |   ^~~~~~~~~\n";
    for (bool decoy : {true, false}) {
        SCOPED_TRACE(decoy ? "a decoy in the output directory" : "no file in the output directory");
        std::map<std::string, std::string> files{{"src/m.tpl", "DATA_SECTION\n  init_numb a\n"}};
        if (decoy) files["out/src/m.tpl"] = "DATA_SECTION\n  SOMETHING ELSE\n";
        e2e::Result r = e2e::run(files, {"-gnu_errors", "-o", "out", "src/m"}, {"src", "out", "out/src"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, expected);
    }
}

// Bytes that a terminal obeys are shown as '?' wherever they stand: in a
// word that the message quotes, in the template line, in an unknown
// option and in the template's name. UTF-8 text stays as it is, and the
// caret counts its characters.
TEST(MessageSafety, ControlBytesNeverReachTheTerminal) {
    const std::string attack = "\x1b]0;owned\x07\x1b[2J";
    struct Row {
        const char* name;
        std::map<std::string, std::string> files;
        std::vector<std::string> args;
        std::string err;
    };
    const Row rows[] = {
        {"a bounds list with escape sequences",
         {{"m.tpl", "DATA_SECTION\n  init_vector v(1," + attack + ")\n"}},
         {"-gnu_errors", "m"},
         "m.tpl:2:16: error: the bounds list '(1,?]0;owned??[2J)' of 'v' is not a form that 'init_vector' takes; "
         "check the number of bounds, and that each is a name, a number or a sum of them without parentheses\n"
         "    2 |   init_vector v(1,?]0;owned??[2J)\n"
         "      |                ^~~~~~~~~~~~~~~~~~\n"},
        {"a NUL byte in a bounds list",
         {{"m.tpl", "DATA_SECTION\n  init_vector v(1," + std::string(1, '\0') + "n)\n"}},
         {"-gnu_errors", "m"},
         "m.tpl:2:16: error: the bounds list '(1,?n)' of 'v' is not a form that 'init_vector' takes; check the "
         "number of bounds, and that each is a name, a number or a sum of them without parentheses\n"
         "    2 |   init_vector v(1,?n)\n"
         "      |                ^~~~~~\n"},
        {"an unknown option",
         {{"m.tpl", M}},
         {"-gnu_errors", "-x" + attack, "m"},
         "tplc: error: unknown option '-x?]0;owned??[2J'\n"
         "tplc: note: the options are -bounds, -dll, -gaussdll, -debug, -no_pad, -lines, -gnu_errors, -all_errors, -check, -relaxed, -fixits, -format, -o DIR, "
         "-h, --help and --version; the last element is the base name\n"},
        {"the template's name",
         {},
         {"-gnu_errors", "m" + attack},
         "tplc: error: cannot open the template 'm?]0;owned??[2J.tpl': check the base name and run tplc in the "
         "directory that holds the template\n"},
        {"UTF-8 text in the template line",
         {{"m.tpl", "DATA_SECTION\n  // Länge in m\n  init_int länge\n"}},
         {"-gnu_errors", "m"},
         "m.tpl:3:13: error: unexpected character 'ä' (U+00E4) in DATA_SECTION; names and keywords are ASCII: "
         "letters, digits and '_'\n"
         "    3 |   init_int länge\n"
         "      |             ^\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        e2e::Result r = e2e::run(row.files, row.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, row.err);
    }
}

}  // namespace
