// Declaration arguments: the forms each argument start condition takes, the
// allocation line and initialization block they write, the unallocated-object
// warning, the DLL argument texts and the dll_args class, the trace line of
// the bare DLL scalar, the single objective_function_value, and the ways a
// declaration stops the run.
#include "tests/e2e/fixes.h"
#include "tests/e2e/expected_text.h"
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using std::string;
namespace expected = e2e::expected;

// Allocation templates and the initialization block, for expected texts.
string named(const string& n) { return "  " + n + ".allocate(\"" + n + "\");\n"; }
// The bounds go in front of the quoted name, exactly as the declaration spells them: named("x",
// "2") gives `  x.allocate(2,"x");`. No spaces are added, because the expected text is compared
// character by character.
string named(const string& n, const string& b) { return "  " + n + ".allocate(" + b + ",\"" + n + "\");\n"; }
// The first argument is the member of the same name in the ad_dll object, which the generated code
// builds from the DLL function's parameters. For x this gives `  x.allocate(ad_dll.x,"x");`.
string dll(const string& n) { return "  " + n + ".allocate(ad_dll." + n + ",\"" + n + "\");\n"; }
// With bounds the order is DLL member, bounds, quoted name: dll("v", "1,n") gives `
// v.allocate(ad_dll.v,1,n,"v");`.
string dll(const string& n, const string& b) {
    return "  " + n + ".allocate(ad_dll." + n + "," + b + ",\"" + n + "\");\n";
}
// Allocation without the quoted name, as expected for the data section's work objects, those
// declared without an init_ or DLL keyword.
string plain(const string& n) { return "  " + n + ".allocate();\n"; }
string plain(const string& n, const string& b) { return "  " + n + ".allocate(" + b + ");\n"; }
// Differs from block4 only in the indentation of the initialize line: two blanks here, four there.
// The table uses this one for the bare scalar forms (x and p->x) and block4 for forms with a
// parenthesized list, so swapping them breaks the match even though the generated code would mean
// the same.
string block2(const string& n) { return "  #ifndef NO_AD_INITIALIZE\n  " + n + ".initialize();\n  #endif\n"; }
string block4(const string& n) { return "  #ifndef NO_AD_INITIALIZE\n    " + n + ".initialize();\n  #endif\n"; }
string warning(const string& form, int line) {
    return "warning -- creating unallocated " + form + " at line " + std::to_string(line) + "\n";
}

// The text up to the point where the first data allocation line is written, so an allocation can
// be appended directly to it.
const string data_head = expected::data_constructor();
// Starts with the brace that closes the data constructor. After an empty data section it therefore
// follows data_head directly, which is how the failure cases below join the two.
const string parameters_head = "}\n\n" + expected::parameter_constructor();

// The header up to the end of the given parameter-section members.
string parameter_header(const string& data_members, const string& parameter_members, bool dll_mode = false) {
    // The pieces stand in the order in which the sections are translated, and dll_mode must reach
    // both section headers. The text ends inside the still open parameter class, so the caller has
    // to add the procedure section header and the closing brace.
    return expected::data_section_header(dll_mode) + data_members + expected::parameter_section_header(dll_mode) +
           parameter_members;
}

// The section decides more than where a declaration stands: the same keyword, such as matrix, is
// expected to lead to a different start condition, allocation line and warning text in each of the
// two.
enum class Section { data, parameters };
const Section D = Section::data;
const Section P = Section::parameters;

// One argument form: the keyword that leads to the start condition, the
// argument text, the declared name, and what the form writes. The warning
// holds the form text only; the line is the declaration's line.
struct FormRow {
    // Used only in the case name, to tell which rule group a failing row belongs to. No check
    // compares it with the translator's actual state.
    const char* state;
    Section section;
    const char* keyword;
    // Written into the template unchanged, right after the keyword and one blank, so it includes
    // any bounds: "x(2)" where name is just "x".
    string arg;
    string name;
    // Everything expected between the constructor's start and the allocation of w, including the
    // initialization block if the form writes one. Empty means that the object gets no allocation
    // line, as for a plain number in the data section.
    string allocation;
    // Empty means that no warning is expected.
    string warning_form;
    // Expected standard output. It is filled only for bare DLL scalars of the parameter section,
    // which print a trace line; the same scalar in the data section or with an argument prints
    // nothing.
    string out;
};

