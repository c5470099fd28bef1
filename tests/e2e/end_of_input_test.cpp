// The end of input: the mandatory-section checks, the defaults of the
// optional sections, the destructors and the closing of the streams.
#include "tests/e2e/expected_text.h"
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

namespace {

using std::string;

namespace expected = e2e::expected;

// What xxalloc.tmp holds once DATA_SECTION was read: the include text and the data constructor,
// still open for the statements that the rows append.
const string kDataHead = expected::include_header + expected::data_constructor();
const string kParameterHead = "}\n\n" + expected::parameter_constructor();
const string kUserfunction = "}\n\n" + expected::userfunction_head;
const string& kDefaultPreliminary = expected::default_preliminary;
const string& kDestructors = expected::destructors;
// The leading brace closes whatever body was open before, and the body opened here stays open
// until the next part closes it, so an empty default reads {}. The two defaults below work the
// same way, and kStackBlocks closes the last one.
const string kDefaultReport = "}\n\nvoid model_parameters::report(void){";
const string kDefaultFinal = "}\n\nvoid model_parameters::final_calcs(void){";
const string kDefaultRuntime = "}\n\nvoid model_parameters::set_runtime(void){";
const string kStackBlocks = "}\n" + expected::stack_blocks;
const string kEntryPoint = expected::main_head + expected::entry_body(false) + "    return 0;\n}\n";

// The output file of minimal("", "", "  f=0;\n") followed by `more`, where
// `more` opened the bodies in `bodies` and `closing` is what the end of
// input writes after them.
string output_file(const string& bodies, const string& closing) {
    // f is the one declaration of the minimal template, hence its allocation. The stack blocks and
    // the entry point come last, whatever bodies the sections added.
    return expected::include_library + kDataHead + kParameterHead + "  f.allocate(\"f\");\n" + kUserfunction +
           "  f=0;\n" + bodies + closing + kStackBlocks + kEntryPoint;
}

TEST(EndOfInput, MissingMandatorySections) {
    const string data_missing = expected::missing_section("DATA_SECTION");
    const string parameter_missing = expected::missing_section("PARAMETER_SECTION");
    const string procedure_missing = expected::missing_section("PROCEDURE_SECTION");
    struct Row {
        string name, tpl, err;
        std::map<string, e2e::FileExpect> files;
    };
    // The sections are checked in the order data, parameter, procedure, and only the first one
    // missing is reported: the empty template lacks all three and names DATA_SECTION. The listed
    // files show how far translation went: an unfinished init_int leaves no allocation, while a
    // finished block line is already copied.
    const std::vector<Row> rows = {
        {"empty template", "", data_missing, {}},
        {"comments and blanks only", "// nothing\n  \n;\n", data_missing, {}},
        {"only GLOBALS_SECTION", "GLOBALS_SECTION\n  int g;\n", data_missing,
         {{"xxglobal.tmp", e2e::exact("  int g;\n")}}},
        {"ends after DATA_SECTION", "DATA_SECTION\n  init_int n\n", parameter_missing,
         {{"xxalloc.tmp", e2e::exact(kDataHead + "  n.allocate(\"n\");\n")}}},
        // The end of input runs from the argument state as from any other.
        {"ends inside a data declaration", "DATA_SECTION\n  init_int", parameter_missing,
         {{"xxalloc.tmp", e2e::exact(kDataHead)}}},
        {"ends inside a LOCAL_CALCS block", "DATA_SECTION\n LOCAL_CALCS\n    int k=0;\n", parameter_missing,
         {{"xxalloc.tmp", e2e::exact(kDataHead + "    int k=0;\n")}}},
        {"ends after PARAMETER_SECTION", "DATA_SECTION\nPARAMETER_SECTION\n  objective_function_value f\n",
         procedure_missing, {{"xxalloc.tmp", e2e::exact(kDataHead + kParameterHead + "  f.allocate(\"f\");\n")}}},
        {"ends inside a parameter declaration", "DATA_SECTION\nPARAMETER_SECTION\n  init_bounded_number",
         procedure_missing, {}},
        {"ends in an optional section before PROCEDURE_SECTION",
         "DATA_SECTION\nPARAMETER_SECTION\n  objective_function_value f\nREPORT_SECTION\n  report << f;\n",
         procedure_missing, {}},
    };
    for (const Row& row : rows) e2e::check(e2e::refused(row.name, row.tpl, row.err, row.files));
}

TEST(EndOfInput, DefaultsForTheOptionalSectionsLeftOut) {
    // The opening text also closes the body before it, so these bodies can be joined in whatever
    // order the template has its sections.
    const string report_body = expected::report_opening + "  report << f;\n";
    const string final_body = expected::final_opening + "  g=1;\n";
    const string& runtime_body = expected::runtime_opening;
    const string preliminary_body = expected::preliminary_opening + "  h=1;\n";
    struct Row {
        string name, sections, bodies, closing;
    };
    // Two orders meet here. bodies follows the template, as in the last row: report, runtime,
    // final, preliminary. closing keeps a fixed order, preliminary, destructors, report, final,
    // runtime, and leaves out the sections that are present; the destructors are in every row. A
    // header alone is enough to suppress a default, as the empty RUNTIME_SECTION shows.
    const std::vector<Row> rows = {
        {"all four defaults", "", "",
         kDefaultPreliminary + kDestructors + kDefaultReport + kDefaultFinal + kDefaultRuntime},
        {"PRELIMINARY_CALCS_SECTION only", "PRELIMINARY_CALCS_SECTION\n  h=1;\n", preliminary_body,
         kDestructors + kDefaultReport + kDefaultFinal + kDefaultRuntime},
        {"PRELIMINARY_CALCULATIONS_SECTION only", "PRELIMINARY_CALCULATIONS_SECTION\n  h=1;\n", preliminary_body,
         kDestructors + kDefaultReport + kDefaultFinal + kDefaultRuntime},
        // The first closing brace of the end of input closes the report body.
        {"REPORT_SECTION only", "REPORT_SECTION\n  report << f;\n", report_body,
         kDefaultPreliminary + kDestructors + kDefaultFinal + kDefaultRuntime},
        {"FINAL_SECTION only", "FINAL_SECTION\n  g=1;\n", final_body,
         kDefaultPreliminary + kDestructors + kDefaultReport + kDefaultRuntime},
        {"RUNTIME_SECTION only, empty", "RUNTIME_SECTION\n", runtime_body,
         kDefaultPreliminary + kDestructors + kDefaultReport + kDefaultFinal},
        {"all four present", "REPORT_SECTION\n  report << f;\nRUNTIME_SECTION\nFINAL_SECTION\n  g=1;\n"
                             "PRELIMINARY_CALCS_SECTION\n  h=1;\n",
         report_body + runtime_body + final_body + preliminary_body, kDestructors},
    };
    for (const Row& row : rows) {
        e2e::Case c;
        c.name = row.name;
        c.tpl = e2e::minimal() + row.sections;
        // The whole output file is compared, so a default written twice or in the wrong place
        // fails as well as one left out.
        c.files = e2e::success_files({{"m.cpp", e2e::exact(output_file(row.bodies, row.closing))}});
        e2e::check(c);
    }
}

TEST(EndOfInput, DestructorReleasesThePadMembers) {
    const string tpl = e2e::minimal("  !!CLASS dvector x(1,2)\n", "  !!CLASS ofstream out\n", "");
    // Runs on to the head of the default report, so nothing may stand between the two functions.
    const string destructor = "\nmodel_parameters::~model_parameters()\n{\n  delete pad_x;\n  pad_x = NULL;\n"
                              "  delete pad_out;\n  pad_out = NULL;\n}\n\nvoid model_parameters::report(void){";
    // -no_pad is tried as well because it concerns the reference lines only; the release must be
    // the same in both runs.
    for (const std::vector<string>& args : {std::vector<string>{"m"}, std::vector<string>{"-no_pad", "m"}}) {
        e2e::Case c;
        c.name = "pad members, " + args.front();
        c.tpl = tpl;
        c.args = args;
        c.files = e2e::success_files({{"m.cpp", e2e::contains({"\nmodel_data::~model_data()\n{}\n" + destructor})}});
        e2e::check(c);
    }
    // Without pad members the body stays empty: no blank line either.
    e2e::Case c;
    c.name = "no pad members";
    c.tpl = e2e::minimal();
    c.files = e2e::success_files(
        {{"m.cpp", e2e::contains({"\nmodel_parameters::~model_parameters()\n{}\n\nvoid model_parameters::report(void){"})}});
    e2e::check(c);
}

TEST(EndOfInput, HeaderClosedOnceAfterTheLastDeclaration) {
    // The closing text follows the last prototype directly, also when the
    // template ends in a section that declares nothing.
    e2e::Case c;
    c.name = "ends in RUNTIME_SECTION after a FUNCTION";
    c.tpl = e2e::minimal() + "FUNCTION g\n  x=1;\nRUNTIME_SECTION\n  convergence_criteria .1\n";
    // The criteria line becomes a temporary vector built from {.1} and then assigned to
    // convergence_criteria. No default for the runtime section appears in the second text, since
    // the template has one, so kStackBlocks follows the default final calculations directly.
    c.files = e2e::success_files(
        {{"m.htp", e2e::contains({"  virtual void initializationfunction(void){}\n  void g(void);\n\n};\n"})},
         {"m.cpp", e2e::contains({"}\n\nvoid model_parameters::g(void)\n{\n  x=1;\n" +
                                  expected::runtime_opening +
                                  "  dvector temp(\"{.1}\");\n",
                                  "  convergence_criteria=temp;\n" + kDefaultPreliminary + kDestructors +
                                      kDefaultReport + kDefaultFinal + kStackBlocks})}});
    e2e::check(c);
    // A containment check cannot tell whether more text follows or the closing is written twice,
    // so the template is run again to look at the very end of the header.
    e2e::Result r = e2e::run({{"m.tpl", c.tpl}}, {"m"});
    // Should m.htp be absent, operator[] yields an empty string and the size check below reports
    // it.
    const string& header = r.files["m.htp"];
    const string end = "  void g(void);\n\n};\n";
    // ASSERT and not EXPECT: with a shorter header the unsigned subtraction would wrap, and substr
    // would throw on a start position beyond the end.
    ASSERT_GE(header.size(), end.size());
    EXPECT_EQ(header.substr(header.size() - end.size()), end);
}

}  // namespace
