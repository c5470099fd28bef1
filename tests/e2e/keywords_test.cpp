// Every declaration keyword of DATA_SECTION and PARAMETER_SECTION: its class
// text in the member line, the argument start condition it enters, the
// initialization mark, the DLL argument type and the S-Plus flag it sets.
//
// Each row declares x with an argument text that only the row's argument
// start condition takes with that allocation line and without a warning, so
// the allocation line shows which start condition the keyword entered. A
// sentinel declaration after it pins the member line and the allocation
// line on both sides.
#include "tests/e2e/fixes.h"
#include "tests/e2e/expected_text.h"
#include "tests/e2e/harness.h"

#include "declarations/keyword_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace expected = e2e::expected;

// Part of the identity of a keyword: number, for instance, exists in both sections with a
// different class text and argument state.
enum class Section { data, parameters };

// An argument start condition, shown through an argument text for x and the
// allocation line that text gets there.
struct ArgState {
    // Follows the keyword in the template as it stands, name included. Names such as n, m and p
    // are declared nowhere in these templates; they are merely expected back as text.
    const char* arg;
    // The whole line with its newline, or empty when the declaration allocates nothing.
    const char* allocation;
    // Set for the states whose allocation takes ad_dll.x as its first argument. keyword_case()
    // then runs with -dll and expects the argument class, the other entry function and m.def.
    bool dll;
};

// The argument moves in front of the quoted name: x(2) becomes x.allocate(2,"x").
const ArgState number_def{"x(2)", "  x.allocate(2,\"x\");\n", false};
const ArgState sp_number_def{"x(2)", "  x.allocate(ad_dll.x,2,\"x\");\n", true};
// No allocation line at all, so in the output the sentinel's line has to follow the constructor
// head directly.
const ArgState plain_number_def{"x", "", false};
const ArgState bounded_number_def{"x(0,1.5)", "  x.allocate(0,1.5,\"x\");\n", false};
const ArgState sp_bounded_number_def{"x(0,1.5)", "  x.allocate(ad_dll.x,0,1.5,\"x\");\n", true};
// This text contains "->" and the one for sp_vector_def contains "/". Replacing either by a plain
// 1,n would leave a text that other vector states could take as well.
const ArgState vector_def{"x(1,p->n)", "  x.allocate(1,p->n,\"x\");\n", false};
const ArgState sp_vector_def{"x(1,n/2)", "  x.allocate(ad_dll.x,1,n/2,\"x\");\n", true};
// The pair 0,1.5 follows the index range and is passed on in the same order, ahead of the name.
// The bounded matrix and array states below do the same after their longer lists.
const ArgState bounded_vector_def{"x(1,n,0,1.5)", "  x.allocate(1,n,0,1.5,\"x\");\n", false};
const ArgState sp_bounded_vector_def{"x(1,n,0,1.5)", "  x.allocate(ad_dll.x,1,n,0,1.5,\"x\");\n", true};
// The plain states pass the ranges alone. The missing "x" at the end of the call is what tells
// this line from that of vector_def.
const ArgState plain_vector_def{"x(1,n)", "  x.allocate(1,n);\n", false};
// Five arguments, one more than two ranges need, so this text also differs in length from those of
// the other matrix states.
const ArgState matrix_def{"x(0,n,1,m/2,3)", "  x.allocate(0,n,1,m/2,3,\"x\");\n", false};
const ArgState sp_matrix_def{"x(1,n,1,m/2)", "  x.allocate(ad_dll.x,1,n,1,m/2,\"x\");\n", true};
const ArgState bounded_matrix_def{"x(1,n,1,m,0,1.5)", "  x.allocate(1,n,1,m,0,1.5,\"x\");\n", false};
const ArgState plain_matrix_def{"x(1,n,1,m)", "  x.allocate(1,n,1,m);\n", false};
const ArgState d3array_def{"x(1,n,1,p->m,1,k)", "  x.allocate(1,n,1,p->m,1,k,\"x\");\n", false};
const ArgState sp_3darray_def{"x(1,n,1,m,1,k)", "  x.allocate(ad_dll.x,1,n,1,m,1,k,\"x\");\n", true};
const ArgState bounded_3darray_def{"x(1,n,1,m,1,k,0,1.5)", "  x.allocate(1,n,1,m,1,k,0,1.5,\"x\");\n", false};
const ArgState plain_3darray_def{"x(1,n,1,m,1,k)", "  x.allocate(1,n,1,m,1,k);\n", false};
// One pair of arguments for each dimension: four pairs here, up to seven in d7array_def. From four
// dimensions on there is a named and a plain state each, but none with ad_dll.
const ArgState d4array_def{"x(1,n,1,m,1,k,1,l/2)", "  x.allocate(1,n,1,m,1,k,1,l/2,\"x\");\n", false};
const ArgState plain_4darray_def{"x(1,a,1,b,1,c,1,d)", "  x.allocate(1,a,1,b,1,c,1,d);\n", false};
const ArgState d5array_def{"x(1,a,1,b,1,c,1,d,1,e)", "  x.allocate(1,a,1,b,1,c,1,d,1,e,\"x\");\n", false};
const ArgState plain_5darray_def{"x(1,a,1,b,1,c,1,d,1,e)", "  x.allocate(1,a,1,b,1,c,1,d,1,e);\n", false};
const ArgState d6array_def{"x(1,a,1,b,1,c,1,d,1,e,1,f)", "  x.allocate(1,a,1,b,1,c,1,d,1,e,1,f,\"x\");\n", false};
const ArgState plain_6darray_def{"x(1,a,1,b,1,c,1,d,1,e,1,f)", "  x.allocate(1,a,1,b,1,c,1,d,1,e,1,f);\n", false};
const ArgState d7array_def{"x(1,a,1,b,1,c,1,d,1,e,1,f,1,g)", "  x.allocate(1,a,1,b,1,c,1,d,1,e,1,f,1,g,\"x\");\n",
                           false};