// Ten elements 1,a,1,b,... for five dimensions, and so on.
string pairs(int dimensions) {
    string list;
    // Traced for two dimensions: i = 0 adds "1,a" and i = 1 adds ",1,b", giving "1,a,1,b". The
    // first operand must be a string, since two character pointers cannot be added, and the cast
    // keeps 'a' + i a character instead of an int.
    for (int i = 0; i < dimensions; ++i) list += string(i ? "," : "") + "1," + char('a' + i);
    return list;
}

// The table is built on the first call and then kept, so the returned reference stays valid for
// the whole run of the tests.
const std::vector<FormRow>& form_rows() {
    // In the parameter section, work objects with a full list get an initialization block, while
    // init_ and DLL objects get none. A list that is too short still allocates but loses the
    // block. For matrix and 3darray it also warns; for 4darray it does not. The parameter 3darray
    // uses the text "3darray(ix,iy)" for two and for four elements, whereas the plain data form
    // has a separate text for each.
    static const std::vector<FormRow> rows = {
        {"IN_NUMBER_DEF", P, "number", "x", "x", named("x") + block2("x"), "", ""},
        {"IN_NUMBER_DEF", P, "number", "x(2)", "x", named("x", "2") + block4("x"), "", ""},
        {"IN_NUMBER_DEF", P, "number", "p->x", "p->x", named("p->x") + block2("p->x"), "", ""},
        {"IN_NUMBER_DEF", D, "init_number", "x", "x", named("x"), "", ""},
        {"IN_NUMBER_DEF", P, "init_number", "x(n*2-1)", "x", named("x", "n*2-1"), "", ""},

        {"IN_SP_NUMBER_DEF", D, "dll_number", "x", "x", dll("x"), "", ""},
        {"IN_SP_NUMBER_DEF", P, "dll_number", "x", "x", dll("x"), "", "IN_SP_NUMBER_DEF x\n"},
        {"IN_SP_NUMBER_DEF", P, "splus_init_number", "x", "x", dll("x"), "", "IN_SP_NUMBER_DEF x\n"},
        {"IN_SP_NUMBER_DEF", P, "dll_number", "x(2)", "x", dll("x", "2"), "", ""},
        {"IN_SP_NUMBER_DEF", D, "dll_int", "x(n)", "x", dll("x", "n"), "", ""},

        {"IN_PLAIN_NUMBER_DEF", D, "number", "x", "x", "", "", ""},
        {"IN_PLAIN_NUMBER_DEF", D, "int", "x", "x", "", "", ""},

        {"IN_BOUNDED_NUMBER_DEF", P, "init_bounded_number", "x(0,1.5,2)", "x", named("x", "0,1.5,2"), "", ""},
        {"IN_BOUNDED_NUMBER_DEF", P, "init_bounded_number", "x(-1,1e-3)", "x", named("x", "-1,1e-3"), "", ""},
        {"IN_SP_BOUNDED_NUMBER_DEF", P, "dll_init_bounded_number", "x(0,1.5,2)", "x", dll("x", "0,1.5,2"), "", ""},
        {"IN_SP_BOUNDED_NUMBER_DEF", P, "dll_init_bounded_number", "x(-1,1e-3)", "x", dll("x", "-1,1e-3"), "", ""},

        {"IN_VECTOR_DEF", P, "vector", "v(1,n)", "v", named("v", "1,n") + block4("v"), "", ""},
        {"IN_VECTOR_DEF", P, "vector", "v(1,p->n)", "v", named("v", "1,p->n") + block4("v"), "", ""},
        {"IN_VECTOR_DEF", P, "vector", "v(p->m,n)", "v", named("v", "p->m,n") + block4("v"), "", ""},
        {"IN_VECTOR_DEF", P, "vector", "v(p->m,p->n)", "v", named("v", "p->m,p->n") + block4("v"), "", ""},
        {"IN_VECTOR_DEF", P, "vector", "v(1,n,2)", "v", named("v", "1,n,2") + block4("v"), "", ""},
        {"IN_VECTOR_DEF", P, "vector", "v", "v", named("v"), "", ""},
        {"IN_VECTOR_DEF", D, "init_vector", "v(1,n)", "v", named("v", "1,n"), "", ""},
        {"IN_SP_VECTOR_DEF", D, "dll_vector", "v(1,n)", "v", dll("v", "1,n"), "", ""},
        {"IN_SP_VECTOR_DEF", P, "dll_vector", "v(1,n,2)", "v", dll("v", "1,n,2"), "", ""},
        {"IN_BOUNDED_VECTOR_DEF", P, "init_bounded_vector", "v(1,n,0,1.5)", "v", named("v", "1,n,0,1.5"), "", ""},
        {"IN_BOUNDED_VECTOR_DEF", P, "init_bounded_vector", "v(1,n,-1,1,2)", "v", named("v", "1,n,-1,1,2"), "", ""},
        {"IN_SP_BOUNDED_VECTOR_DEF", P, "dll_init_bounded_vector", "v(1,n,0,1.5)", "v", dll("v", "1,n,0,1.5"), "",
         ""},
        {"IN_SP_BOUNDED_VECTOR_DEF", P, "dll_init_bounded_vector", "v(1,n,0,1.5,2)", "v", dll("v", "1,n,0,1.5,2"),
         "", ""},
        {"IN_PLAIN_VECTOR_DEF", D, "vector", "v(1,n)", "v", plain("v", "1,n"), "", ""},
        {"IN_PLAIN_VECTOR_DEF", D, "ivector", "v(p->m,p->n)", "v", plain("v", "p->m,p->n"), "", ""},
        {"IN_PLAIN_VECTOR_DEF", D, "vector", "v", "v", plain("v"), "vector()", ""},

        {"IN_MATRIX_DEF", P, "matrix", "M(1,n,1,m)", "M", named("M", "1,n,1,m") + block4("M"), "", ""},
        {"IN_MATRIX_DEF", P, "matrix", "M(1,n,1,m,2)", "M", named("M", "1,n,1,m,2") + block4("M"), "", ""},
        {"IN_MATRIX_DEF", P, "matrix", "M(1,n)", "M", named("M", "1,n"), "matrix(ix,iy)", ""},
        {"IN_MATRIX_DEF", P, "matrix", "M", "M", named("M"), "matrix()", ""},
        {"IN_MATRIX_DEF", D, "init_matrix", "M(1,n,1,m,2)", "M", named("M", "1,n,1,m,2"), "", ""},
        {"IN_SP_MATRIX_DEF", D, "dll_matrix", "M(1,n,1,m)", "M", dll("M", "1,n,1,m"), "", ""},
        {"IN_SP_MATRIX_DEF", P, "dll_init_matrix", "M(1,n,1,m,2)", "M", dll("M", "1,n,1,m,2"), "", ""},

        {"IN_3DARRAY_DEF", P, "3darray", "A(1,n,1,m,1,k)", "A", named("A", "1,n,1,m,1,k") + block4("A"), "", ""},
        {"IN_3DARRAY_DEF", P, "3darray", "A(1,n,1,m,1,k,2)", "A", named("A", "1,n,1,m,1,k,2") + block4("A"), "", ""},
        {"IN_3DARRAY_DEF", P, "3darray", "A(1,p->n,1,m,1,k)", "A", named("A", "1,p->n,1,m,1,k") + block4("A"), "",
         ""},
        {"IN_3DARRAY_DEF", P, "3darray", "A(1,n,1,m,p->a,p->b,2)", "A",
         named("A", "1,n,1,m,p->a,p->b,2") + block4("A"), "", ""},
        {"IN_3DARRAY_DEF", P, "3darray", "A(1,n,1,m)", "A", named("A", "1,n,1,m"), "3darray(ix,iy)", ""},
        {"IN_3DARRAY_DEF", P, "3darray", "A(1,n)", "A", named("A", "1,n"), "3darray(ix,iy)", ""},
        {"IN_3DARRAY_DEF", P, "3darray", "A", "A", named("A"), "3darray()", ""},
        {"IN_3DARRAY_DEF", D, "init_3darray", "A(1,n,1,m)", "A", named("A", "1,n,1,m"), "3darray(ix,iy)", ""},
        {"IN_SP_3DARRAY_DEF", P, "dll_3darray", "A(1,n,1,m,1,k)", "A", dll("A", "1,n,1,m,1,k"), "", ""},
        {"IN_SP_3DARRAY_DEF", D, "dll_init_3darray", "A(1,n,1,m,1,k,2)", "A", dll("A", "1,n,1,m,1,k,2"), "", ""},

        {"IN_4DARRAY_DEF", P, "4darray", "B(" + pairs(4) + ")", "B", named("B", pairs(4)) + block4("B"), "", ""},
        {"IN_4DARRAY_DEF", P, "4darray", "B(" + pairs(3) + ")", "B", named("B", pairs(3)), "", ""},
        {"IN_4DARRAY_DEF", P, "4darray", "B(" + pairs(2) + ")", "B", named("B", pairs(2)), "", ""},
        {"IN_4DARRAY_DEF", P, "4darray", "B(1,n)", "B", named("B", "1,n"), "", ""},
        {"IN_4DARRAY_DEF", P, "4darray", "B", "B", named("B"), "", ""},
        {"IN_5DARRAY_DEF", P, "5darray", "C(" + pairs(5) + ")", "C", named("C", pairs(5)) + block4("C"), "", ""},
        {"IN_6DARRAY_DEF", P, "6darray", "C(" + pairs(6) + ")", "C", named("C", pairs(6)) + block4("C"), "", ""},
        {"IN_7DARRAY_DEF", P, "7darray", "C(" + pairs(7) + ")", "C", named("C", pairs(7)) + block4("C"), "", ""},
        {"IN_7DARRAY_DEF", D, "init_7darray", "C(" + pairs(7) + ")", "C", named("C", pairs(7)), "", ""},

        {"IN_BOUNDED_MATRIX_DEF", P, "init_bounded_matrix", "M(1,n,1,m,0,1)", "M", named("M", "1,n,1,m,0,1"), "",
         ""},
        {"IN_BOUNDED_MATRIX_DEF", P, "init_bounded_matrix", "M(1,n,1,m,0,1,2)", "M", named("M", "1,n,1,m,0,1,2"),
         "", ""},
        {"IN_BOUNDED_3DARRAY_DEF", P, "init_bounded_3darray", "A(1,n,1,m,1,k,-0.5,.5)", "A",
         named("A", "1,n,1,m,1,k,-0.5,.5"), "", ""},
        {"IN_BOUNDED_3DARRAY_DEF", P, "init_bounded_3darray", "A(1,n,1,m,1,k,0,1,2)", "A",
         named("A", "1,n,1,m,1,k,0,1,2"), "", ""},

        {"IN_PLAIN_MATRIX_DEF", D, "matrix", "M(1,n,1,m)", "M", plain("M", "1,n,1,m"), "", ""},
        {"IN_PLAIN_MATRIX_DEF", D, "imatrix", "M(1,n)", "M", plain("M", "1,n"), "matrix(i1,i2)", ""},
        {"IN_PLAIN_MATRIX_DEF", D, "matrix", "M", "M", plain("M"), "matrix()", ""},
        {"IN_PLAIN_3DARRAY_DEF", D, "3darray", "A(1,n,1,m,1,k)", "A", plain("A", "1,n,1,m,1,k"), "", ""},
        {"IN_PLAIN_3DARRAY_DEF", D, "3darray", "A(1,p->n,1,m,1,k)", "A", plain("A", "1,p->n,1,m,1,k"), "", ""},
        {"IN_PLAIN_3DARRAY_DEF", D, "3darray", "A(p->a,p->b,1,m,1,k)", "A", plain("A", "p->a,p->b,1,m,1,k"), "",
         ""},
        {"IN_PLAIN_3DARRAY_DEF", D, "3darray", "A(1,n,1,m)", "A", plain("A", "1,n,1,m"), "3darray(i1,i2,j1,j2)", ""},
        {"IN_PLAIN_3DARRAY_DEF", D, "3darray", "A(1,n)", "A", plain("A", "1,n"), "3darray(i1,i2)", ""},
        {"IN_PLAIN_3DARRAY_DEF", D, "3darray", "A", "A", plain("A"), "3darray()", ""},
        {"IN_PLAIN_4DARRAY_DEF", D, "4darray", "B(" + pairs(4) + ")", "B", plain("B", pairs(4)), "", ""},
        {"IN_PLAIN_5DARRAY_DEF", D, "5darray", "C(" + pairs(5) + ")", "C", plain("C", pairs(5)), "", ""},
        {"IN_PLAIN_6DARRAY_DEF", D, "6darray", "C(" + pairs(6) + ")", "C", plain("C", pairs(6)), "", ""},
        {"IN_PLAIN_7DARRAY_DEF", D, "7darray", "C(" + pairs(7) + ")", "C", plain("C", pairs(7)), "", ""},
    };
    return rows;
}

