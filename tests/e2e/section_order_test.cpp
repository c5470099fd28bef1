// Section headers: the order and repeat checks with their exact messages,
// and the exact text each header writes to the header and to xxalloc.tmp.
// A refused header ends the run at once, so the files left behind hold
// exactly what the earlier headers wrote.
#include "tests/e2e/expected_text.h"
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace expected = e2e::expected;

// What each header writes, with and without the dll flag.
std::string data_htp(bool dll = false) { return expected::data_section_header(dll); }
// The text ends inside the open constructor body, so declarations add their allocate lines
// straight after it and the next header has to close it.
std::string data_alloc(bool dll = false) { return expected::data_constructor(dll); }
std::string parameter_htp(bool dll = false) { return expected::parameter_section_header(dll); }
// The leading "}\n\n" closes whatever body the previous header left open, usually the data
// constructor. This constructor also stays open, so objective_alloc can follow it directly.
std::string parameter_alloc(bool dll = false) { return "}\n\n" + expected::parameter_constructor(dll); }
const std::string objective_htp = "  objective_function_value f;\n";
// Declaring one object writes to two streams: the member line above goes to the header, this call
// into the open constructor. The name appears twice, as the object and as the string it is
// allocated under.
const std::string objective_alloc = "  f.allocate(\"f\");\n";
// The second argument tells whether an INITIALIZATION_SECTION came earlier. It decides if
// initializationfunction is only declared or gets an empty inline body, so it must match the order
// used in the template.
std::string procedure_htp(bool dll = false, bool initialization_seen = false) {
    return expected::procedure_section_header(dll, initialization_seen);
}
// Like parameter_alloc, this adds the closing brace itself because the shared text starts at the
// function head.
const std::string procedure_alloc = "}\n\n" + expected::userfunction_head;
// From here on the shared texts are used as they stand. They follow an open body directly in the
// expected output, so the closing brace of the body before is already part of them.
const std::string& initialization_alloc = expected::initialization_opening;
const std::string& preliminary_alloc = expected::preliminary_opening;
const std::string& report_alloc = expected::report_opening;
const std::string& final_alloc = expected::final_opening;
const std::string& runtime_alloc = expected::runtime_opening;
const std::string& between_alloc = expected::between_phases_opening;
// This declaration is written when the section header is read, so in the header file it stands
// before the text of a later PROCEDURE_SECTION.
const std::string between_htp = "  void between_phases_calculations(void);\n";
const std::string& slave_alloc = expected::slave_opening;
const std::string slave_htp = "  virtual imatrix get_slave_assignments(void);\n";

// Template pieces.
const std::string D = "DATA_SECTION\n";
// The objective function value is included because PROCEDURE_SECTION is refused without one. Use
// this piece whenever the template goes on to R.
const std::string P = "PARAMETER_SECTION\n  objective_function_value f\n";
// Enough for runs that end before PROCEDURE_SECTION, for the refusal that needs the objective
// missing, and as a repeated header.
const std::string P_bare = "PARAMETER_SECTION\n";
const std::string R = "PROCEDURE_SECTION\n";
const std::string I = "INITIALIZATION_SECTION\n";

// The allocation texts after the three mandatory headers.
const std::string alloc_dp = data_alloc() + parameter_alloc() + objective_alloc;
// Strings at namespace scope are built from top to bottom within a file, so the pieces joined here
// must stay defined above this line.
const std::string alloc_dpr = alloc_dp + procedure_alloc;

// The files of a run that stopped after the headers wrote alloc; the header
// of a failed run is not kept.
std::map<std::string, e2e::FileExpect> stopped(const std::string& alloc) {
    // The include line is in xxalloc.tmp before any section is read. An empty alloc therefore
    // means a file holding that line alone, as for a template whose very first header is refused.
    return e2e::failure_files({{"xxalloc.tmp", e2e::exact(expected::include_header + alloc)},
                               {"xxhtop.tmp", e2e::exact("")},
                               {"xxglobal.tmp", e2e::exact("")},
                               {"header.tmp", e2e::exact("")}});
}

