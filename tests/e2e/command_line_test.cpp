// The command line: options anywhere, the last element as the base name,
// kestrin without one, the .def file in DLL mode, and the start-up files
// that cannot be opened (a directory in their place) ending the run with
// their message.
#include "tests/e2e/expected_text.h"
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace expected = e2e::expected;

const std::string ok_tpl = e2e::minimal("", "", "  f=0;\n");

std::string def_file(const std::string& base) { return "LIBRARY " + base + "\n\nEXPORTS\n\t" + base + "\n"; }

// Rows with another base name spell the signature out, because this text holds the base name m.
// The leading line end ties the match to the start of a line.
const std::string dll_head = "\n__declspec(dllexport) void _export m(char ** dll_options)\n{\n";
const std::string& plain_main = e2e::expected::main_signature;

struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string tpl_name;
    std::map<std::string, e2e::FileExpect> files;
};

TEST(CommandLine, OptionsAndBaseName) {
    // The argument list is read in two ways: recognised options anywhere in it set modes, and its
    // last element also names the files. So {"m", "-dll"} reads -dll.tpl and still writes
    // -dll.def, while the m in front has no effect. Matching is case-sensitive: the two -DLL rows
    // list no .def and expect the plain main.
    const Row rows[] = {
        {"-dll m", {"-dll", "m"}, "m.tpl",
         {{"m.def", e2e::exact(def_file("m"))},
          {"m.htp", e2e::contains({"class dll_args;\nclass model_data : public ad_comm{\n"})},
          {"m.cpp", e2e::contains({dll_head})}}},
        {"m -dll: the base name is -dll, DLL mode on", {"m", "-dll"}, "-dll.tpl",
         {{"-dll.def", e2e::exact(def_file("-dll"))},
          {"-dll.htp", e2e::contains({"class dll_args;\n"})},
          {"-dll.cpp",
           e2e::contains({"#include <-dll.htp>\n\n", "\n__declspec(dllexport) void _export -dll(char ** dll_options)\n"})}}},
        {"-gaussdll alone", {"-gaussdll"}, "-gaussdll.tpl",
         {{"-gaussdll.def", e2e::exact(def_file("-gaussdll"))},
          {"-gaussdll.htp", e2e::contains({"class dll_args;\n"})},
          {"-gaussdll.cpp",
           e2e::contains({"\n__declspec(dllexport) int _export -gaussdll(char * dll_options)\n", "  AD_gaussflag=1;\n"})}}},
        {"-DLL is no option", {"-DLL", "m"}, "m.tpl",
         {{"m.htp", e2e::any_content()}, {"m.cpp", e2e::contains({plain_main})}}},
        {"-DLL last is the base name", {"m", "-DLL"}, "-DLL.tpl",
         {{"-DLL.htp", e2e::any_content()}, {"-DLL.cpp", e2e::contains({"#include <-DLL.htp>\n\n", plain_main})}}},
        {"option twice, other elements ignored", {"-dll", "x", "-dll", "y.tpl", "m"}, "m.tpl",
         {{"m.def", e2e::exact(def_file("m"))}, {"m.htp", e2e::any_content()}, {"m.cpp", e2e::contains({dll_head})}}},
        {"no argument: kestrin", {}, "kestrin.tpl",
         {{"kestrin.htp", e2e::any_content()}, {"kestrin.cpp", e2e::contains({"#include <kestrin.htp>\n\n", plain_main})}}},
        {"-bounds after an ignored element", {"x", "-bounds", "m"}, "m.tpl",
         {{"m.htp", e2e::any_content()},
          {"m.cpp", e2e::contains({"  extern \"C\"  {\n    void ad_boundf(int i);\n  }\n", plain_main,
                                   "  ad_exit=&ad_boundf;\n",
                                   "\nextern \"C\"  {\n  void ad_boundf(int i)\n  {\n    // so we can stop here\n"})}}},
        {"-debug before -dll", {"-debug", "-dll", "m"}, "m.tpl",
         {{"m.def", e2e::exact(def_file("m"))},
          {"m.htp", e2e::any_content()},
          {"m.cpp", e2e::contains({"extern \"C\" {\n\nvoid m(", plain_main + "  m("})}}},
    };
    for (const Row& row : rows) {
        e2e::Case c;
        c.name = row.name;
        c.args = row.args;
        c.tpl_name = row.tpl_name;
        c.tpl = ok_tpl;
        c.files = row.files;
        e2e::check(c);
    }
}

