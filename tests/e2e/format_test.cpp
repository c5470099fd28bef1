// -format: the declaration lines aligned in columns on standard output and
// nothing else written; which lines change and which never do; the
// formatted template translates as the original did, and formatting it
// again changes nothing.
#include "tests/e2e/fixes.h"
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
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
    // The scan reads such a template otherwise than its lines stand, which
    // is known only at the byte itself, after the declarations.
    {"left as it is: a carriage return alone after the declarations",
     "DATA_SECTION\n  init_int   n\n  init_vector v(1,n)\n" + P + PR + "  // a\rb\n",
     "DATA_SECTION\n  init_int   n\n  init_vector v(1,n)\n" + P + PR + "  // a\rb\n"},
    {"left as it is: a NUL byte after the declarations",
     "DATA_SECTION\n  init_int   n\n  init_vector v(1,n)\n" + P + PR + "  // a" + std::string(1, '\0') + "b\n",
     "DATA_SECTION\n  init_int   n\n  init_vector v(1,n)\n" + P + PR + "  // a" + std::string(1, '\0') + "b\n"},
    {"a 0x1A byte ends the scan: the declarations before it are aligned, the lines after it are not read as such",
     "DATA_SECTION\n  init_int   n\n" + P + PR + "\x1a\n  init_int   k\n",
     "DATA_SECTION\n  init_int n\n" + P + PR + "\x1a\n  init_int   k\n"},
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
    // A directory in its place opens, and reads as an empty template.
    e2e::Result directory = e2e::run({}, {"-format", "m"}, {"m.tpl"});
    EXPECT_EQ(directory.status, 0);
    EXPECT_EQ(directory.out, "");
    EXPECT_EQ(directory.err, "");
}

// -relaxed changes what is a declaration: a calculation block closed after
// two blanks is closed only under it, so that the lines after it are
// declarations there and code lines of the block without it.
TEST(Format, TheOptionsOfTheReading) {
    const std::string tpl = "DATA_SECTION\n  init_int   n\n LOCAL_CALCS\n  n = 2;\n  END_CALCS\n  init_vector   v(1,n)\n"
                            "  number  x\n" + P + PR;
    e2e::Result plain = e2e::run({{"m.tpl", tpl}}, {"-format", "m"});
    EXPECT_EQ(plain.out, "DATA_SECTION\n  init_int n\n LOCAL_CALCS\n  n = 2;\n  END_CALCS\n  init_vector   v(1,n)\n"
                         "  number  x\n" + P + PR);
    e2e::Result relaxed = e2e::run({{"m.tpl", tpl}}, {"-relaxed", "-format", "m"});
    EXPECT_EQ(relaxed.out, "DATA_SECTION\n  init_int n\n LOCAL_CALCS\n  n = 2;\n  END_CALCS\n  init_vector v(1,n)\n"
                           "  number      x\n" + P + PR);
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(relaxed.status, 0);
}

// A template that can be read once only (a pipe) is read into memory and
// formatted as its file would be.
TEST(Format, ATemplateThatIsAPipe) {
    const std::string tpl = "DATA_SECTION\n  init_int   n\n  init_vector v(1,n) // data\n" + P + PR;
    e2e::ScratchDir scratch;
    ASSERT_TRUE(scratch.made());
    const std::string base = scratch.path() + "/m";
    ASSERT_EQ(mkfifo((base + ".tpl").c_str(), 0600), 0) << std::strerror(errno);
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        int fd = open((base + ".tpl").c_str(), O_WRONLY);
        bool written = fd >= 0 && write(fd, tpl.data(), tpl.size()) == static_cast<ssize_t>(tpl.size());
        _exit(written ? 0 : 1);
    }
    tplc::Request request;
    request.base = base;
    tplc::Formatted formatted = tplc::format(request);
    int status = -1;
    waitpid(writer, &status, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(formatted.status, 0);
    EXPECT_EQ(formatted.text, "DATA_SECTION\n  init_int    n\n  init_vector v(1,n) // data\n" + P + PR);
}