// Each row declares its object, then init_number w: w gets the block only if
// the row left the initialization mark set, which no row may do.
TEST(Arguments, FormsOfEveryStartCondition) {
    for (const FormRow& row : form_rows()) {
        // This flag has to pick the template, the warning line, the constructor head and the
        // member type of w together; they all depend on which section holds the declaration.
        const bool data = row.section == Section::data;
        const string declaration = string("  ") + row.keyword + " " + row.arg + "\n";
        e2e::Case c;
        c.name = string(row.state) + ": " + row.keyword + " " + row.arg;
        if (data) {
            c.tpl = "DATA_SECTION\n" + declaration +
                    "  init_number w\nPARAMETER_SECTION\n  objective_function_value f\nPROCEDURE_SECTION\n  f=0;\n";
        } else {
            c.tpl = "DATA_SECTION\nPARAMETER_SECTION\n" + declaration +
                    "  init_number w\n  objective_function_value f\nPROCEDURE_SECTION\n  f=0;\n";
        }
        if (!row.warning_form.empty()) c.err = warning(row.warning_form, data ? 2 : 3);
        c.out = row.out;
        const string anchor = data ? data_head : parameters_head;
        // The row's member must stand directly before w's member. Only the blank and the name are
        // matched, not the member's class, so the table needs no column for class names. w itself
        // is a data_number or a param_init_number depending on the section.
        const string header = " " + row.name + ";\n" + (data ? "  data_number w;\n" : "  param_init_number w;\n");
        // Head, allocation and w's line form one continuous string, so an extra or missing line
        // between them fails the row. For "x(2)" in the parameter section this is the head,
        // `x.allocate(2,"x")`, the block and then `w.allocate("w")`.
        c.files = e2e::success_files({{"m.htp", e2e::contains({header})},
                                      {"m.cpp", e2e::contains({anchor + row.allocation + named("w")})}});
        e2e::check(c);
        e2e::expect_formatting_keeps_translation(c.tpl);
    }
}