// One template that must fail, with its complete error text and the allocation text that the
// accepted headers before the failure left behind.
struct Refusal {
    const char* name;
    std::string tpl;
    std::string err;
    std::string alloc;  // xxalloc.tmp after its include line
};

// To work out alloc, follow the template up to the refused header. For D + P + R + D the first
// three headers write alloc_dpr and the last writes nothing, so alloc_dpr is expected. Some rows
// fix the order of the checks: a second INITIALIZATION_SECTION after PROCEDURE_SECTION breaks two
// rules, and the message must be the one about the repeat.
const Refusal refusals[] = {
    // DATA_SECTION
    {"second DATA_SECTION", D + D, "Error -- only one data section allowed\n", data_alloc()},
    {"second DATA_SECTION after PROCEDURE_SECTION", D + P + R + D, "Error -- only one data section allowed\n",
     alloc_dpr},
    {"second DATA_SECTION inside a declaration's arguments", D + "  init_int\n" + D,
     "Error -- only one data section allowed\n", data_alloc()},
    {"second DATA_SECTION in the middle of a line", D + "  ; DATA_SECTION\n",
     "Error -- only one data section allowed\n", data_alloc()},
    // PARAMETER_SECTION
    {"PARAMETER_SECTION first", P, "Error DATA_SECTION must be defined before PARAMETER SECTION\n", ""},
    {"second PARAMETER_SECTION", D + P + P_bare, "Error -- only one PARAMETER_SECTION allowed\n", alloc_dp},
    {"PARAMETER_SECTION after PROCEDURE_SECTION", D + P + R + P_bare,
     "Error -- only one PARAMETER_SECTION allowed\n", alloc_dpr},
    // PROCEDURE_SECTION
    {"PROCEDURE_SECTION first", R,
     "Error -- DATA_SECTION must be defined before PROCEDURE SECTION\n OR PARAMETER SECTION\n", ""},
    {"PROCEDURE_SECTION without PARAMETER_SECTION", D + R,
     "Error -- PARAMETER_SECTION must be defined before PROCEDURE SECTION\n", data_alloc()},
    {"PROCEDURE_SECTION without objective_function_value", D + P_bare + R,
     "Error -- You must define an object of type objective_function_value in the\n"
     "PARAMETER SECTIONand assign the approriate value to it in the\nPROCEDURE_SECTION",
     data_alloc() + parameter_alloc()},
    {"second PROCEDURE_SECTION", D + P + R + "  f=0;\n" + R, "Error -- only one PROCEDURE_SECTION allowed\n",
     alloc_dpr + "  f=0;\n"},
    // INITIALIZATION_SECTION
    {"INITIALIZATION_SECTION first", I, "Error -- DATA_SECTION must be defined before INITIALIZATION_SECTION\n", ""},
    {"second INITIALIZATION_SECTION", D + I + I, "Error -- only one INITIALIZATION_SECTION allowed\n",
     data_alloc() + initialization_alloc},
    {"INITIALIZATION_SECTION after PROCEDURE_SECTION", D + P + R + I,
     "Error -- INITIALIZATION_SECTION must be defined before PROCEDURE_SECTION\n", alloc_dpr},
    {"INITIALIZATION_SECTION again after PROCEDURE_SECTION is a repeat", D + P + I + R + I,
     "Error -- only one INITIALIZATION_SECTION allowed\n",
     alloc_dp + initialization_alloc + procedure_alloc},
    // PRELIMINARY_CALCS_SECTION and PRELIMINARY_CALCULATIONS_SECTION
    {"PRELIMINARY_CALCS_SECTION first", "PRELIMINARY_CALCS_SECTION\n",
     "Error -- PARAMETER_SECTION must be defined before PRELIMINARY_CALCS_SECTION\n", ""},
    {"PRELIMINARY_CALCULATIONS_SECTION first", "PRELIMINARY_CALCULATIONS_SECTION\n",
     "Error -- PARAMETER_SECTION must be defined before PRELIMINARY_CALCS_SECTION\n", ""},
    {"PRELIMINARY_CALCS_SECTION without PARAMETER_SECTION", D + "PRELIMINARY_CALCS_SECTION\n",
     "Error -- PARAMETER_SECTION must be defined before PRELIMINARY_CALCS_SECTION\n", data_alloc()},
    {"PRELIMINARY_CALCULATIONS_SECTION then PRELIMINARY_CALCS_SECTION",
     D + P + "PRELIMINARY_CALCULATIONS_SECTION\n  x=1;\nPRELIMINARY_CALCS_SECTION\n",
     "Error -- only one PRELIMINARY_CALCS_SECTION allowed\n",
     alloc_dp + preliminary_alloc + "  x=1;\n"},
    // REPORT_SECTION
    {"REPORT_SECTION first", "REPORT_SECTION\n", "Error -- PARAMETER_SECTION must be defined before REPORT_SECTION \n",
     ""},
    {"REPORT_SECTION without PARAMETER_SECTION", D + "REPORT_SECTION\n",
     "Error -- PARAMETER_SECTION must be defined before REPORT_SECTION \n", data_alloc()},
    {"second REPORT_SECTION", D + P + R + "REPORT_SECTION\nREPORT_SECTION\n",
     "Error -- only one REPORT SECTION allowed\n", alloc_dpr + report_alloc},
    // FINAL_SECTION
    {"FINAL_SECTION first", "FINAL_SECTION\n", "Error -- DATA_SECTION must be defined before FINAL_SECTION \n",
     ""},
    {"FINAL_SECTION without PARAMETER_SECTION", D + "FINAL_SECTION\n",
     "Error -- PARAMETER_SECTION must be defined before FINAL_SECTION \n", data_alloc()},
    {"second FINAL_SECTION", D + P + R + "FINAL_SECTION\nFINAL_SECTION\n", "Error -- only one FINAL SECTION allowed\n",
     alloc_dpr + final_alloc},
    // RUNTIME_SECTION
    {"RUNTIME_SECTION first", "RUNTIME_SECTION\n",
     "Error -- PARAMETER_SECTION must be defined before RUNTIME_SECTION \n", ""},
    {"RUNTIME_SECTION without PARAMETER_SECTION", D + "RUNTIME_SECTION\n",
     "Error -- PARAMETER_SECTION must be defined before RUNTIME_SECTION \n", data_alloc()},
    {"second RUNTIME_SECTION", D + P + R + "RUNTIME_SECTION\nRUNTIME_SECTION\n",
     "Error -- only one RUNTIME_SECTION allowed\n", alloc_dpr + runtime_alloc},
    // BETWEEN_PHASES_SECTION
    {"BETWEEN_PHASES_SECTION first", "BETWEEN_PHASES_SECTION\n",
     "Error -- DATA_SECTION must be defined before BETWEEN_PHASES_SECTION\n", ""},
    {"BETWEEN_PHASES_SECTION before PARAMETER_SECTION", D + "BETWEEN_PHASES_SECTION\n",
     "Error -- PARAMETER_SECTION must be defined before BETWEEN_PHASES_SECTION\n", data_alloc()},
    {"second BETWEEN_PHASES_SECTION", D + P + R + "BETWEEN_PHASES_SECTION\nBETWEEN_PHASES_SECTION\n",
     "Error -- only one BETWEEN_PHASES_SECTION allowed\n", alloc_dpr + between_alloc},
    // SLAVE_SECTION
    {"SLAVE_SECTION first", "SLAVE_SECTION\n", "Error -- DATA_SECTION must be defined before SLAVE_SECTION\n",
     ""},
    {"SLAVE_SECTION before PARAMETER_SECTION", D + "SLAVE_SECTION\n",
     "Error -- PARAMETER_SECTION must be defined before SLAVE_SECTION\n", data_alloc()},
    {"second SLAVE_SECTION", D + P + R + "SLAVE_SECTION\nSLAVE_SECTION\n",
     "Error -- only one pvm slave section allowed\n", alloc_dpr + slave_alloc},
};