TEST(CommandLine, NoPadOptionAnywhere) {
    // The pad member x gives -no_pad something to suppress; without one there would be no
    // reference line in either mode.
    const std::string tpl = e2e::minimal("  !!CLASS dvector x(1,2)\n", "", "  f=0;\n");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-no_pad", "m"}, std::vector<std::string>{"-bounds", "-no_pad", "x", "m"}}) {
        e2e::Case c;
        c.name = "-no_pad at " + args[0];
        c.args = args;
        c.tpl = tpl;
        // The expected text runs from the opening brace straight to f=0, which leaves no room for
        // a reference line. The delete line must still be there, since the option does not touch
        // the release.
        c.files = e2e::success_files({{"m.cpp", e2e::contains({"void model_parameters::userfunction(void)\n{\n  f=0;\n",
                                                               "  delete pad_x;\n"})}});
        e2e::check(c);
    }
    // The same template without the option must have the reference line, otherwise the loop above
    // would pass even if such lines were not written at all.
    e2e::Case c;
    c.name = "without -no_pad";
    c.tpl = tpl;
    c.files = e2e::success_files(
        {{"m.cpp", e2e::contains({"void model_parameters::userfunction(void)\n{\n  dvector& x= *pad_x;\n  f=0;\n"})}});
    e2e::check(c);
}