const ArgState plain_7darray_def{"x(1,a,1,b,1,c,1,d,1,e,1,f,1,g)", "  x.allocate(1,a,1,b,1,c,1,d,1,e,1,f,1,g);\n",
                                 false};

// What a keyword does besides its class text and argument state.
enum class Effect { none, mark, splus, dbl, integer, chars };

// One keyword with everything it is expected to cause. keyword_case() turns a row into a template
// and the fragments of its output, so a new keyword needs a row and no further code, as long as
// its behaviour fits these fields.
struct KeywordRow {
    Section section;
    const char* keyword;
    // Carries two leading blanks and one trailing blank, because the expected member line is made
    // by appending "x;" to it.
    const char* class_text;
    // Held by reference, so a row has to name one of the constants above, which live as long as
    // the program. A temporary written in the row would be gone before the row is used.
    const ArgState& state;
    // A row has a single effect. The rows with dbl, integer or chars are the ones whose state has
    // dll set.
    Effect effect;
};

// D and P stand for the section in the rows below.
const Section D = Section::data;
const Section P = Section::parameters;

// Built on the first call and shared by the tests that walk the rows.
const std::vector<KeywordRow>& keyword_rows() {
    // The order of the rows does not matter, but section and keyword together have to be unique.
    // Look up the state for each row rather than inferring it from the name: SPvector has
    // number_def in DATA_SECTION and vector_def in PARAMETER_SECTION, and number gives "  double "
    // with no allocation in the first but "  param_number " with a named allocation and the mark
    // in the second.
    static const std::vector<KeywordRow> rows = {
        // DATA_SECTION
        {D, "init_number", "  data_number ", number_def, Effect::none},
        {D, "init_adstring", "  init_adstring ", number_def, Effect::none},
        {D, "init_line_adstring", "  init_line_adstring ", number_def, Effect::none},
        {D, "init_int", "  data_int ", number_def, Effect::none},
        {D, "splus_number", "  dll_data_number ", sp_number_def, Effect::dbl},
        {D, "dll_init_number", "  dll_data_number ", sp_number_def, Effect::dbl},
        {D, "dll_number", "  dll_data_number ", sp_number_def, Effect::dbl},
        {D, "splus_int", "  dll_data_int ", sp_number_def, Effect::integer},
        {D, "dll_init_int", "  dll_data_int ", sp_number_def, Effect::integer},
        {D, "dll_int", "  dll_data_int ", sp_number_def, Effect::integer},
        {D, "splus_adstring", "  dll_named_adstring ", sp_number_def, Effect::chars},
        {D, "dll_adstring", "  dll_named_adstring ", sp_number_def, Effect::chars},
        {D, "splus_vector", "  dll_data_vector ", sp_vector_def, Effect::dbl},
        {D, "dll_init_vector", "  dll_data_vector ", sp_vector_def, Effect::dbl},
        {D, "dll_vector", "  dll_data_vector ", sp_vector_def, Effect::dbl},
        {D, "init_vector", "  data_vector ", vector_def, Effect::none},
        {D, "init_ivector", "  data_ivector ", vector_def, Effect::none},
        {D, "splus_matrix", "  dll_data_matrix ", sp_matrix_def, Effect::dbl},
        {D, "dll_init_matrix", "  dll_data_matrix ", sp_matrix_def, Effect::dbl},
        {D, "dll_matrix", "  dll_data_matrix ", sp_matrix_def, Effect::dbl},
        {D, "splus_imatrix", "  dll_data_imatrix ", sp_matrix_def, Effect::integer},
        {D, "dll_init_imatrix", "  dll_data_imatrix ", sp_matrix_def, Effect::integer},
        {D, "dll_imatrix", "  dll_data_imatrix ", sp_matrix_def, Effect::integer},
        {D, "init_imatrix", "  data_imatrix ", matrix_def, Effect::none},
        {D, "splus_3darray", "  dll_data_3array ", sp_3darray_def, Effect::dbl},
        {D, "dll_init_3darray", "  dll_data_3array ", sp_3darray_def, Effect::dbl},
        {D, "dll_3darray", "  dll_data_3array ", sp_3darray_def, Effect::dbl},
        {D, "init_matrix", "  data_matrix ", matrix_def, Effect::none},
        {D, "init_3darray", "  data_3array ", d3array_def, Effect::none},
        {D, "init_4darray", "  data_4array ", d4array_def, Effect::none},
        {D, "init_5darray", "  data_5array ", d5array_def, Effect::none},
        {D, "init_6darray", "  data_6array ", d6array_def, Effect::none},
        {D, "init_7darray", "  data_7array ", d7array_def, Effect::none},
        {D, "number", "  double ", plain_number_def, Effect::none},
        {D, "int", "  int ", plain_number_def, Effect::none},
        {D, "vector", "  dvector ", plain_vector_def, Effect::none},
        {D, "ivector", "  ivector ", plain_vector_def, Effect::none},
        {D, "matrix", "  dmatrix ", plain_matrix_def, Effect::none},
        {D, "imatrix", "  imatrix ", plain_matrix_def, Effect::none},
        {D, "3darray", "  d3_array ", plain_3darray_def, Effect::none},
        {D, "4darray", "  d4_array ", plain_4darray_def, Effect::none},
        {D, "5darray", "  d5_array ", plain_5darray_def, Effect::none},
        {D, "6darray", "  d6_array ", plain_6darray_def, Effect::none},
        {D, "7darray", "  d7_array ", plain_7darray_def, Effect::none},
        {D, "SPinit_number", "  SPdata_number ", number_def, Effect::splus},
        {D, "SPinit_int", "  SPdata_int ", number_def, Effect::splus},
        {D, "SPinit_vector", "  SPdata_vector ", number_def, Effect::splus},
        {D, "SPinit_ivector", "  SPdata_ivector ", number_def, Effect::splus},
        {D, "SPinit_matrix", "  SPdata_matrix ", number_def, Effect::splus},
        {D, "SPinit_imatrix", "  SPdata_imatrix ", number_def, Effect::splus},
        {D, "SPinit_3darray", "  SPdata_3array ", number_def, Effect::splus},
        {D, "SPinit_4darray", "  SPdata_4array ", number_def, Effect::splus},
        {D, "SPnumber", "  SPnamed_number ", number_def, Effect::splus},
        {D, "SPint", "  SPnamed_int ", number_def, Effect::splus},
        {D, "SPvector", "  SPnamed_dvector ", number_def, Effect::splus},
        {D, "SPivector", "  SPnamed_ivector ", number_def, Effect::splus},
        {D, "SPmatrix", "  SPnamed_dmatrix ", number_def, Effect::splus},
        // PARAMETER_SECTION
        {P, "number", "  param_number ", number_def, Effect::mark},
        {P, "objective_function_value", "  objective_function_value ", number_def, Effect::none},
        {P, "sdreport_number", "  param_stddev_number ", number_def, Effect::none},
        {P, "likeprof_number", "  param_likeprof_number ", number_def, Effect::none},
        {P, "init_int", "  param_init_int ", number_def, Effect::none},
        {P, "equality_constraint_vector", "  equality_constraint_vector ", vector_def, Effect::mark},
        {P, "inequality_constraint_vector", "  inequality_constraint_vector ", vector_def, Effect::mark},
        {P, "vector", "  param_vector ", vector_def, Effect::mark},
        {P, "sdreport_vector", "  param_stddev_vector ", vector_def, Effect::none},
        {P, "matrix", "  param_matrix ", matrix_def, Effect::mark},
        {P, "sdreport_matrix", "  param_stddev_matrix ", matrix_def, Effect::none},
        {P, "3darray", "  param_3array ", d3array_def, Effect::mark},
        {P, "4darray", "  param_4array ", d4array_def, Effect::mark},
        {P, "5darray", "  param_5array ", d5array_def, Effect::mark},
        {P, "6darray", "  param_6array ", d6array_def, Effect::mark},
        {P, "7darray", "  param_7array ", d7array_def, Effect::mark},
        {P, "SPinit_number", "  SPparam_init_number ", number_def, Effect::splus},
        {P, "SPinit_bounded_number", "  SPparam_init_bounded_number ", bounded_number_def, Effect::splus},
        {P, "SPinit_vector", "  SPparam_init_vector ", number_def, Effect::splus},
        {P, "SPinit_bounded_vector", "  SPparam_init_bounded_vector ", bounded_number_def, Effect::splus},
        {P, "SPinit_matrix", "  SPparam_init_matrix ", number_def, Effect::splus},
        {P, "SPinit_bounded_matrix", "  SPparam_init_bounded_matrix ", bounded_number_def, Effect::splus},
        {P, "SPinit_3darray", "  SPparam_init_3array ", number_def, Effect::splus},
        {P, "SPinit_bounded_3darray", "  SPparam_init_bounded_d3array ", bounded_number_def, Effect::splus},
        {P, "splus_init_number", "  dll_param_init_number ", sp_number_def, Effect::dbl},
        {P, "dll_init_number", "  dll_param_init_number ", sp_number_def, Effect::dbl},
        {P, "splus_init_bounded_number", "  dll_param_init_bounded_number ", sp_bounded_number_def, Effect::dbl},
        {P, "dll_init_bounded_number", "  dll_param_init_bounded_number ", sp_bounded_number_def, Effect::dbl},
        {P, "splus_number", "  dll_param_number ", sp_number_def, Effect::dbl},
        {P, "dll_number", "  dll_param_number ", sp_number_def, Effect::dbl},
        {P, "init_number", "  param_init_number ", number_def, Effect::none},
        {P, "init_number_vector", "  param_init_number_vector ", vector_def, Effect::none},
        {P, "init_bounded_number", "  param_init_bounded_number ", bounded_number_def, Effect::none},
        {P, "init_bounded_number_vector", "  param_init_bounded_number_vector ", bounded_vector_def, Effect::none},
        {P, "splus_init_vector", "  dll_param_init_vector ", sp_vector_def, Effect::dbl},
        {P, "dll_init_vector", "  dll_param_init_vector ", sp_vector_def, Effect::dbl},
        {P, "splus_vector", "  dll_param_vector ", sp_vector_def, Effect::dbl},
        {P, "dll_vector", "  dll_param_vector ", sp_vector_def, Effect::dbl},
        {P, "init_vector", "  param_init_vector ", vector_def, Effect::none},
        {P, "init_vector_vector", "  param_init_vector_vector ", matrix_def, Effect::none},
        {P, "init_bounded_dev_vector", "  param_init_bounded_dev_vector ", bounded_vector_def, Effect::none},
        {P, "init_bounded_vector", "  param_init_bounded_vector ", bounded_vector_def, Effect::none},
        {P, "init_bounded_vector_vector", "  param_init_bounded_vector_vector ", bounded_matrix_def, Effect::none},
        {P, "splus_init_bounded_vector", "  dll_param_init_bounded_vector ", sp_bounded_vector_def, Effect::dbl},
        {P, "dll_init_bounded_vector", "  dll_param_init_bounded_vector ", sp_bounded_vector_def, Effect::dbl},
        {P, "splus_matrix", "  dll_param_matrix ", sp_matrix_def, Effect::dbl},
        {P, "dll_matrix", "  dll_param_matrix ", sp_matrix_def, Effect::dbl},
        {P, "splus_init_matrix", "  dll_param_init_matrix ", sp_matrix_def, Effect::dbl},
        {P, "dll_init_matrix", "  dll_param_init_matrix ", sp_matrix_def, Effect::dbl},
        {P, "init_matrix", "  param_init_matrix ", matrix_def, Effect::none},
        {P, "init_matrix_vector", "  param_init_matrix_vector ", d3array_def, Effect::none},
        {P, "init_bounded_matrix", "  param_init_bounded_matrix ", bounded_matrix_def, Effect::none},
        {P, "init_bounded_matrix_vector", "  param_init_bounded_matrix_vector ", bounded_3darray_def, Effect::none},
        {P, "splus_init_3darray", "  dll_param_init_d3array ", sp_3darray_def, Effect::dbl},
        {P, "dll_init_3darray", "  dll_param_init_d3array ", sp_3darray_def, Effect::dbl},
        {P, "splus_3darray", "  dll_param_d3array ", sp_3darray_def, Effect::dbl},
        {P, "dll_3darray", "  dll_param_d3array ", sp_3darray_def, Effect::dbl},
        {P, "init_3darray", "  param_init_d3array ", d3array_def, Effect::none},
        {P, "init_4darray", "  param_init_4array ", d4array_def, Effect::none},
        {P, "init_5darray", "  param_init_5array ", d5array_def, Effect::none},
        {P, "init_bounded_3darray", "  param_init_bounded_d3array ", bounded_3darray_def, Effect::none},
        {P, "SPnumber", "  SPnamed_dvariable ", number_def, Effect::splus},
        {P, "SPvector", "  SPnamed_dvar_vector ", vector_def, Effect::splus},
        {P, "SPmatrix", "  SPnamed_dvar_matrix ", matrix_def, Effect::splus},
    };
    return rows;
}

