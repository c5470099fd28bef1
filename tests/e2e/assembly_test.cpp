// Assembly of the output file: the five temporary streams joined byte for
// byte in their fixed order, the temporary files (and xxdata.tmp) removed
// after a complete write, an existing output replaced, and nothing removed
// or written when the run stops earlier.
#include "tests/e2e/expected_text.h"
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace expected = e2e::expected;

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
    "#include <kestrin.h>\n\n" +
    expected::include_header + expected::data_constructor() + "}\n\n" + expected::parameter_constructor() +
    "  f.allocate(\"f\");\n"
    "}\n\n" +
    expected::userfunction_head +
    "  f=0;\n" +
    expected::default_closing + expected::main_head +
    "  int t;\n" +
    expected::entry_body(false) +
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
    EXPECT_EQ(r.err, expected::missing_section("PARAMETER_SECTION"));
    EXPECT_EQ(r.files["m.cpp"], "old output\n");
    EXPECT_EQ(r.files["xxdata.tmp"], "left by someone\n");
    EXPECT_EQ(r.files["xxglobal.tmp"], "  int g;\n");
    EXPECT_EQ(r.files["xxhtop.tmp"], "");
    EXPECT_EQ(r.files["header.tmp"], "");
    EXPECT_EQ(r.files["xxalloc.tmp"], expected::include_header + expected::data_constructor());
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
    c.err = expected::unread(3, "#");
    c.files = e2e::failure_files(
        {{"xxtopm.tmp", e2e::exact(expected::main_head + "  int t;\n")}});
    e2e::check(c);
}

}  // namespace
