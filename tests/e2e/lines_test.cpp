// -lines: where the #line directives stand in the generated files. Every
// other case of the suite is also run with -lines by the harness, which
// checks that the directives alone differ and name the right lines.
#include "tests/e2e/expected_text.h"
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

namespace {

using e2e::Case;
using e2e::contains;
using e2e::exact;

const std::string small_template =
    "GLOBALS_SECTION\n  int g;\n"
    "DATA_SECTION\n  init_int n\n  init_vector v(1,n)\n"
    "PARAMETER_SECTION\n  init_number a\n  objective_function_value f\n"
    "PROCEDURE_SECTION\n  f=square(a);\n\n  f+=g;\n"
    "FUNCTION double h(int i)\n  return i;\n"
    "TOP_OF_MAIN_SECTION\n  arrmblsize=1000;\n";

// One directive per run of consecutive template lines; a resume directive
// where generated text follows, numbered in the joined file even for the
// allocation and entry-point streams.
const std::string small_cpp =
    "#line 2 \"m.tpl\"\n  int g;\n#line 4 \"m.cpp\"\n"
    "#include <kestrin.h>\n\n#include <m.htp>\n\n"
    "model_data::model_data(int argc,char * argv[]) : ad_comm(argc,argv)\n{\n"
    "#line 4 \"m.tpl\"\n  n.allocate(\"n\");\n  v.allocate(1,n,\"v\");\n#line 14 \"m.cpp\"\n}\n\n"
    "model_parameters::model_parameters(int sz,int argc,char * argv[]) : \n"
    " model_data(argc,argv) , function_minimizer(sz)\n{\n  initializationfunction();\n"
    "#line 7 \"m.tpl\"\n  a.allocate(\"a\");\n  f.allocate(\"f\");\n#line 24 \"m.cpp\"\n}\n\n"
    "void model_parameters::userfunction(void)\n{\n"
    "#line 10 \"m.tpl\"\n  f=square(a);\n#line 12 \"m.tpl\"\n  f+=g;\n#line 33 \"m.cpp\"\n}\n\n"
    "#line 13 \"m.tpl\"\ndouble model_parameters::h(int i)\n#line 38 \"m.cpp\"\n{\n"
    "#line 14 \"m.tpl\"\n  return i;\n#line 42 \"m.cpp\"\n}\n\n"
    "void model_parameters::preliminary_calculations(void){\n  admaster_slave_variable_interface(*this);\n}\n\n"
    "model_data::~model_data()\n{}\n\nmodel_parameters::~model_parameters()\n{}\n\n"
    "void model_parameters::report(void){}\n\nvoid model_parameters::final_calcs(void){}\n\n"
    "void model_parameters::set_runtime(void){}\n\n"
    "#ifdef _BORLANDC_\n  extern unsigned _stklen=10000U;\n#endif\n\n\n"
    "#ifdef __ZTC__\n  extern unsigned int _stack=10000U;\n#endif\n\n"
    "  long int arrmblsize=0;\n\nint main(int argc,char * argv[])\n{\n"
    "#line 16 \"m.tpl\"\n  arrmblsize=1000;\n#line 76 \"m.cpp\"\n" +
    e2e::expected::entry_body(false) + "    return 0;\n}\n";

const std::string small_htp =
    "class model_data : public ad_comm{\n"
    "#line 4 \"m.tpl\"\n  data_int n;\n  data_vector v;\n#line 6 \"m.htp\"\n" +
    e2e::expected::parameter_section_header(false) +
    "#line 7 \"m.tpl\"\n  param_init_number a;\n  objective_function_value f;\n#line 47 \"m.htp\"\n"
    "public:\n  virtual void userfunction(void);\n  virtual void report(void);\n"
    "  virtual void final_calcs(void);\n  model_parameters(int sz,int argc, char * argv[]);\n"
    "  virtual void initializationfunction(void){}\n"
    "#line 13 \"m.tpl\"\n double h(int i);\n#line 56 \"m.htp\"\n\n};\n";

Case lines_case(std::string name, std::string tpl, std::map<std::string, e2e::FileExpect> files,
                std::vector<std::string> args = {"-lines", "m"}) {
    Case c;
    c.name = std::move(name);
    c.tpl = std::move(tpl);
    c.args = std::move(args);
    c.files = e2e::success_files(std::move(files));
    return c;
}

// An @@ member writes its trace line to standard output.
Case with_trace(Case c) {
    c.out = "ddd\n";
    return c;
}

TEST(Lines, DirectivesOfASmallTemplate) {
    e2e::check(lines_case("small template", small_template, {{"m.cpp", exact(small_cpp)}, {"m.htp", exact(small_htp)}}));
    // Recognised anywhere, like the other options.
    e2e::check(lines_case("-lines after the base name's place", small_template,
                          {{"m.cpp", exact(small_cpp)}, {"m.htp", exact(small_htp)}}, {"-lines", "x", "m"}));
}

TEST(Lines, DirectivesHeldBackWhereTheyWouldChangeTheCode) {
    const Case cases[] = {
        // The dropped empty line needs a directive, but the line before it
        // continues into the next copied line; the directive waits for the
        // first line that is not continued.
        lines_case("backslash continuation",
                   e2e::minimal("", "", "  #define TWICE(x) \\\n\n    (2*(x))\n  f=TWICE(a);\n"),
                   {{"m.cpp", contains({"{\n#line 5 \"m.tpl\"\n  #define TWICE(x) \\\n    (2*(x))\n"
                                        "#line 8 \"m.tpl\"\n  f=TWICE(a);\n#line "})}}),
        // The resume directive after a continued last line of a body waits
        // for the generated line that ends the continuation.
        lines_case("continued last line of a body",
                   e2e::minimal("", "", "  f=0; \\\n") + "REPORT_SECTION\n  report << f;\n",
                   {{"m.cpp", contains({"#line 5 \"m.tpl\"\n  f=0; \\\n}\n#line ", " \"m.cpp\"\n\n"
                                        "void model_parameters::report()\n"})}}),
        lines_case("raw string literal across a dropped line",
                   e2e::minimal("", "", "  const char* s = R\"x(first\n\n  last)x\";\n\n  f=0;\n"),
                   {{"m.cpp", contains({"#line 5 \"m.tpl\"\n  const char* s = R\"x(first\n  last)x\";\n"
                                        "#line 9 \"m.tpl\"\n  f=0;\n"})}}),
        lines_case("block comment across a dropped line",
                   e2e::minimal("", "", "  /* start\n\n  end */\n\n  f=0;\n"),
                   {{"m.cpp", contains({"#line 5 \"m.tpl\"\n  /* start\n  end */\n#line 9 \"m.tpl\"\n  f=0;\n"})}}),
        // Quotes in comments and literals, and digit separators, open nothing.
        lines_case("quotes that open no raw string",
                   e2e::minimal("", "", "  int q = 1'000; // R\"(\n  char c = '\"';\n\n  f=0;\n"),
                   {{"m.cpp", contains({"#line 8 \"m.tpl\"\n  f=0;\n"})}}),
        // A GLOBALS_SECTION that ends in a continued line: no resume
        // directive can follow it.
        lines_case("continued last global line",
                   "GLOBALS_SECTION\n  #define G \\\n" + e2e::minimal(),
                   {{"m.cpp", contains({"#line 2 \"m.tpl\"\n  #define G \\\n#include <kestrin.h>\n"})}}),
    };
    for (const Case& c : cases) e2e::check(c);
}

TEST(Lines, TemplateTextInEveryKindOfGeneratedLine) {
    // Each generated line that carries template text names its line; lines
    // from one template line, such as those of an @@ member or two entries
    // on one line, each name it again.
    const Case cases[] = {
        with_trace(lines_case("!! and @@ lines",
                   e2e::minimal(" !! int k=0;\n  @@ dvector y(1,2)\n"),
                   {{"m.cpp", contains({"#line 2 \"m.tpl\"\n int k=0;\n  dvector * tmp_y = new dvector(1,2);\n"
                                        "#line 3 \"m.tpl\"\n  memcpy(cbuf,",
                                        "#line 3 \"m.tpl\"\n  tmp_y=NULL;\n#line "})},
                    {"m.htp", contains({"#line 3 \"m.tpl\"\n  dvector   y;\n#line "})}})),
        lines_case("initial values on one line",
                   "DATA_SECTION\nPARAMETER_SECTION\n  init_number a\n  init_number b\n"
                   "  objective_function_value f\nINITIALIZATION_SECTION\n  a 1 b 2\nPROCEDURE_SECTION\n  f=0;\n",
                   {{"m.cpp", contains({"initializationfunction(void)\n{\n#line 7 \"m.tpl\"\n  a.set_initial_value(1);\n"
                                        "#line 7 \"m.tpl\"\n  b.set_initial_value(2);\n#line "})}}),
        // The member line begins at the keyword, the allocation at the name.
        lines_case("keyword and name on two lines",
                   "DATA_SECTION\n  init_int\n  n\nPARAMETER_SECTION\n  objective_function_value f\n"
                   "PROCEDURE_SECTION\n  f=0;\n",
                   {{"m.cpp", contains({"{\n#line 3 \"m.tpl\"\n  n.allocate(\"n\");\n#line "})},
                    {"m.htp", contains({"{\n#line 2 \"m.tpl\"\n  data_int n;\n#line "})}}),
        lines_case("function declaration and runtime settings",
                   e2e::minimal("", "", "  f=0;\nFUNCTION_DECLARATION double g(double x)\n") +
                       "RUNTIME_SECTION\n  convergence_criteria .1\n",
                   {{"m.cpp", contains({"{\n#line 8 \"m.tpl\"\n  dvector temp(\"{.1}\");\n#line "})},
                    {"m.htp", contains({"#line 6 \"m.tpl\"\n double g(double x);\n#line "})}}),
    };
    for (const Case& c : cases) e2e::check(c);
}

}  // namespace