// Expected directly after the allocation line of x when the keyword sets the mark. The name x is
// fixed in the text, so it holds for the declaration under test alone.
const char* const block4 = "  #ifndef NO_AD_INITIALIZE\n    x.initialize();\n  #endif\n";

// The C type through which a DLL argument is passed; vectors, matrices and arrays use the same
// pointer types as single numbers. Call it for rows whose state has dll set: Effect::integer is
// reached through the default branch, which would also answer for effects that have no argument
// type.
const char* dll_type(Effect effect) {
    switch (effect) {
        case Effect::dbl: return "double *";
        case Effect::chars: return "char **";
        default: return "int *";
    }
}

// Builds the template and the expected output from one row. For splus_int the declaration is "
// splus_int x(2)", the member line "  dll_data_int x;", the allocation x.allocate(ad_dll.x,2,"x"),
// and the argument type "int *".
e2e::Case keyword_case(const KeywordRow& row) {
    const bool data = row.section == Section::data;
    // In this row x itself is the objective function value, so the template must not add f as a
    // second one.
    const bool objective = std::string(row.keyword) == "objective_function_value";
    const bool splus = row.effect == Effect::splus;
    const bool dll = row.state.dll;
    const std::string declaration = std::string("  ") + row.keyword + " " + row.state.arg + "\n";
    // init_number is a keyword of both sections, so the same line serves for either, with
    // data_number or param_init_number as its class text.
    const std::string sentinel = "  init_number w\n";

    e2e::Case c;
    // The section belongs in the name because keywords such as init_int would otherwise give two
    // cases that cannot be told apart in a failure message.
    c.name = std::string(data ? "DATA_SECTION " : "PARAMETER_SECTION ") + row.keyword;
    if (data) {
        // The declaration under test comes first in its section, so its output borders on fixed
        // text on one side and on the sentinel on the other.
        c.tpl = "DATA_SECTION\n" + declaration + sentinel +
                "PARAMETER_SECTION\n  objective_function_value f\nPROCEDURE_SECTION\n  f=0;\n";
    } else {
        // DATA_SECTION stays although it is empty, since it is one of the mandatory sections. The
        // objective f comes after the sentinel and so stays out of the compared stretch.
        c.tpl = "DATA_SECTION\nPARAMETER_SECTION\n" + declaration + sentinel +
                (objective ? "" : "  objective_function_value f\n") + "PROCEDURE_SECTION\n  f=0;\n";
    }
    // Replaces the default argument list, so the base name has to be given again.
    if (dll) c.args = {"-dll", "m"};

    // The member line between the section's last fixed line and the sentinel.
    std::string member = std::string(row.class_text) + "x;\n";
    // These fragments are looked for in order, so the member line has to be added before the
    // argument class that follows it in m.htp.
    std::vector<std::string> header;
    if (data) {
        // Ends at the destructor, so nothing may be declared after the sentinel either.
        header = {expected::data_section_header() + member + "  data_number w;\n  ~model_data();\n"};
    } else {
        header = {"  dvector double_control_flags;\n" + member + "  param_init_number w;\n"};
    }
    if (dll) {
        const std::string type = dll_type(row.effect);
        // Spans the whole class: x has to be its single argument, which also shows that the
        // sentinel, an ordinary init_number, adds none. For "double *" the constructor reads
        // dll_args(double *_x) :  x(_x){}.
        header.push_back("};\n\nclass dll_args\n{\npublic:\n  " + type + "x;\n\n dll_args(" + type +
                         "_x) :  x(_x){}\n\n};\n");
    }

    // The allocation line right after the constructor head, the block if the
    // keyword set the mark, then the sentinel's allocation line.
    std::string allocation = std::string(data ? "ad_comm(argc,argv)\n{\n" : "  initializationfunction();\n") +
                             row.state.allocation + (row.effect == Effect::mark ? block4 : "") +
                             "  w.allocate(\"w\");\n";
    // Joined into one fragment, so a row without the S-Plus effect fails if the extra include
    // stands between the other two.
    std::string includes =
        expected::include_library + (splus ? expected::include_splus : "") + expected::include_header;
    // The start of the function that runs the model. With -dll it is named after the base name m
    // and takes the argument under test; otherwise it is main.
    std::string entry;
    if (dll) {
        entry = std::string("m(") + dll_type(row.effect) + "_x,char ** dll_options)\n{\n  int argc=1;\n";
    } else {
        // The client line has to sit directly between the signature and the next statement, so its
        // absence is checked for the other rows as well.
        entry = expected::main_signature + (splus ? "  DDEspclient ddesc;\n" : "") +
                "    gradient_structure::set_NO_DERIVATIVES();\n";
    }

    // The three fragments of m.cpp have to appear in this order: includes, constructor body, entry
    // function.
    std::map<std::string, e2e::FileExpect> files{{"m.htp", e2e::contains(header)},
                                                 {"m.cpp", e2e::contains({includes, allocation, entry})}};
    // A file that is not listed counts as a failure, so this line demands m.def in DLL runs and
    // its absence makes m.def an error in all others.
    if (dll) files["m.def"] = e2e::any_content();
    // These entries replace the any-content defaults that success_files() has for m.cpp and m.htp.
    c.files = e2e::success_files(files);
    return c;
}

