// Assembly of the output file: the five temporary streams joined byte for
// byte in their fixed order, the temporary files (and xxdata.tmp) removed
// after a complete write, an existing output replaced, and nothing removed
// or written when the run stops earlier.
#include "tests/e2e/expected_text.h"
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string tpl =
    "GLOBALS_SECTION\n  int g;   \n\tdouble h;\n"
    "DATA_SECTION\n"
    "PARAMETER_SECTION\n  objective_function_value f\n"
    "PROCEDURE_SECTION\n  f=0;\n"
    "TOP_OF_MAIN_SECTION\n  int t;\n";

// The globals, the library include, header.tmp (always empty), the
// allocation stream from its include line on, and the entry point.
const std::string expected_cpp =
    "  int g;   \n\tdouble h;\n"
    "#include <kestrin.h>\n\n"
    "#include <m.htp>\n\n"
    "model_data::model_data(int argc,char * argv[]) : ad_comm(argc,argv)\n{\n"
    "}\n\nmodel_parameters::model_parameters(int sz,int argc,char * argv[]) : \n"
    " model_data(argc,argv) , function_minimizer(sz)\n{\n"
    "  initializationfunction();\n"
    "  f.allocate(\"f\");\n"
    "}\n\nvoid model_parameters::userfunction(void)\n{\n"
    "  f=0;\n"
    "}\n\nvoid model_parameters::preliminary_calculations(void){\n  admaster_slave_variable_interface(*this);\n"
    "}\n\nmodel_data::~model_data()\n{"
    "}\n\nmodel_parameters::~model_parameters()\n{"
    "}\n\nvoid model_parameters::report(void){"
    "}\n\nvoid model_parameters::final_calcs(void){"
    "}\n\nvoid model_parameters::set_runtime(void){"
    "}\n"
    "\n#ifdef _BORLANDC_\n  extern unsigned _stklen=10000U;\n#endif\n\n"
    "\n#ifdef __ZTC__\n  extern unsigned int _stack=10000U;\n#endif\n\n"
    "  long int arrmblsize=0;\n"
    "\nint main(int argc,char * argv[])\n{\n"
    "  int t;\n"
    + e2e::expected::entry_body(false) +
    "    return 0;\n}\n";

TEST(Assembly, StreamsJoinedInOrderAndTemporariesRemoved) {
    e2e::Case c;
    c.name = "globals, allocation stream and entry point";
    c.tpl = tpl;
    c.files = e2e::success_files({{"m.cpp", e2e::exact(expected_cpp)}});
    e2e::check(c);  // no temporary file may be left
}

TEST(Assembly, XxdataAndStaleTemporariesAreRemoved) {
    const std::string stale = "stale bytes of an earlier run\n";
    e2e::Result r = e2e::run({{"m.tpl", tpl},
                              {"xxdata.tmp", "left by someone\n"},
                              {"xxalloc.tmp", stale},
                              {"xxglobal.tmp", stale},
                              {"xxhtop.tmp", stale},
                              {"xxtopm.tmp", stale},
                              {"header.tmp", stale}},
                             {"m"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.files["m.cpp"], expected_cpp);
    for (const char* name : {"xxdata.tmp", "xxalloc.tmp", "xxglobal.tmp", "xxhtop.tmp", "xxtopm.tmp", "header.tmp"})
        EXPECT_EQ(r.files.count(name), 0u) << name;
}

TEST(Assembly, ExistingOutputAndHeaderAreReplaced) {
    const std::string old_text(100000, '#');
    e2e::Result fresh = e2e::run({{"m.tpl", tpl}}, {"m"});
    e2e::Result r = e2e::run({{"m.tpl", tpl}, {"m.cpp", old_text}, {"m.htp", old_text}}, {"m"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.files["m.cpp"], expected_cpp);
    EXPECT_EQ(r.files["m.htp"], fresh.files["m.htp"]);
}

// A run that stops with status 1 never reaches the assembly: the temporary
// files keep what was written, and an output of an earlier run stays as it
// was; stale temporaries are emptied when opened.
TEST(Assembly, FailedRunKeepsTemporariesAndTouchesNoOutput) {
    const std::string stale = "stale bytes of an earlier run\n";
    e2e::Result r = e2e::run({{"m.tpl", "GLOBALS_SECTION\n  int g;\nDATA_SECTION\n"},
                              {"m.cpp", "old output\n"},
                              {"xxalloc.tmp", stale},
                              {"xxhtop.tmp", stale},
                              {"header.tmp", stale},
                              {"xxdata.tmp", "left by someone\n"}},
                             {"m"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error -- Reached end-of-file without the PARAMETER_SECTION being defined\n");
    EXPECT_EQ(r.files["m.cpp"], "old output\n");
    EXPECT_EQ(r.files["xxdata.tmp"], "left by someone\n");
    EXPECT_EQ(r.files["xxglobal.tmp"], "  int g;\n");
    EXPECT_EQ(r.files["xxhtop.tmp"], "");
    EXPECT_EQ(r.files["header.tmp"], "");
    EXPECT_EQ(r.files["xxalloc.tmp"],
              "#include <m.htp>\n\nmodel_data::model_data(int argc,char * argv[]) : ad_comm(argc,argv)\n{\n");
    EXPECT_EQ(r.files.count("m.htp"), 0u);
    EXPECT_EQ(r.files.count("xxtopm.tmp"), 0u);
}

// After a failure, a TOP_OF_MAIN_SECTION that was read leaves xxtopm.tmp
// with its preamble as well.
TEST(Assembly, FailureAfterTopOfMainKeepsTheEntryPointStream) {
    e2e::Case c;
    c.name = "failure after TOP_OF_MAIN_SECTION";
    c.tpl = "TOP_OF_MAIN_SECTION\n  int t;\n#\n";
    c.status = 1;
    c.err = "Error in line 3 while reading\n#\n";
    c.files = e2e::failure_files(
        {{"xxtopm.tmp", e2e::exact("  long int arrmblsize=0;\n\nint main(int argc,char * argv[])\n{\n  int t;\n")}});
    e2e::check(c);
}

}  // namespace
