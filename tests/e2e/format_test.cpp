// -format: the declaration lines aligned in columns on standard output and
// nothing else written; which lines change and which never do; the
// formatted template translates as the original did, and formatting it
// again changes nothing.
#include "tests/e2e/fixes.h"
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string P = "PARAMETER_SECTION\n  objective_function_value f\n";
const std::string PR = "PROCEDURE_SECTION\n  f=0;\n";

struct Row {
    const char* name;
    std::string tpl, formatted;
};

const Row kRows[] = {
    {"keyword, name and comment in columns, in both sections",
     "DATA_SECTION\n  init_int n // count\n  init_vector obs(1,n)   // data\n  number z\n"
     "PARAMETER_SECTION\n  init_bounded_number a(0.0,n)\n  init_vector b(1,n)  //\tslopes\n"
     "  objective_function_value f\n" + PR,
     "DATA_SECTION\n  init_int    n        // count\n  init_vector obs(1,n) // data\n  number      z\n"
     "PARAMETER_SECTION\n  init_bounded_number      a(0.0,n)\n  init_vector              b(1,n)   //\tslopes\n"
     "  objective_function_value f\n" + PR},
    {"already aligned", "DATA_SECTION\n  init_int    n\n  init_vector v(1,n)\n" + P + PR,
     "DATA_SECTION\n  init_int    n\n  init_vector v(1,n)\n" + P + PR},
    {"tabs between keyword and name, and a run broken by another indentation, a blank line and a comment line",
     "DATA_SECTION\n\tinit_int\tn\n\tinit_vector\tv(1,n)\n    int k\n  number   x\n\n  number   y\n// note\n"
     "  int      i\n" + P + PR,
     "DATA_SECTION\n\tinit_int    n\n\tinit_vector v(1,n)\n    int k\n  number x\n\n  number y\n// note\n"
     "  int i\n" + P + PR},
    {"lines never changed: two declarations, a name on the next line, code, a comment glued to the name, an error",
     "DATA_SECTION\n  init_int  a init_int b\n  init_int\n      c\n  !! int   x = 1;\n LOCAL_CALCS\n  int   y = 2;\n"
     " END_CALCS\n  init_int  d// glued\n  init_vector  e (1,a)\n" + P + PR,
     "DATA_SECTION\n  init_int  a init_int b\n  init_int\n      c\n  !! int   x = 1;\n LOCAL_CALCS\n  int   y = 2;\n"
     " END_CALCS\n  init_int  d// glued\n  init_vector  e (1,a)\n" + P + PR},
    {"line ends kept: carriage returns, trailing blanks, no line end at the last line",
     "DATA_SECTION\r\n  init_int   n  \r\n  init_vector v(1,n)\r\n" + P + PR + "REPORT_SECTION\n  report << f;",
     "DATA_SECTION\r\n  init_int    n  \r\n  init_vector v(1,n)\r\n" + P + PR + "REPORT_SECTION\n  report << f;"},
    {"code sections untouched", "DATA_SECTION\n" + P + "PROCEDURE_SECTION\n  int   i;\n  f   =   0;\n",
     "DATA_SECTION\n" + P + "PROCEDURE_SECTION\n  int   i;\n  f   =   0;\n"},
};

TEST(Format, AlignedOnStandardOutputAndNothingElse) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        e2e::Result r = e2e::run({{"m.tpl", row.tpl}}, {"-format", "m"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, row.formatted);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.files, (std::map<std::string, std::string>{{"m.tpl", row.tpl}}));
        EXPECT_TRUE(r.dirs.empty());
        EXPECT_EQ(e2e::expect_formatting_keeps_translation(row.tpl), row.formatted);

        // The formatted template, run as the user runs it: the same status,
        // messages and files but for the template itself.
        for (const std::vector<std::string>& options :
             {std::vector<std::string>{}, {"-lines"}, {"-dll"}, {"-all_errors"}}) {
            std::vector<std::string> args = options;
            args.push_back("m");
            e2e::Result before = e2e::run({{"m.tpl", row.tpl}}, args);
            e2e::Result after = e2e::run({{"m.tpl", row.formatted}}, args);
            before.files.erase("m.tpl");
            after.files.erase("m.tpl");
            EXPECT_EQ(after.status, before.status);
            EXPECT_EQ(after.err, before.err);
            EXPECT_EQ(after.files, before.files);
        }
    }
}

TEST(Format, ATemplateThatCannotBeRead) {
    e2e::Result r = e2e::run({}, {"-format", "m"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Error trying to open input file m.tpl\n");
    EXPECT_TRUE(r.files.empty());
    e2e::Result gnu = e2e::run({}, {"-gnu_errors", "-format", "m"});
    EXPECT_EQ(gnu.status, 1);
    EXPECT_EQ(gnu.err, "tplc: error: cannot open the template 'm.tpl': check the base name and run tplc in the directory "
                       "that holds the template\n");
}

// With -gnu_errors an unknown option is refused before anything is read or
// written, -format or not; without it, the element is no option to refuse.
TEST(Format, AnUnknownOptionWithGnuErrors) {
    const std::string tpl = "DATA_SECTION\n  init_int  n\n" + P + PR;
    e2e::Result refused = e2e::run({{"m.tpl", tpl}}, {"-gnu_errors", "-format", "-relaxd", "m"});
    e2e::Result translated = e2e::run({{"m.tpl", tpl}}, {"-gnu_errors", "-relaxd", "m"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, translated.err);
    EXPECT_NE(refused.err.find("-relaxd"), std::string::npos);
    EXPECT_EQ(refused.files, (std::map<std::string, std::string>{{"m.tpl", tpl}}));
    e2e::Result plain = e2e::run({{"m.tpl", tpl}}, {"-format", "-relaxd", "m"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.err, "");
}

}  // namespace