TEST(SectionOrder, RefusalsStopAtOnceWithTheirMessage) {
    // Comparing the leftover files as well as the message proves that the refused header wrote
    // nothing before the run ended.
    for (const Refusal& r : refusals) e2e::check(e2e::refused(r.name, r.tpl, r.err, stopped(r.alloc)));
}

// A template that ends before PROCEDURE_SECTION stops at the end of input,
// so the allocation stream shows exactly what DATA_SECTION and
// PARAMETER_SECTION wrote; the header skeletons show in a complete run.
TEST(SectionOrder, DataAndParameterHeadersWriteTheirSkeletons) {
    for (bool dll : {false, true}) {
        // One Case serves three runs in turn. A field that is not set again keeps its value, so
        // the second run still has the args and the status 1 of the first.
        e2e::Case c;
        c.name = dll ? "DATA_SECTION alone, -dll" : "DATA_SECTION alone";
        // The template is named without its extension, and the option comes before the name.
        c.args = dll ? std::vector<std::string>{"-dll", "m"} : std::vector<std::string>{"m"};
        c.tpl = D;
        c.status = 1;
        c.err = expected::missing_section("PARAMETER_SECTION");
        c.files = stopped(data_alloc(dll));
        // The -dll runs leave m.def behind even when translation fails. Only its presence is
        // expected here, not its content. Each new assignment to c.files drops this entry, so it
        // is added again for every run.
        if (dll) c.files["m.def"] = e2e::any_content();
        e2e::check(c);

        c.name = dll ? "DATA_SECTION and PARAMETER_SECTION, -dll" : "DATA_SECTION and PARAMETER_SECTION";
        // The bare section is enough, because the missing objective is reported by the
        // PROCEDURE_SECTION header and this run never reaches one.
        c.tpl = D + P_bare;
        c.err = expected::missing_section("PROCEDURE_SECTION");
        c.files = stopped(data_alloc(dll) + parameter_alloc(dll));
        if (dll) c.files["m.def"] = e2e::any_content();
        e2e::check(c);

        c.name = dll ? "the three mandatory sections, -dll" : "the three mandatory sections";
        // Now the objective is needed, so P replaces P_bare, and status and err must be reset for
        // a run that succeeds.
        c.tpl = D + P + R;
        c.status = 0;
        c.err = "";
        // The pieces are joined into one string per file, so the match also proves that they
        // follow each other with nothing in between.
        c.files = e2e::success_files({{"m.htp", e2e::contains({data_htp(dll) + parameter_htp(dll) + objective_htp +
                                                               procedure_htp(dll)})},
                                      {"m.cpp", e2e::contains({expected::include_header + data_alloc(dll) + parameter_alloc(dll) +
                                                               objective_alloc + procedure_alloc})}});
        if (dll) c.files["m.def"] = e2e::any_content();
        e2e::check(c);
    }
}

