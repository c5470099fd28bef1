// The generated entry point in every option set, whole files compared, and
// the GLOBALS_SECTION and TOP_OF_MAIN_SECTION lines.
#include "tests/e2e/expected_text.h"
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

namespace {

using std::string;
namespace expected = e2e::expected;

// ---- fixed texts of the generated files -------------------------------------

const string& kIncludeLibrary = expected::include_library;
// Expected right after the library include whenever -bounds is given, with or without a DLL
// option, and ahead of the adsplus include when both are present.
const string kBoundsDeclaration = "  extern \"C\"  {\n    void ad_boundf(int i);\n  }\n";
// The -gaussdll rows of the whole-file tests expect no such include, so in this file it appears
// just for templates that use an SP keyword.
const string& kIncludeSplus = expected::include_splus;

// The header of a template whose data section declared `data_members` and
// whose parameter section holds only `objective_function_value f`.
string header_file(bool dll, const string& data_members, const string& dll_members = "",
                   const string& dll_constructor = "\n dll_args()  {}\n") {
    // The pieces follow the order of the sections. The parameter header text begins by ending
    // model_data, so `data_members` must stand before it, and f lands among the private members of
    // model_parameters, just before the procedure header text switches back to public.
    string h = expected::data_section_header(dll) + data_members + expected::parameter_section_header(dll) +
               "  objective_function_value f;\n" + expected::procedure_section_header(dll);
    // The "};" here ends model_parameters, and dll_args is opened in its place. Without a DLL
    // option model_parameters is still open at this point, so the "};" in the return line closes
    // whichever of the two classes came last.
    if (dll) h += "};\n\nclass dll_args\n{\npublic:\n" + dll_members + dll_constructor;
    return h + "\n};\n";
}

// The allocation stream of the same template, with the procedure "  f=0;".
string allocation_text(bool dll, const string& data_allocations) {
    // Each later text closes the body before it: `data_allocations` stands in model_data's
    // constructor, the allocation of f in that of model_parameters, and default_closing starts
    // with the "}" that ends userfunction. A piece left out or moved would unbalance the braces.
    return expected::include_header + expected::data_constructor(dll) + data_allocations + "}\n\n" +
           expected::parameter_constructor(dll) + "  f.allocate(\"f\");\n}\n\n" + expected::userfunction_head +
           "  f=0;\n" + expected::default_closing;
}

// ---- the entry point, piece by piece as the options choose them --------------

const string& kArrmblsize = expected::arrmblsize_line;
// Also opens the small main that -debug adds in front of a DLL function, so a change here reaches
// the wrapper texts as well.
const string& kMainHead = expected::main_signature;
// Stands directly after the opening of main, so with a DLL option it is expected just when -debug
// adds a main.
const string kExitHook = "  ad_exit=&ad_boundf;\n";
// Must come before the exported head, which uses both words: unless __MSVC32__ is defined
// __declspec expands to nothing, and unless __BORLANDC__ is defined _export does too. The wrapper
// texts of the -debug rows use neither word and leave this block out.
const string kCompatibility =
    "\n#if !defined(__MSVC32__)\n#  define __declspec(x)\n#endif\n"
    "\n#if !defined(__BORLANDC__)\n#  define _export\n#else\n#  define _export __stdcall\n#endif\n";

// The DLL form hands ad_dll to the model_parameters constructor, so it fits only after a line that
// builds that object.
string body_tail(bool dll) { return e2e::expected::entry_body(dll); }

const string kMainEnd = "    return 0;\n}\n";
// Ends the try block and its handler but not the function. The tests add the closing braces
// themselves, because -gaussdll puts "return 0;" in between.
const string kDllEnd =
    "    ad_make_code_reentrant();\n  }\n  catch (spdll_exception spe){ \n"
    "    if (ad_printf && spe.e) (*ad_printf) (\"abnormal exit from newtest\\n\");\n  }\n";
// The last text of m.cpp under -bounds, after the whole entry point. It gives the body of the
// function that kBoundsDeclaration announced at the top and that kExitHook takes the address of.
const string kBoundsHook = "\nextern \"C\"  {\n  void ad_boundf(int i)\n  {\n    // so we can stop here\n    exit(i);\n  }\n}\n";

// The try block's head; `dll_args_line` builds the dll_args object.
string dll_try(bool gauss, const string& dll_args_line) {
    // dll_options is a char** under -dll and a char* under -gaussdll, hence the dereference in one
    // of the two calls. `dll_args_line` goes inside the try block, ahead of the model_parameters
    // object that takes ad_dll.
    return string(gauss ? "  AD_gaussflag=1;\n" : "") + "  int argc=1;\n  try {\n" +
           (gauss ? "    char **argv=parse_dll_options(\"m\",argc,dll_options);\n"
                  : "    char **argv=parse_dll_options(\"m\",argc,*dll_options);\n") +
           "    do_dll_housekeeping(argc,argv);\n" + dll_args_line;
}

const string kDataInt = "  data_int n;\n";
const string kDataIntAllocation = "  n.allocate(\"n\");\n";
// The argument is the text of the data section. "init_int n" is expected back as the member
// "data_int n" in the header and as n.allocate("n") in model_data's constructor, which are the two
// constants above.
const string kSmallTemplate = e2e::minimal("  init_int n\n");

// Two DLL arguments: x a double, n an int.
const string kDllTemplate = e2e::minimal("  dll_number x\n  dll_int n\n");
// Each argument shows up twice in the header: as a member of model_data here, and as a raw pointer
// in dll_args below.
const string kDllMembers = "  dll_data_number x;\n  dll_data_int n;\n";
// The caller's pointers reach the model through ad_dll, so each allocation names the matching
// dll_args member before the object's own name.
const string kDllAllocations = "  x.allocate(ad_dll.x,\"x\");\n  n.allocate(ad_dll.n,\"n\");\n";
const string kDllArgsMembers = "  double *x;\n  int *n;\n";
// Takes the place of the empty constructor that header_file uses by default. The parameters keep
// the order of declaration, x then n, which is also the order in the exported head and in the
// ad_dll line.
const string kDllArgsConstructor = "\n dll_args(double *_x,int *_n) :  x(_x),n(_n){}\n";

// m is the base name as well as the name of the exported function, and arguments are not listed,
// so one text serves all the DLL cases.
const string kDef = "LIBRARY m\n\nEXPORTS\n\tm\n";

// One option set with its expected output. `htop`, `allocation` and `entry` are the three parts of
// m.cpp in file order, `header` is the whole of m.htp, and `dll` decides whether m.def is
// expected.
struct WholeFileRow {
    string name;
    string tpl;
    std::vector<string> args;
    string htop, header, allocation, entry;
    bool dll;
};

// Joins the three parts of m.cpp before the exact comparison, so stray or missing text at the
// seams fails as well.
void check_whole_files(const WholeFileRow& row) {
    e2e::Case c;
    c.name = row.name;
    c.tpl = row.tpl;
    c.args = row.args;
    c.files = e2e::success_files({{"m.cpp", e2e::exact(row.htop + row.allocation + row.entry)},
                                  {"m.htp", e2e::exact(row.header)}});
    if (row.dll) c.files["m.def"] = e2e::exact(kDef);
    e2e::check(c);
}

TEST(EntryPoint, EveryOptionSetWithoutDllArguments) {
    const string plain_alloc = allocation_text(false, kDataIntAllocation);
    const string dll_alloc = allocation_text(true, kDataIntAllocation);
    const string plain_header = header_file(false, kDataInt);
    const string dll_header = header_file(true, kDataInt);
    const string main_entry = kArrmblsize + kMainHead + body_tail(false) + kMainEnd;
    const string dll_head = kArrmblsize + "extern \"C\" {\n" + kCompatibility;
    // Of the two last braces the first closes the function and the second the extern "C" block
    // that dll_head or the debug wrapper opened.
    const string dll_body = dll_try(false, "    dll_args ad_dll;\n") + body_tail(true) + kDllEnd + "}\n}\n";
    // The exported function returns int here, so "return 0;" follows the handler and is also
    // reached after a caught spdll_exception.
    const string gauss_body =
        dll_try(true, "    dll_args ad_dll;\n") + body_tail(true) + kDllEnd + "  return 0;\n}\n}\n";
    // With no DLL argument the debug wrapper takes the head's zero-argument form.
    const string dll_wrapper = kArrmblsize + "extern \"C\" {\n\nvoid m(char ** dll_options);\n\n" + kMainHead +
                               "  m(dll_options);\n}\n\nvoid m(char ** dll_options)\n{\n";
    const string gauss_wrapper = kArrmblsize + "extern \"C\" {\n\nint m(char * dll_options);\n\n" + kMainHead +
                                 "  m(dll_options);\n}\n\nint m(char * dll_options)\n{\n";
    const string lib = kIncludeLibrary;
    const string lib_bounds = kIncludeLibrary + kBoundsDeclaration;
    // -debug counts only together with a DLL option: alone it repeats the first row, while with
    // -dll it replaces the exported head by a prototype, a main that calls m, and a plain head.
    // The body after the head stays the same.
    const std::vector<WholeFileRow> rows = {
        {"no option", kSmallTemplate, {"m"}, lib, plain_header, plain_alloc, main_entry, false},
        {"-debug alone changes nothing", kSmallTemplate, {"-debug", "m"}, lib, plain_header, plain_alloc,
         main_entry, false},
        {"-no_pad without pad members changes nothing", kSmallTemplate, {"-no_pad", "m"}, lib, plain_header,
         plain_alloc, main_entry, false},
        {"-bounds", kSmallTemplate, {"-bounds", "m"}, lib_bounds, plain_header, plain_alloc,
         kArrmblsize + kMainHead + kExitHook + body_tail(false) + kMainEnd + kBoundsHook, false},
        {"-dll", kSmallTemplate, {"-dll", "m"}, lib, dll_header, dll_alloc,
         dll_head + "\n__declspec(dllexport) void _export m(char ** dll_options)\n{\n" + dll_body, true},
        {"-gaussdll", kSmallTemplate, {"-gaussdll", "m"}, lib, dll_header, dll_alloc,
         dll_head + "\n__declspec(dllexport) int _export m(char * dll_options)\n{\n" + gauss_body, true},
        {"-dll -debug", kSmallTemplate, {"-dll", "-debug", "m"}, lib, dll_header, dll_alloc,
         dll_wrapper + dll_body, true},
        {"-gaussdll -debug", kSmallTemplate, {"-gaussdll", "-debug", "m"}, lib, dll_header, dll_alloc,
         gauss_wrapper + gauss_body, true},
        // With a DLL option the exit hook line goes into the debug wrapper's
        // main only; the hook is declared and defined all the same.
        {"-bounds -dll", kSmallTemplate, {"-bounds", "-dll", "m"}, lib_bounds, dll_header, dll_alloc,
         dll_head + "\n__declspec(dllexport) void _export m(char ** dll_options)\n{\n" + dll_body + kBoundsHook,
         true},
        {"-bounds -dll -debug", kSmallTemplate, {"-bounds", "-dll", "-debug", "m"}, lib_bounds, dll_header,
         dll_alloc,
         kArrmblsize + "extern \"C\" {\n\nvoid m(char ** dll_options);\n\n" + kMainHead + kExitHook +
             "  m(dll_options);\n}\n\nvoid m(char ** dll_options)\n{\n" + dll_body + kBoundsHook,
         true},
    };
    for (const WholeFileRow& row : rows) check_whole_files(row);
}

TEST(EntryPoint, EveryDllOptionSetWithTwoDllArguments) {
    // Header and allocation text are shared by the four rows; the options change nothing but the
    // entry point.
    const string header = header_file(true, kDllMembers, kDllArgsMembers, kDllArgsConstructor);
    const string alloc = allocation_text(true, kDllAllocations);
    // The underscored names are the parameters of the exported function, passed on in the order
    // that the dll_args constructor takes them.
    const string ad_dll = "    dll_args ad_dll(_x,_n);\n";
    const string dll_body = dll_try(false, ad_dll) + body_tail(true) + kDllEnd + "}\n}\n";
    const string gauss_body = dll_try(true, ad_dll) + body_tail(true) + kDllEnd + "  return 0;\n}\n}\n";
    const string dll_head = kArrmblsize + "extern \"C\" {\n" + kCompatibility;
    const std::vector<WholeFileRow> rows = {
        {"-dll", kDllTemplate, {"-dll", "m"}, kIncludeLibrary, header, alloc,
         dll_head + "\n__declspec(dllexport) void _export m(double *_x,int *_n,char ** dll_options)\n{\n" + dll_body,
         true},
        {"-gaussdll", kDllTemplate, {"-gaussdll", "m"}, kIncludeLibrary, header, alloc,
         dll_head + "\n__declspec(dllexport) int _export m(double *_x,int *_n,char * dll_options)\n{\n" + gauss_body,
         true},
        {"-dll -debug", kDllTemplate, {"-dll", "-debug", "m"}, kIncludeLibrary, header, alloc,
         kArrmblsize + "extern \"C\" {\n\nvoid m(double *_x,int *_n,char ** dll_options);\n\n" + kMainHead +
             "  m(_x,_n,dll_options);\n}\n\nvoid m(double *_x,int *_n,char ** dll_options)\n{\n" + dll_body,
         true},
        {"-gaussdll -debug", kDllTemplate, {"-gaussdll", "-debug", "m"}, kIncludeLibrary, header, alloc,
         kArrmblsize + "extern \"C\" {\n\nint m(double *_x,int *_n,char * dll_options);\n\n" + kMainHead +
             "  m(_x,_n,dll_options);\n}\n\nint m(double *_x,int *_n,char * dll_options)\n{\n" + gauss_body,
         true},
    };
    for (const WholeFileRow& row : rows) check_whole_files(row);
}

TEST(EntryPoint, SplusFlagAddsTheClientObjectAndTheInclude) {
    e2e::Case c;
    c.name = "SPinit_number under -gaussdll";
    c.tpl = e2e::minimal("  SPinit_number s\n");
    c.args = {"-bounds", "-gaussdll", "m"};
    // Fixes two orders: library include, bounds declaration, adsplus include, model header; and
    // inside the function the client object ahead of the AD_gaussflag line.
    c.files = e2e::success_files(
        {{"m.cpp", e2e::contains({kIncludeLibrary + kBoundsDeclaration + kIncludeSplus + expected::include_header,
                                  "__declspec(dllexport) int _export m(char * dll_options)\n{\n"
                                  "  DDEspclient ddesc;\n  AD_gaussflag=1;\n  int argc=1;\n"})},
         {"m.def", e2e::exact(kDef)}});
    e2e::check(c);

    c.name = "SPnumber in the parameter section, no option";
    c.tpl = e2e::minimal("", "  SPnumber s\n");
    c.args = {"m"};
    // The case object is reused, so the new map also drops the m.def expectation, which does not
    // apply without a DLL option.
    c.files = e2e::success_files({{"m.cpp", e2e::contains({kIncludeLibrary + kIncludeSplus + expected::include_header,
                                                           kArrmblsize + kMainHead + "  DDEspclient ddesc;\n" +
                                                               body_tail(false) + kMainEnd})}});
    e2e::check(c);
}

TEST(EntryPoint, TopOfMainLinesOpenTheEntryPoint) {
    e2e::Case c;
    c.name = "lines after the exit hook line in main";
    // Two lines must vanish: the empty one and the comment in the first column. The last line
    // keeps its tab and its trailing blank.
    c.tpl = kSmallTemplate + "TOP_OF_MAIN_SECTION\n  arrmblsize=500000;\n\n// dropped\n\t  int k=0; \n";
    c.args = {"-bounds", "m"};
    c.files = e2e::success_files({{"m.cpp", e2e::contains({allocation_text(false, kDataIntAllocation) + kArrmblsize +
                                                           kMainHead + kExitHook + "  arrmblsize=500000;\n\t  int k=0; \n" +
                                                           body_tail(false) + kMainEnd + kBoundsHook})}});
    e2e::check(c);

    c.name = "an empty section before DATA_SECTION gives the preamble alone";
    c.tpl = "TOP_OF_MAIN_SECTION\n" + kSmallTemplate;
    c.args = {"m"};
    // An exact match with the output for the same template without the section, so an empty
    // section leaves no trace.
    c.files = e2e::success_files(
        {{"m.cpp", e2e::exact(kIncludeLibrary + allocation_text(false, kDataIntAllocation) + kArrmblsize +
                              kMainHead + body_tail(false) + kMainEnd)}});
    e2e::check(c);

    c.name = "lines at the top of the exported function";
    c.tpl = kSmallTemplate + "TOP_OF_MAIN_SECTION\n  int top=1;\n";
    c.args = {"-dll", "m"};
    // The lines come before argc and the try block, so a variable declared there is visible in the
    // whole function.
    c.files = e2e::success_files(
        {{"m.cpp", e2e::contains({"\n__declspec(dllexport) void _export m(char ** dll_options)\n{\n"
                                  "  int top=1;\n  int argc=1;\n  try {\n"})},
         {"m.def", e2e::exact(kDef)}});
    e2e::check(c);
}

TEST(EntryPoint, TopOfMainBeforeSomeDllDeclarations) {
    // The head and the wrapper list only the argument declared before the
    // header; dll_args and the ad_dll line, written at the end, list both.
    e2e::Case c;
    c.name = "-dll -debug, one argument before TOP_OF_MAIN_SECTION and one after";
    c.tpl = "DATA_SECTION\n  dll_number x\nTOP_OF_MAIN_SECTION\n  int top=1;\nPARAMETER_SECTION\n  dll_number y\n"
            "  objective_function_value f\nPROCEDURE_SECTION\n  f=0;\n";
    c.args = {"-dll", "-debug", "m"};
    c.files = e2e::success_files(
        {{"m.cpp", e2e::contains({kArrmblsize + "extern \"C\" {\n\nvoid m(double *_x,char ** dll_options);\n\n" +
                                  kMainHead + "  m(_x,dll_options);\n}\n\nvoid m(double *_x,char ** dll_options)\n{\n" +
                                  "  int top=1;\n" + dll_try(false, "    dll_args ad_dll(_x,_y);\n")})},
         {"m.htp", e2e::contains({"\nclass dll_args\n{\npublic:\n  double *x;\n  double *y;\n"
                                  "\n dll_args(double *_x,double *_y) :  x(_x),y(_y){}\n\n};\n"})},
         {"m.def", e2e::exact(kDef)}});
    // Expected for the dll_number in the parameter section. The next case reuses this object and
    // has to empty the field again.
    c.out = "IN_SP_NUMBER_DEF y\n";
    e2e::check(c);

    c.name = "-gaussdll, the header before every DLL declaration";
    c.tpl = "TOP_OF_MAIN_SECTION\n" + kDllTemplate;
    c.args = {"-gaussdll", "m"};
    c.out = "";
    c.files = e2e::success_files(
        {{"m.cpp", e2e::contains({"\n__declspec(dllexport) int _export m(char * dll_options)\n{\n" +
                                  dll_try(true, "    dll_args ad_dll(_x,_n);\n")})},
         {"m.def", e2e::exact(kDef)}});
    e2e::check(c);
}

TEST(EntryPoint, GlobalsLines) {
    e2e::Case c;
    c.name = "lines copied unchanged, first in the output file";
    // Kept as typed are the indented lines, the line of blanks and the indented comment. Dropped
    // are the empty line, the comment in the first column and the line that begins with ";".
    c.tpl = "GLOBALS_SECTION\n  #include <vector>\n\tint g=1;  \n   \n\n// dropped\n  // kept\n;  \n" + kSmallTemplate;
    c.files = e2e::success_files(
        {{"m.cpp", e2e::contains({"  #include <vector>\n\tint g=1;  \n   \n  // kept\n" + kIncludeLibrary +
                                  expected::include_header})}});
    e2e::check(c);
    // The fragment above must start the file: nothing comes before the globals.
    e2e::Result r = e2e::run({{"m.tpl", c.tpl}}, {"m"});
    // A backward search from position 0 can match only at index 0, so the result is 0 if the file
    // starts with the line and npos otherwise.
    EXPECT_EQ(r.files["m.cpp"].rfind("  #include <vector>\n", 0), 0u);

    c.name = "after the other sections, closing no function body";
    // The section comes while the body of userfunction is open. The unchanged allocation text
    // shows that the header writes no "}" there, although its lines move to the top of the file.
    c.tpl = kSmallTemplate + "GLOBALS_SECTION\n  int late;\n";
    c.files = e2e::success_files(
        {{"m.cpp", e2e::exact("  int late;\n" + kIncludeLibrary + allocation_text(false, kDataIntAllocation) +
                              kArrmblsize + kMainHead + body_tail(false) + kMainEnd)}});
    e2e::check(c);
}

TEST(EntryPoint, GlobalsAndTopOfMainFailures) {
    struct Row {
        string name, tpl, err;
        // Whether the refused run is expected to leave xxtopm.tmp behind; true for the rows whose
        // template opens with TOP_OF_MAIN_SECTION.
        bool topm_open;
    };
    // The row without a line end shows that a globals line is taken only with its newline: the
    // blanks are passed over, and the message names the first character after them, "i".
    const std::vector<Row> rows = {
        {"preprocessor line in the first column", "GLOBALS_SECTION\n  int a;\n#define X 1\n",
         expected::unread(3, "#"), false},
        {"last globals line without a line end", "GLOBALS_SECTION\n  int a;\n  int b;",
         expected::unread(3, "i"), false},
        {"second GLOBALS_SECTION", "GLOBALS_SECTION\n  int a;\nGLOBALS_SECTION\n",
         "Error -- there is more than 1 GLOBALS_SECTION\n", false},
        {"second TOP_OF_MAIN_SECTION", "TOP_OF_MAIN_SECTION\n  int a;\nTOP_OF_MAIN_SECTION\n",
         "Error -- there is more than 1 TOP_OF_MAIN_SECTION\n", true},
        {"code in the first column of TOP_OF_MAIN_SECTION", "TOP_OF_MAIN_SECTION\nx=1;\n",
         expected::unread(2, "x"), true},
    };
    for (const Row& row : rows) {
        e2e::Case c = e2e::refused(row.name, row.tpl, row.err);
        if (row.topm_open) c.files["xxtopm.tmp"] = e2e::any_content();
        e2e::check(c);
    }
}

}  // namespace