TEST(CommandLine, DebugWithoutDllChangesNothing) {
    // The two runs are compared with each other, byte by byte, and not with expected text. The
    // status checks are needed because two runs that failed alike would also leave equal files.
    e2e::Result plain = e2e::run({{"m.tpl", ok_tpl}}, {"m"});
    e2e::Result debug = e2e::run({{"m.tpl", ok_tpl}}, {"-debug", "m"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(debug.status, 0);
    EXPECT_EQ(debug.files, plain.files);
}

TEST(CommandLine, MissingTemplate) {
    struct Missing {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    };
    // The wording depends on whether a name was given: only the run without arguments speaks of
    // the default input file. The -dll row ends like the one without it, so the template is opened
    // before the definition file is created.
    const Missing rows[] = {
        {"no argument and no kestrin.tpl", {}, "Error trying to open default input file kestrin.tpl\n"},
        {"named template missing", {"other"}, "Error trying to open input file other.tpl\n"},
        {"with -dll no .def is written", {"-dll", "other"}, "Error trying to open input file other.tpl\n"},
    };
    for (const Missing& row : rows) {
        e2e::Case c;
        c.name = row.name;
        c.args = row.args;
        c.tpl = ok_tpl;  // m.tpl, which is not the one looked for
        c.status = 1;
        c.err = row.err;
        c.files = {};
        e2e::check(c);
    }
}

TEST(CommandLine, DefinitionFileExistsWhenTranslationFailsLater) {
    // Counterpart of the missing template with a DLL option: an empty m.tpl does open, so m.def is
    // already written when the end of input finds no DATA_SECTION. xxalloc.tmp holds just the
    // include text, as no constructor was begun.
    e2e::Case c;
    c.name = "-dll and an empty template";
    c.args = {"-gaussdll", "m"};
    c.tpl = "";
    c.status = 1;
    c.err = expected::missing_section("DATA_SECTION");
    c.files = e2e::failure_files({{"m.def", e2e::exact(def_file("m"))},
                                  {"xxalloc.tmp", e2e::exact(expected::include_header)}});
    e2e::check(c);
}

TEST(CommandLine, LongBaseName) {
    // The base name goes into four file names, the .def text, the include line and the exported
    // signature. With an extension it has 204 characters, below the 255 that common file systems
    // allow.
    const std::string base(200, 'n');
    e2e::Case c;
    c.name = "base name of 200 characters";
    c.args = {"-dll", base};
    c.tpl_name = base + ".tpl";
    c.tpl = ok_tpl;
    c.files = {{base + ".def", e2e::exact(def_file(base))},
               {base + ".htp", e2e::any_content()},
               {base + ".cpp", e2e::contains({"#include <" + base + ".htp>\n\n", "void _export " + base + "(char"})}};
    e2e::check(c);
}

struct Unopenable {
    const char* name;
    std::vector<std::string> args;
    std::string dir;  // the file that is a directory instead
    int status;
    std::string err;
    // The template is left out here and added by the loop; the value * asks only that the file
    // exists.
    std::map<std::string, std::string> files;  // every file left, exact bytes
};

TEST(CommandLine, UnopenableFileStopsTheRun) {
    // The files left show how far a run got. A blocked xxglobal.tmp leaves an empty xxhtop.tmp; a
    // blocked header.tmp also leaves xxalloc.tmp with its include text already in it. A blocked
    // m.def leaves nothing, so it is opened before the scratch files. xxtopm.tmp is opened only at
    // the end of input, when xxalloc.tmp holds translated code, hence the * in that row.
    const Unopenable rows[] = {
        {"xxhtop.tmp", {"m"}, "xxhtop.tmp", 1, "Error trying to open file xxhtop.tmp\n", {}},
        {"xxglobal.tmp", {"m"}, "xxglobal.tmp", 1, "Error trying to open file xxglobal.tmp\n", {{"xxhtop.tmp", ""}}},
        {"the header", {"m"}, "m.htp", 1, "Error trying to open file m.htp\n",
         {{"xxhtop.tmp", ""}, {"xxglobal.tmp", ""}}},
        {"xxalloc.tmp", {"m"}, "xxalloc.tmp", 1, "Error trying to open file xxalloc.tmp\n",
         {{"xxhtop.tmp", ""}, {"xxglobal.tmp", ""}}},
        {"header.tmp", {"m"}, "header.tmp", 1, "Error trying to open file header.tmp\n",
         {{"xxhtop.tmp", ""}, {"xxglobal.tmp", ""}, {"xxalloc.tmp", expected::include_header}}},
        {"the definition file", {"-dll", "m"}, "m.def", 1, "Error trying to open file m.def\n", {}},
        {"xxtopm.tmp at end of input", {"m"}, "xxtopm.tmp", 1, "Error trying to open file xxtopmn.tmp\n",
         {{"xxhtop.tmp", ""}, {"xxglobal.tmp", ""}, {"header.tmp", ""}, {"xxalloc.tmp", "*"}}},
    };
    for (const Unopenable& row : rows) {
        SCOPED_TRACE(row.name);
        e2e::Result r = e2e::run({{"m.tpl", ok_tpl}}, row.args, {row.dir});
        EXPECT_EQ(r.status, row.status);
        EXPECT_EQ(r.err, row.err);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.dirs, std::set<std::string>{row.dir});
        std::map<std::string, std::string> want = row.files;
        want["m.tpl"] = ok_tpl;
        // The count guard matters because operator[] would add an empty entry for an absent file
        // and make the comparison pass. With it a missing file keeps its * in want, and the maps
        // differ. The binding is a reference so that the bytes found land in want.
        for (auto& [name, bytes] : want)
            if (bytes == "*" && r.files.count(name)) bytes = r.files[name];  // any content
        EXPECT_EQ(r.files, want);
    }
}

// The output file cannot be written: the message has no line end, the
// status is 1, and nothing is removed, xxdata.tmp included.
TEST(CommandLine, UnwritableOutputFileIsAFailure) {
    e2e::Result r = e2e::run({{"m.tpl", ok_tpl}, {"xxdata.tmp", "x"}}, {"-dll", "m"}, {"m.cpp"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error trying to create output file m.cpp");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.dirs, std::set<std::string>{"m.cpp"});
    std::set<std::string> names;
    for (const auto& [name, bytes] : r.files) names.insert(name);
    // xxtopm.tmp in this list shows that the end of input was reached before the output file was
    // tried. Only names are compared here; the lines below look into three of the files.
    EXPECT_EQ(names, (std::set<std::string>{"m.tpl", "xxdata.tmp", "m.def", "xxhtop.tmp", "xxglobal.tmp",
                                            "header.tmp", "xxalloc.tmp", "xxtopm.tmp"}));
    EXPECT_EQ(r.files["xxhtop.tmp"], expected::include_library);
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test;
    // the code after the include text is not compared.
    EXPECT_EQ(r.files["xxalloc.tmp"].rfind(expected::include_header, 0), 0u);
    EXPECT_EQ(r.files["xxdata.tmp"], "x");
}

// A template that opens but cannot be read is a failure of the scanner
// engine: flex's message and status 2.
TEST(CommandLine, UnreadableTemplateIsAScannerFailure) {
    e2e::Result r = e2e::run({}, {"m"}, {"m.tpl"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "input in flex scanner failed\n");
    EXPECT_EQ(r.dirs, std::set<std::string>{"m.tpl"});
    std::set<std::string> names;
    for (const auto& [name, bytes] : r.files) names.insert(name);
    // These four are opened before the first read of the template. xxtopm.tmp is absent because
    // the end of input is not reached, and m.tpl because it counts as a directory.
    EXPECT_EQ(names, (std::set<std::string>{"xxhtop.tmp", "xxglobal.tmp", "header.tmp", "xxalloc.tmp"}));
}

}  // namespace