// Every header in one run, in an order that all checks accept: each body
// begins with the "}\n\n" that closes the one before, and the header gets
// the declarations in template order.
TEST(SectionOrder, EveryHeaderInOneChain) {
    for (bool dll : {false, true}) {
        e2e::Case c;
        c.name = dll ? "chain of all headers, -dll" : "chain of all headers";
        c.args = dll ? std::vector<std::string>{"-dll", "m"} : std::vector<std::string>{"m"};
        // INITIALIZATION_SECTION needs only DATA_SECTION before it, so it can stand ahead of
        // PARAMETER_SECTION. The next three need PARAMETER_SECTION but not PROCEDURE_SECTION.
        // Moving a header here means moving its text in both expected strings below.
        c.tpl = D + I + P + "PRELIMINARY_CALCS_SECTION\nBETWEEN_PHASES_SECTION\nSLAVE_SECTION\n" + R +
                "REPORT_SECTION\nFINAL_SECTION\nRUNTIME_SECTION\n";
        c.files = e2e::success_files(
            {{"m.htp", e2e::contains({data_htp(dll) + parameter_htp(dll) + objective_htp + between_htp + slave_htp +
                                      procedure_htp(dll, true)})},
             {"m.cpp", e2e::contains({expected::include_header + data_alloc(dll) + initialization_alloc + parameter_alloc(dll) +
                                      objective_alloc + preliminary_alloc + between_alloc + slave_alloc +
                                      procedure_alloc + report_alloc + final_alloc + runtime_alloc})}});
        if (dll) c.files["m.def"] = e2e::any_content();
        e2e::check(c);
    }
}