TEST(Keywords, ClassTextStateAndEffect) {
    for (const KeywordRow& row : keyword_rows()) {
        // A fresh case for each row; its template is used again below, so both checks look at the
        // same input.
        e2e::Case c = keyword_case(row);
        e2e::check(c);
        e2e::expect_formatting_keeps_translation(c.tpl);
    }
}

// A keyword added to the keyword table comes with its row here, and this
// table holds no keyword that the translator does not have.
TEST(Keywords, EveryRowOfTheKeywordTableHasItsCase) {
    // The section is part of the key, so a keyword that both sections have counts twice and cannot
    // stand in for a missing row of the other section.
    std::set<std::pair<Section, std::string>> table, cases;
    // The loop asks for the range again on each step, which relies on data_keywords() giving the
    // same array every time.
    for (const declarations::Keyword* row = declarations::data_keywords().begin; row != declarations::data_keywords().end;
         ++row)
        table.insert({Section::data, std::string(row->keyword)});
    for (const declarations::Keyword* row = declarations::parameter_keywords().begin;
         row != declarations::parameter_keywords().end; ++row)
        table.insert({Section::parameters, std::string(row->keyword)});
    // The insertion reports whether the pair was new. Without that check a doubled row would
    // vanish in the set and the comparison below would still hold.
    for (const KeywordRow& row : keyword_rows())
        EXPECT_TRUE(cases.insert({row.section, row.keyword}).second) << "twice: " << row.keyword;
    // Equality works in both directions: a keyword without a row and a row without a keyword both
    // fail, and the message shows the two sets.
    EXPECT_EQ(cases, table);
}