namespace {

// The lines of the file that begin with "#line " between the first line
// that holds `open` and the next one after it that holds `close`.
int directives_between(const std::string& bytes, const std::string& open, const std::string& close) {
    size_t from = bytes.find(open);
    size_t to = from == std::string::npos ? std::string::npos : bytes.find(close, from);
    if (to == std::string::npos) return -1;
    int count = 0;
    for (size_t at = bytes.find("\n#line ", from); at != std::string::npos && at < to; at = bytes.find("\n#line ", at + 1))
        ++count;
    return count;
}

// A bound may hold "/*" and "*/": the allocation lines then open and close
// a block comment, and no directive may stand inside it, where the
// compiler would not see it.
TEST(Lines, BoundsThatOpenABlockComment) {
    const std::string tpl = e2e::minimal("  init_vector v(1,n/*2)\n  // a line between\n  init_int k\n\n"
                                         "  init_vector w(1,2*/n)\n");
    e2e::Result r = e2e::run({{"m.tpl", tpl}}, {"-lines", "m"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(directives_between(r.files["m.cpp"], "v.allocate(1,n/*2", "*/n,\"w\""), 0) << r.files["m.cpp"];
    // After the comment closes, the directives go on.
    EXPECT_NE(r.files["m.cpp"].find("w.allocate(1,2*/n,\"w\");\n#line "), std::string::npos) << r.files["m.cpp"];
}

// A NUL byte in any kind of copied text: the text up to it is copied as
// without -lines, and the join rewrites only the placeholders of its own
// directives (the harness runs each case again with -lines and compares).
TEST(Lines, NulBytesInCopiedText) {
    const std::string nul("\0", 1);
    const std::string tpl = "GLOBALS_SECTION\n  int g" + nul + "x;\n"
                            "DATA_SECTION\n  !! int d" + nul + ";\n  !!USER_CODE u" + nul + ";\n"
                            " LOCAL_CALCS\n    l" + nul + "=1;\n END_CALCS\n"
                            "PARAMETER_SECTION\n  objective_function_value f\n"
                            "PROCEDURE_SECTION\n  f=0" + nul + ";\n"
                            "FUNCTION double h(int i" + nul + ")\n  return i" + nul + ";\n"
                            "REPORT_SECTION\n  report" + nul + " << f;\n"
                            "TOP_OF_MAIN_SECTION\n  t" + nul + "=1;\n";
    Case c;
    c.name = "NUL bytes in copied text";
    c.tpl = tpl;
    c.files = e2e::success_files({{"m.cpp", contains({"  int g\n", " int d\n", " u\n", "    l\n", "  f=0\n",
                                                      "  return i\n", "  report\n", "  t\n"})}});
    e2e::check(c);

    // The first NUL byte comes long after the start, in a later piece of
    // input than the first: the code line is still cut at it.
    std::string lines;
    while (lines.size() < (300 << 10)) lines += "  f+=1;\n";
    Case late;
    late.name = "a NUL byte after 300 KB of code lines";
    late.tpl = "DATA_SECTION\n  init_int n\nPARAMETER_SECTION\n  objective_function_value f\nPROCEDURE_SECTION\n" +
               lines + "  g=1;" + nul + "h=2;\n  k=3;\n";
    late.files = e2e::success_files({{"m.cpp", contains({"  f+=1;\n  g=1;\n  k=3;\n"})}});
    e2e::check(late);
}

}  // namespace