// The warning carries the line counter at the argument text, which may stand
// lines after its keyword, past comment lines.
TEST(Arguments, WarningLineIsTheArgumentsLine) {
    e2e::Case c;
    c.name = "argument three lines below its keyword";
    c.tpl = e2e::minimal("  init_int n\n  3darray // plain\n\n  // more\n    A(1,n)\n  matrix M\n");
    c.err = warning("3darray(i1,i2)", 6) + warning("matrix()", 7);
    // n comes from an init_ keyword and is allocated with its name; A and M are plain and are
    // allocated without. The closing brace shows that nothing follows them in the constructor.
    c.files = e2e::success_files(
        {{"m.cpp", e2e::contains({data_head + named("n") + plain("A", "1,n") + plain("M") + "}\n"})}});
    e2e::check(c);
}

// The whole header under -dll for x a double and n an int: the dll_args
// class closes it.
TEST(Arguments, DllArgsClassOfTwoArguments) {
    e2e::Case c;
    c.name = "dll_number x, dll_int n";
    c.tpl = e2e::minimal("  dll_number x\n  dll_int n\n");
    c.args = {"-dll", "m"};
    // Compared in full, so blanks count too. The two blanks after the constructor's colon are the
    // one that follows the colon and the one that takes the place of a comma before the first
    // initializer. Parameters are the member names with an underscore in front.
    const string header =
        parameter_header("  dll_data_number x;\n  dll_data_int n;\n", "  objective_function_value f;\n", true) +
        expected::procedure_section_header(true) +
        "};\n"
        "\n"
        "class dll_args\n"
        "{\n"
        "public:\n"
        "  double *x;\n"
        "  int *n;\n"
        "\n"
        " dll_args(double *_x,int *_n) :  x(_x),n(_n){}\n"
        "\n"
        "};\n";
    // Three places must agree on names and order: the function's parameter list, with dll_options
    // last, the ad_dll object built from those parameters, and the allocation lines that read
    // ad_dll.x and ad_dll.n.
    c.files = e2e::success_files(
        {{"m.def", e2e::any_content()},
         {"m.htp", e2e::exact(header)},
         {"m.cpp", e2e::contains({"ad_comm(argc,argv)\n{\n" + dll("x") + dll("n") + "}\n",
                                  "m(double *_x,int *_n,char ** dll_options)\n{\n",
                                  "    dll_args ad_dll(_x,_n);\n"})}});
    e2e::check(c);
}