// Keywords are plain, case-sensitive words with no delimiter after them; the
// longest keyword wins.
TEST(Keywords, LongestKeywordWinsAndCaseMatters) {
    e2e::Case glued;
    glued.name = "init_numberx and init_number_vectorx";
    // init_numberx splits into init_number and the name x. In the second line init_number is also
    // a prefix, and if it won, the name would be _vectorv instead of v.
    glued.tpl = e2e::minimal("  init_numberx\n", "  init_number_vectorv(1,n)\n");
    // The leading newline in the header fragments ties each one to the start of a line, so the
    // member has to be a line of its own.
    glued.files = e2e::success_files(
        {{"m.htp", e2e::contains({"\n  data_number x;\n", "\n  param_init_number_vector v;\n"})},
         {"m.cpp", e2e::contains({"{\n  x.allocate(\"x\");\n",
                                  "  initializationfunction();\n  v.allocate(1,n,\"v\");\n"})}});
    e2e::check(glued);

    e2e::Case two;
    two.name = "two declarations on one line";
    two.tpl = e2e::minimal("  init_int n init_number x\n");
    // One input line gives two member lines and two allocation lines, in the order of the
    // declarations. Each fragment reaches from the opening brace to the end of its block, so
    // nothing else may stand between.
    two.files = e2e::success_files(
        {{"m.htp", e2e::contains({"{\n  data_int n;\n  data_number x;\n  ~model_data();\n"})},
         {"m.cpp", e2e::contains({"{\n  n.allocate(\"n\");\n  x.allocate(\"x\");\n}\n"})}});
    e2e::check(two);

    for (const char* word : {"Init_number", "inite_number"}) {
        e2e::Case wrong;
        wrong.name = std::string("misspelt keyword ") + word;
        // The template can end here without its other sections, because the run stops at the word
        // before it would need them.
        wrong.tpl = std::string("DATA_SECTION\n  init_int n\n  ") + word + " x\n";
        wrong.status = 1;
        wrong.err = expected::unread(3, std::string(1, word[0]));
        wrong.files = e2e::failure_files();
        e2e::check(wrong);
    }
}