// Standard output that cannot take the formatted template: a message and
// status 1, whether the write fails at the end (a small template, held by
// the stream's buffer until then) or on the way; the template stays.
TEST(Format, AFullStandardOutput) {
    std::string large = "DATA_SECTION\n";
    for (int i = 0; i < 20000; ++i) large += "  init_int   n" + std::to_string(i) + "\n";
    large += P + PR;
    for (const std::string& tpl : {"DATA_SECTION\n  init_int   n\n" + P + PR, large}) {
        SCOPED_TRACE(tpl.size());
        for (bool gnu : {false, true}) {
            e2e::ScratchDir scratch;
            ASSERT_TRUE(scratch.made());
            const std::string dir = scratch.path() + "/run", err = scratch.path() + "/err";
            ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
            e2e::write_file(dir + "/m.tpl", tpl);
            std::vector<std::string> args{"-format", "m"};
            if (gnu) args.insert(args.begin(), "-gnu_errors");
            EXPECT_EQ(e2e::wait_tplc(e2e::start_tplc(dir, args, "/dev/full", err)), 1);
            EXPECT_EQ(e2e::read_file(err),
                      gnu ? "tplc: error: cannot write the formatted template to standard output: No space left on device\n"
                          : "Error -- cannot write the formatted template to standard output: No space left on device\n");
            EXPECT_EQ(e2e::files_of(dir), (std::map<std::string, std::string>{{"m.tpl", tpl}}));
        }
    }
}

// The peak resident memory of a tplc run in KB, measured by /usr/bin/time:
// a process forked from this one starts with this one's pages counted.
long peak_kb(const std::string& dir, const std::vector<std::string>& args, const std::string& out, int* status) {
    const std::string measured = dir + "/../peak";
    e2e::Launch launch;
    launch.wrapper = {"/usr/bin/time", "-f", "%M", "-o", measured};
    *status = e2e::wait_tplc(e2e::start_tplc(dir, args, out, dir + "/../err", launch));
    return std::atol(e2e::read_file(measured).c_str());
}

// A template file is streamed: the run holds neither the template nor what
// it writes, so that its peak memory lies above that of the translation
// alone (which reads in bounded memory) by less than the template's size;
// held whole, the template and its output come to twice that. 200,000
// declaration lines with comments.
TEST(Format, ATemplateFileIsStreamed) {
    if (access("/usr/bin/time", X_OK) != 0) GTEST_SKIP() << "/usr/bin/time (Debian package time) measures the peak";
    std::string tpl = "DATA_SECTION\n  init_int n\n";
    for (int i = 0; i < 100000; ++i)
        tpl += "  init_vector   obs" + std::to_string(i) + "(1,n)   // the observations of block " + std::to_string(i) + "\n";
    tpl += "PARAMETER_SECTION\n";
    for (int i = 0; i < 100000; ++i)
        tpl += "  init_bounded_number  log_q" + std::to_string(i) + "(-5,5)   // catchability " + std::to_string(i) + "\n";
    tpl += "  objective_function_value f\n" + PR;
    e2e::ScratchDir scratch;
    ASSERT_TRUE(scratch.made());
    const std::string dir = scratch.path() + "/run";
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    e2e::write_file(dir + "/m.tpl", tpl);
    int formatted = -1, checked = -1;
    long formatting = peak_kb(dir, {"-format", "m"}, scratch.path() + "/out", &formatted);
    long translating = peak_kb(dir, {"-check", "m"}, "/dev/null", &checked);
    EXPECT_EQ(formatted, 0);
    EXPECT_EQ(checked, 0);
    tplc::Request request;
    request.text = tpl;
    EXPECT_EQ(e2e::read_file(scratch.path() + "/out"), tplc::format(request).text);
    EXPECT_GT(translating, 0);
    EXPECT_LT(formatting - translating, static_cast<long>(tpl.size() / 1024))
        << "-format peak " << formatting << " KB, -check " << translating << " KB, template " << tpl.size() / 1024
        << " KB";
}

// aligned_declarations takes the declarations of the analysis in any
// order; a line named by two of them stays as it is.
TEST(Format, TheDeclarationsOfAnAnalysisInAnyOrder) {
    const std::string tpl = "DATA_SECTION\n  init_int   n\n  init_vector v(1,n)\n  number  x\n" + P + PR;
    tplc::Request request = tplc::analysis_request(tplc::Request{});
    request.text = tpl;
    tplc::Result analysis = tplc::translate(request);
    const std::string aligned = "DATA_SECTION\n  init_int    n\n  init_vector v(1,n)\n  number      x\n" + P + PR;
    ASSERT_EQ(tplc::aligned_declarations(tpl, analysis), aligned);
    std::vector<tplc::Declaration>& declarations = analysis.outline.declarations;
    std::reverse(declarations.begin(), declarations.end());
    EXPECT_EQ(tplc::aligned_declarations(tpl, analysis), aligned);
    tplc::Declaration again = declarations.back();  // init_int n, line 2
    declarations.insert(declarations.begin(), again);
    EXPECT_EQ(tplc::aligned_declarations(tpl, analysis),
              "DATA_SECTION\n  init_int   n\n  init_vector v(1,n)\n  number      x\n" + P + PR);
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