// The DLL texts across both sections and all DLL start conditions: one
// counter for the separators, and the type back at "int *" after every DLL
// argument.
TEST(Arguments, DllTextsAcrossSectionsAndTypeReset) {
    e2e::Case c;
    c.name = "DLL arguments of both sections";
    // n, I, k and J each follow an argument of another type (x, M, s and A). If the type were not
    // set back, k for example would come out as `char **` after the string s instead of `int *`.
    c.tpl = e2e::minimal(
        "  dll_number x\n  dll_int n\n  dll_matrix M(1,n,1,m)\n  dll_imatrix I(1,n,1,m)\n"
        "  splus_adstring s\n  dll_init_int k\n  dll_3darray A(1,n,1,m,1,k)\n  splus_imatrix J(1,n,1,m,2)\n",
        "  dll_init_bounded_vector b(1,n,0,1)\n  splus_number y\n  dll_init_bounded_number z(0,1)\n");
    c.args = {"-dll", "m"};
    // Only y is a bare DLL scalar in the parameter section. x and n are data members and z has
    // bounds, so they print no trace line.
    c.out = "IN_SP_NUMBER_DEF y\n";
    // b is the first argument of the parameter section, yet it is preceded by a comma in the
    // parameter and initializer lists: the separator count runs on from the data section and does
    // not restart. The order of all eleven arguments is the order of declaration.
    c.files = e2e::success_files(
        {{"m.def", e2e::any_content()},
         {"m.htp", e2e::contains({"\nclass dll_args\n{\npublic:\n"
                                  "  double *x;\n  int *n;\n  double *M;\n  int *I;\n  char **s;\n  int *k;\n"
                                  "  double *A;\n  int *J;\n  double *b;\n  double *y;\n  double *z;\n"
                                  "\n dll_args(double *_x,int *_n,double *_M,int *_I,char **_s,int *_k,double *_A,"
                                  "int *_J,double *_b,double *_y,double *_z) : "
                                  " x(_x),n(_n),M(_M),I(_I),s(_s),k(_k),A(_A),J(_J),b(_b),y(_y),z(_z){}\n\n};\n"})},
         {"m.cpp",
          e2e::contains({"  initializationfunction();\n" + dll("b", "1,n,0,1") + dll("y") + dll("z", "0,1"),
                         "m(double *_x,int *_n,double *_M,int *_I,char **_s,int *_k,double *_A,int *_J,double *_b,"
                         "double *_y,double *_z,char ** dll_options)\n{\n",
                         "    dll_args ad_dll(_x,_n,_M,_I,_s,_k,_A,_J,_b,_y,_z);\n"})}});
    e2e::check(c);
}