// The S-Plus flag: set by an SP keyword anywhere, never by a splus_ keyword,
// and it stays set after later declarations.
TEST(Keywords, SPlusFlagOnlyFromSpKeywords) {
    e2e::Case later;
    later.name = "SP keyword followed by others";
    // SPint is the first declaration, followed by an ordinary one in the same section and another
    // in the next, so the flag has to outlast both.
    later.tpl = e2e::minimal("  SPint k\n  init_int n\n", "  init_number a\n");
    later.files = e2e::success_files(
        {{"m.cpp", e2e::contains({expected::include_library + expected::include_splus + expected::include_header,
                                  "{\n  DDEspclient ddesc;\n    gradient_structure::set_NO_DERIVATIVES();\n"})}});
    e2e::check(later);

    e2e::Case splus;
    splus.name = "splus_ keywords of both sections";
    // Declares splus_ names in both sections but keeps the default arguments, so this is an
    // ordinary run without -dll that has to succeed.
    splus.tpl = e2e::minimal("  splus_number a\n  splus_vector v(1,n)\n", "  splus_init_vector b(1,n)\n");
    // Both fragments are unbroken stretches, so an S-Plus include between the two includes or a
    // client line after the signature would break the match.
    splus.files = e2e::success_files(
        {{"m.cpp", e2e::contains({expected::include_library + expected::include_header,
                                  expected::main_signature +
                                  "    gradient_structure::set_NO_DERIVATIVES();\n"})}});
    e2e::check(splus);
}

}  // namespace