// The header declares initializationfunction without a body only when an
// INITIALIZATION_SECTION came before PROCEDURE_SECTION.
TEST(SectionOrder, InitializationFunctionDeclaration) {
    e2e::Case with;
    with.name = "INITIALIZATION_SECTION before PROCEDURE_SECTION";
    // Here the section follows PARAMETER_SECTION, while the chain above puts it before. Both
    // places must give the declaration without a body.
    with.tpl = D + P + I + R;
    with.files = e2e::success_files(
        {{"m.htp", e2e::contains({"  virtual void initializationfunction(void);\n"})},
         {"m.cpp", e2e::contains({objective_alloc + initialization_alloc + procedure_alloc})}});
    e2e::check(with);

    // This half calls run directly because it has to show that a text is absent, which a search
    // through the raw output can do.
    e2e::Result without = e2e::run({{"m.tpl", D + P + R}}, {"m"});
    EXPECT_EQ(without.status, 0);
    // Without the section the class still needs the function, so the header supplies an empty
    // body.
    EXPECT_NE(without.files["m.htp"].find("  virtual void initializationfunction(void){}\n"), std::string::npos);
    // The newline and brace pick out a definition. One in m.cpp would clash with the inline body
    // in the header.
    EXPECT_EQ(without.files["m.cpp"].find("initializationfunction(void)\n{"), std::string::npos);
}

// REPORT_SECTION asks only for PARAMETER_SECTION, so it may come before the mandatory
// PROCEDURE_SECTION.
TEST(SectionOrder, OptionalHeadersBeforeProcedureSectionAreAccepted) {
    // REPORT_SECTION right after PARAMETER_SECTION closes the constructor and
    // opens report; PROCEDURE_SECTION then closes report.
    e2e::Case c;
    c.name = "REPORT_SECTION before PROCEDURE_SECTION";
    c.tpl = D + P + "REPORT_SECTION\n  report << f;\n" + R + "  f=0;\n";
    c.files = e2e::success_files({{"m.cpp", e2e::contains({alloc_dp + report_alloc + "  report << f;\n" +
                                                           procedure_alloc + "  f=0;\n"})}});
    e2e::check(c);
}

// A line of code that starts with a blank is copied whole, so a header word inside it has no
// effect. In DATA_SECTION the same position does count as a header, as the "middle of a line"
// refusal shows.
TEST(SectionOrder, IndentedHeaderWordInCodeIsCopied) {
    e2e::Case c;
    c.name = "indented REPORT_SECTION in PROCEDURE_SECTION";
    c.tpl = D + P + R + "  f=0; REPORT_SECTION\n";
    // The second string is the empty report written when no REPORT_SECTION was seen. It proves
    // that the word was copied and did not also open a section.
    c.files = e2e::success_files({{"m.cpp", e2e::contains({procedure_alloc + "  f=0; REPORT_SECTION\n",
                                                           "void model_parameters::report(void){}"})}});
    e2e::check(c);
}

}  // namespace