// Declared names and the DLL texts have no fixed capacity.
TEST(Arguments, LongNamesAndManyDllArguments) {
    // The DLL scalar adds _p to this name so that the data member and the parameter member stay
    // distinct.
    const string long_name(600, 'q');
    e2e::Case bare;
    bare.name = "600-character bare names";
    bare.tpl = e2e::minimal("  init_number " + long_name + "\n", "  dll_number " + long_name + "_p\n");
    bare.args = {"-dll", "m"};
    // The trace line must carry the whole 602-character name, so the limit-free handling covers
    // standard output as well as the generated files.
    bare.out = "IN_SP_NUMBER_DEF " + long_name + "_p\n";
    bare.files = e2e::success_files(
        {{"m.def", e2e::any_content()},
         {"m.htp", e2e::contains({"{\n  data_number " + long_name + ";\n", "  dll_param_number " + long_name + "_p;\n",
                                  "public:\n  double *" + long_name + "_p;\n\n dll_args(double *_" + long_name +
                                      "_p) :  " + long_name + "_p(_" + long_name + "_p){}\n"})},
         {"m.cpp", e2e::contains({named(long_name), dll(long_name + "_p")})}});
    e2e::check(bare);

    // 300 arguments of 24-character names: far past 6000 bytes of members
    // and 4000 bytes of parameters.
    string declarations, members, params, inits, names;
    for (int i = 0; i < 300; ++i) {
        // Adding 100000 keeps the number at six digits, so every name has 18 + 6 = 24 characters.
        // A member line is then 33 bytes, 9900 for all 300, and the parameter list is 300 * 30 +
        // 299 commas = 9299 bytes.
        string n = "dll_argument_name_" + std::to_string(100000 + i);
        declarations += "  dll_int " + n + "\n";
        members += "  int *" + n + ";\n";
        params += string(i ? "," : "") + "int *_" + n;
        // The first initializer is led by a blank where the other lists have nothing. Together
        // with the blank after the colon this gives the two blanks of the generated constructor.
        inits += string(i ? "," : " ") + n + "(_" + n + ")";
        names += string(i ? "," : "") + "_" + n;
    }
    e2e::Case many;
    many.name = "300 DLL arguments";
    many.tpl = e2e::minimal(declarations);
    many.args = {"-dll", "m"};
    // No trace output is expected, because these are DLL arguments of the data section.
    many.files = e2e::success_files(
        {{"m.def", e2e::any_content()},
         {"m.htp", e2e::contains({"\nclass dll_args\n{\npublic:\n" + members + "\n dll_args(" + params + ") : " +
                                  inits + "{}\n\n};\n"})},
         {"m.cpp", e2e::contains({"m(" + params + ",char ** dll_options)\n{\n",
                                  "    dll_args ad_dll(" + names + ");\n"})}});
    e2e::check(many);
}

// A second objective_function_value stops the run at its line; nothing is
// written for it.
TEST(Arguments, SecondObjectiveFunctionValue) {
    e2e::Case c;
    c.name = "two objective_function_value declarations";
    c.tpl = "DATA_SECTION\nPARAMETER_SECTION\n  objective_function_value f\n  init_number a\n"
            "  objective_function_value g\n  init_number b\nPROCEDURE_SECTION\n  f=0;\n";
    c.status = 1;
    c.err = "Error in line 5 \nonly one instance of objective_function_value may be declared\n";
    // The exact match ends with a's allocation line, so a line for g or b would fail the test.
    c.files = e2e::failure_files(
        {{"xxalloc.tmp",
          e2e::exact(expected::include_header + data_head + parameters_head + named("f") + named("a"))}});
    e2e::check(c);
}

// A run that stops in the section: the allocation stream holds exactly the
// given allocation lines (the header of a failed run is not kept).
e2e::Case failure(Section section, const string& name, const string& declarations, const string& allocations,
                  const string& err, const string& out = "") {
    const bool data = section == Section::data;
    e2e::Case c;
    c.name = name;
    c.tpl = (data ? "DATA_SECTION\n" : "DATA_SECTION\nPARAMETER_SECTION\n") + declarations;
    c.status = 1;
    c.err = err;
    c.out = out;
    // A parameter case has an empty data section, so both heads follow each other with nothing
    // between. The match is exact: callers must list every allocation written before the stop, and
    // pass an empty string if there was none.
    c.files = e2e::failure_files(
        {{"xxalloc.tmp",
          e2e::exact(expected::include_header + data_head + (data ? "" : parameters_head) + allocations)}});
    return c;
}

using expected::unread;

// Text that fits no form: where the start condition has a bare-name form,
// the name is taken and written in full, and the parenthesis stops the run.
TEST(Arguments, BareNamePrefixThenParenthesis) {
    // For `x(1, n)` the blank keeps the list from matching, so only x is taken, its line is
    // written and "(" is left over. The bare form's other effects show as well: the block for a
    // marked scalar, the trace line for a DLL scalar, and the "matrix()" warning ahead of the
    // error, even though a list was given. The last row has no parenthesis: after n the stray m is
    // what stops the run.
    const std::vector<e2e::Case> cases = {
        failure(D, "blank inside the list", "  init_vector x(1, n)\n", named("x"),
                unread(2, "(")),
        failure(D, "plain number with a list", "  number x(1)\n", "", unread(2, "(")),
        failure(D, "plain matrix with one element", "  matrix M(1)\n", plain("M"),
                warning("matrix()", 2) + unread(2, "(")),
        failure(D, "DLL scalar with two elements", "  dll_number x(1,2)\n", dll("x"),
                unread(2, "(")),
        failure(P, "DLL scalar with two elements, trace line", "  dll_number x(1,2)\n",
                dll("x"), unread(3, "("), "IN_SP_NUMBER_DEF x\n"),
        failure(P, "marked scalar with two elements", "  number x(1,2)\n",
                named("x") + block2("x"), unread(3, "(")),
        failure(P, "marked matrix with three elements", "  matrix M(1,2,3)\n", named("M"),
                warning("matrix()", 3) + unread(3, "(")),
        failure(P, "bounded third element with a dot", "  init_vector v(1,n,2.5)\n",
                named("v"), unread(3, "(")),
        failure(D, "one keyword, one argument", "  init_int n m\n", named("n"), unread(2, "m")),
    };
    for (const e2e::Case& c : cases) e2e::check(c);
}

// Start conditions without a bare-name form stop at the name's first
// character, before any allocation line.
TEST(Arguments, NoBareNameFormStopsAtTheName) {
    // Nothing is written for the rejected object, but declarations completed earlier stay in the
    // stream, as n does in the first row. The 6darray row gives pairs(5), ten elements, where six
    // dimensions need twelve.
    const std::vector<e2e::Case> cases = {
        failure(D, "DLL vector with one element", "  init_int n\n  dll_vector v(1)\n", named("n"), unread(3, "v")),
        failure(D, "plain 6darray with ten elements", "  6darray A(" + pairs(5) + ")\n", "",
                unread(2, "A")),
        failure(D, "init_5darray with two elements", "  init_5darray A(1,2)\n", "", unread(2, "A")),
        failure(D, "plain 4darray bare", "  4darray B\n", "", unread(2, "B")),
        failure(P, "bounded matrix bare", "  init_bounded_matrix M\n", "",
                unread(3, "M")),
        failure(P, "bounded scalar with a dotted phase", "  init_bounded_number x(0,1,2.5)\n", "", unread(3, "x")),
        failure(P, "DLL bounded vector with two elements", "  dll_init_bounded_vector v(1,n)\n", "", unread(3, "v")),
    };
    for (const e2e::Case& c : cases) e2e::check(c);
}

// Forms with bounds take the token apart with the text helpers: 501
// characters pass, 502 stop the run.
TEST(Arguments, BoundsTokenLimit) {
    // The limit counts the whole token, name and parentheses included: 4 characters for "v(1,",
    // 496 for the bound and 1 for ")" make 501.
    const string at_limit = "v(1," + string(496, 'n') + ")";  // 501 characters
    const string over = "v(1," + string(497, 'n') + ")";      // 502 characters
    e2e::Case ok;
    ok.name = "501-character token";
    ok.tpl = e2e::minimal("  init_vector " + at_limit + "\n");
    // The bound must arrive complete in the allocation line, so a shortened copy would not pass.
    ok.files = e2e::success_files({{"m.cpp", e2e::contains({data_head + named("v", "1," + string(496, 'n'))})}});
    e2e::check(ok);

    const string& too_long = expected::too_long;
    // The empty allocation text shows that the run stops before any part of the object's line is
    // written.
    e2e::check(
        failure(D, "502-character vector token", "  init_vector " + over + "\n", "", too_long));
    e2e::check(failure(D, "502-character plain matrix token", "  matrix M(1,2,1," + string(494, 'n') + ")\n", "", too_long));
    e2e::check(failure(P, "502-character DLL vector token", "  dll_vector " + over + "\n", "",
                       too_long));
}

// Section header words after a keyword: those that come after the bare-name
// rules are taken as the declared name; DATA_SECTION is still a header.
TEST(Arguments, SectionHeaderWordsAsNames) {
    // The first PARAMETER_SECTION follows init_int and is taken as its name; the second one opens
    // the section. With only one of them the template would have no parameter section at all.
    e2e::Case name;
    name.name = "PARAMETER_SECTION as a data name";
    name.tpl =
        "DATA_SECTION\n  init_int\nPARAMETER_SECTION\nPARAMETER_SECTION\n  objective_function_value f\n"
        "PROCEDURE_SECTION\n  f=0;\n";
    // The destructor line right after the member, and the closing brace right after the
    // allocation, show that the data section ended there with this single object.
    name.files = e2e::success_files({{"m.htp", e2e::contains({"{\n  data_int PARAMETER_SECTION;\n  ~model_data();\n"})},
                                     {"m.cpp", e2e::contains({data_head + named("PARAMETER_SECTION") + "}\n"})}});
    e2e::check(name);

    // Here the word is not taken as a name, so init_int stays without an argument and no
    // allocation line is written.
    e2e::check(failure(D, "DATA_SECTION after a keyword", "  init_int\nDATA_SECTION\n", "",
                       "Error -- only one data section allowed\n"));
}

}  // namespace

namespace {

// A form that warns of an unallocated object writes its warning before the
// text helpers take an overlong token apart and stop the run.
TEST(Arguments, WarningComesBeforeTheLengthLimit) {
    // A 600-character bound alone exceeds the 501 characters that a token with bounds may have,
    // whatever the name and the other elements add.
    const string long_bound = string(600, 'n');
    struct Row {
        string name, data, parameters, form;
        int line;
    };
    const std::vector<Row> rows = {
        {"short matrix", "", "  matrix m(1," + long_bound + ")\n", "matrix(ix,iy)", 3},
        {"short 3darray of two", "", "  3darray a(1," + long_bound + ")\n", "3darray(ix,iy)", 3},
        {"short 3darray of four", "", "  3darray a(1,2,1," + long_bound + ")\n", "3darray(ix,iy)", 3},
        {"short plain matrix", "  matrix m(1," + long_bound + ")\n", "", "matrix(i1,i2)", 2},
        {"plain 3darray of four", "  3darray a(1,2,1," + long_bound + ")\n", "", "3darray(i1,i2,j1,j2)", 2},
        {"plain 3darray of two", "  3darray a(1," + long_bound + ")\n", "", "3darray(i1,i2)", 2},
    };
    // The expected error text is the warning followed by the length message, in that order. Taking
    // the token apart before warning would lose the warning and fail each row.
    for (const Row& row : rows)
        e2e::check(e2e::refused(row.name, e2e::minimal(row.data, row.parameters),
                                warning(row.form, row.line) + "string passed to before_part is too long\n"));
}

}  // namespace
