// Code embedded in the declaration sections: !! and !!USER_CODE lines,
// !!CLASS pad members, @@ copied members and calculation blocks, with the
// line-length limit of the marker lines and their failure paths.
#include "tests/e2e/expected_text.h"
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using e2e::Case;
using e2e::contains;
using e2e::exact;

namespace expected = e2e::expected;
using expected::unread;

const std::string& kInclude = expected::include_header;
const std::string kDataCtor = expected::data_constructor();
const std::string kParamCtor = expected::parameter_constructor();
const std::string& kUser = expected::userfunction_head;
// Stops at the brace without a line end, because what follows differs: a line end and the delete
// lines when there are pad members, otherwise the closing brace at once.
const std::string kParamDtor = "model_parameters::~model_parameters()\n{";
const std::string& kTooLong = expected::too_long;

// A code line lands in the constructor of the section it stands in, between
// the allocations of the declarations around it, with only its marker gone.
TEST(EmbeddedCode, CodeLinesAreCopiedIntoTheOpenConstructor) {
    struct Row {
        std::string line, copied;
    };
    // Only the leading blanks and the longest marker that fits are removed. !!USER_CODE needs no
    // blank after it, so !!USER_CODEz=1; gives z=1;, and a blank that does follow is kept. !!USER
    // and !!CLAS are just !! followed by text, as are markers further along a line.
    const std::vector<Row> rows = {
        {"!!  x=1;", "  x=1;"},
        {"!!USER_CODE int k=0;", " int k=0;"},
        {"\t  !!y=2; // kept", "y=2; // kept"},
        {"!!USER_CODEz=1;", "z=1;"},
        {"!!USER z=1;", "USER z=1;"},
        {"!!CLAS x=1;", "CLAS x=1;"},
        {"!!", ""},
        {"  !! s=\"!! @@ LOCAL_CALCS\";", " s=\"!! @@ LOCAL_CALCS\";"},
    };
    for (const auto& r : rows) {
        Case c;
        c.name = r.line;
        // The line is tried in both constructors at once, between n and p and between a and b, so
        // its place among the allocations is fixed on both sides.
        c.tpl = e2e::minimal("  init_int n\n" + r.line + "\n  init_int p\n",
                             "  init_number a\n" + r.line + "\n  init_number b\n");
        c.files = e2e::success_files(
            {{"m.cpp", contains({kDataCtor + "  n.allocate(\"n\");\n" + r.copied + "\n  p.allocate(\"p\");\n}\n",
                                 kParamCtor + "  a.allocate(\"a\");\n" + r.copied + "\n  b.allocate(\"b\");\n"})},
             {"m.htp", contains({"  data_int n;\n  data_int p;\n  ~model_data();\n",
                                 "  dvector double_control_flags;\n  param_init_number a;\n  param_init_number b;\n"})}});
        e2e::check(c);
    }
}

// How !!CLASS splits its declaration into type, name and argument text,
// seen in the member line, the new statement and the reference line.
TEST(EmbeddedCode, PadMemberShapes) {
    struct Row {
        std::string line, member, created, reference, pad;
    };
    // The first row traced: the name x stands between the last blank and the parenthesis, the type
    // before it is dvector, and (1,n) is the argument text. The member becomes the pointer pad_x,
    // the constructor makes new dvector(1,n), and userfunction sees it as x through a reference.
    // Without a parenthesis, as for ofs, new takes no arguments. The type may be several words, as
    // in const  dvector.
    const std::vector<Row> rows = {
        {"!!CLASS dvector x(1,n)", "  dvector *   pad_x;\n", "  pad_x = new dvector(1,n);\n", "  dvector& x= *pad_x;\n",
         "x"},
        {"!!CLASS ofstream ofs", "  ofstream *   pad_ofs;\n", "  pad_ofs = new ofstream;\n",
         "  ofstream& ofs= *pad_ofs;\n", "ofs"},
        {"!!CLASS T x(f(1),2)", "  T *   pad_x;\n", "  pad_x = new T(1),2);\n", "  T& x= *pad_x;\n", "x"},
        {"  !!CLASS   dvector v(1,n) // c", "  dvector *   pad_v;\n", "  pad_v = new dvector(1,n) // c;\n",
         "  dvector& v= *pad_v;\n", "v"},
        {"\t!!CLASS const  dvector w(1,n)", "  const  dvector *   pad_w;\n", "  pad_w = new const  dvector(1,n);\n",
         "  const  dvector& w= *pad_w;\n", "w"},
        // The name is what follows the last blank; the type keeps the blank before it.
        {"!!CLASS dvector  x(1,n)", "  dvector  *   pad_x;\n", "  pad_x = new dvector (1,n);\n",
         "  dvector & x= *pad_x;\n", "x"},
        // Only blanks are removed after the marker, so a tab stays in the type.
        {"!!CLASS\tdvector x(1,n)", "  \tdvector *   pad_x;\n", "  pad_x = new \tdvector(1,n);\n",
         "  \tdvector& x= *pad_x;\n", "x"},
    };
    for (const auto& r : rows) {
        Case c;
        c.name = r.line;
        c.tpl = e2e::minimal("  init_int n\n" + r.line + "\n");
        // These texts follow one member through its life: declared next to n, created after n is
        // allocated so that its arguments may use n, bound to its plain name before the first
        // statement of userfunction, then deleted and set to NULL in the destructor.
        c.files = e2e::success_files(
            {{"m.htp", contains({"  data_int n;\n" + r.member + "  ~model_data();\n"})},
             {"m.cpp", contains({kDataCtor + "  n.allocate(\"n\");\n" + r.created + "}\n", kUser + r.reference + "  f=0;\n}\n",
                                 kParamDtor + "\n  delete pad_" + r.pad + ";\n  pad_" + r.pad + " = NULL;\n}\n"})}});
        e2e::check(c);
    }
}

// Pad members of both sections: every procedure-section function begins
// with their references in template order (REPORT_SECTION does not), a
// FUNCTION_DECLARATION repeats them in the open body, and the
// model_parameters destructor releases them. -no_pad drops only the
// references.
TEST(EmbeddedCode, PadMembersAcrossBothSections) {
    // x comes from the data section and m from the parameter section, so one list must serve both.
    // FUNCTION_DECLARATION stands between two functions to show that it leaves g open: f=2 ends up
    // in g, behind a second set of references.
    const std::string tpl = e2e::minimal("  init_int n\n!!CLASS dvector x(1,n)\n", "  !!CLASS dmatrix m(1,n,1,n)\n",
                                         "  f=0;\nFUNCTION g\n  f=1;\nFUNCTION_DECLARATION double k(int i)\n  f=2;\n"
                                         "FUNCTION dvector h(int i)\n  return x;\n"
                                         "REPORT_SECTION\n  report<<x;\n");
    for (bool no_pad : {false, true}) {
        const std::string refs = no_pad ? "" : "  dvector& x= *pad_x;\n  dmatrix& m= *pad_m;\n";
        Case c;
        c.name = no_pad ? "-no_pad" : "with references";
        c.tpl = tpl;
        c.args = no_pad ? std::vector<std::string>{"-no_pad", "m"} : std::vector<std::string>{"m"};
        // Creation and release are spelled out without regard to no_pad, so both runs must have
        // them. The model_data destructor is empty although x is declared in the data section; its
        // delete stands in the other destructor, ahead of the one for m.
        c.files = e2e::success_files(
            {{"m.htp", contains({"  data_int n;\n  dvector *   pad_x;\n  ~model_data();\n",
                                 "  dvector double_control_flags;\n  dmatrix *   pad_m;\n  objective_function_value f;\n"})},
             {"m.cpp", contains({kDataCtor + "  n.allocate(\"n\");\n  pad_x = new dvector(1,n);\n}\n",
                                 kParamCtor + "  pad_m = new dmatrix(1,n,1,n);\n  f.allocate(\"f\");\n}\n",
                                 kUser + refs + "  f=0;\n}\n",
                                 "void model_parameters::g(void)\n{\n" + refs + "  f=1;\n" + refs + "  f=2;\n}\n",
                                 "dvector model_parameters::h(int i)\n{\n" + refs + "  return x;\n}\n",
                                 "    return;\n  }\n  report<<x;\n}\n",
                                 "model_data::~model_data()\n{}\n",
                                 kParamDtor + "\n  delete pad_x;\n  pad_x = NULL;\n  delete pad_m;\n  pad_m = NULL;\n}\n"})}});
        e2e::check(c);
    }
}

// @@ writes a plain member, builds a temporary and copies its bytes, and
// traces one ddd line per member; the pad list stays empty.
TEST(EmbeddedCode, CopiedMembers) {
    Case c;
    c.name = "two copied members";
    c.tpl = e2e::minimal("  init_int n\n  @@ dvector y(1,n)\n@@ ofstream o\n");
    c.out = "ddd\nddd\n";
    // The member is declared by value, without pointer or pad_ prefix, and each temporary is
    // deleted before the next member starts. The userfunction text has no reference line and the
    // destructor text no delete line, which is how the empty pad list shows.
    c.files = e2e::success_files(
        {{"m.htp", contains({"  data_int n;\n  dvector   y;\n  ofstream   o;\n  ~model_data();\n"})},
         {"m.cpp", contains({kDataCtor + "  n.allocate(\"n\");\n"
                                         "  dvector * tmp_y = new dvector(1,n);\n"
                                         "  memcpy(cbuf,(char*)(&y),sizeof(dvector));\n"
                                         "  memcpy((char*)(&y),(char*)(tmp_y),sizeof(dvector));\n"
                                         "  memcpy((char*)(tmp_y),buf,sizeof(dvector));\n"
                                         "  delete tmp_y;\n"
                                         "  tmp_y=NULL;\n"
                                         "  ofstream * tmp_o = new ofstream;\n"
                                         "  memcpy(cbuf,(char*)(&o),sizeof(ofstream));\n"
                                         "  memcpy((char*)(&o),(char*)(tmp_o),sizeof(ofstream));\n"
                                         "  memcpy((char*)(tmp_o),buf,sizeof(ofstream));\n"
                                         "  delete tmp_o;\n"
                                         "  tmp_o=NULL;\n"
                                         "}\n",
                             kUser + "  f=0;\n}\n", kParamDtor + "}\n"})}});
    e2e::check(c);
}

// A !!CLASS or @@ declaration without a name stops the run; only the @@
// trace line comes before the message, and nothing of the member is written.
TEST(EmbeddedCode, DeclarationWithoutNameFails) {
    struct Row {
        std::string line, err, out;
    };
    const std::string pad_err = "Error -- !!CLASS needs a type and a name in line 3\n";
    const std::string copy_err = "Error -- @@ needs a type and a name in line 3\n";
    // In dvector(1,n) no blank parts type and name; in dvector x (1,n) the last blank stands
    // directly before the parenthesis, which leaves an empty name. !!CLASSIC is taken as the
    // marker followed by IC, so it fails here and is not copied as a code line.
    const std::vector<Row> rows = {
        {"!!CLASS dvector(1,n)", pad_err, ""},
        {"!!CLASS dvector x (1,n)", pad_err, ""},
        {"  !!CLASS ofs", pad_err, ""},
        {"!!CLASS", pad_err, ""},
        {"!!CLASSIC", pad_err, ""},
        {"@@ dvector(1,n)", copy_err, "ddd\n"},
        {"  @@ dvector y (1,n)", copy_err, "ddd\n"},
        {"@@", copy_err, "ddd\n"},
    };
    for (const auto& r : rows) {
        Case c;
        c.name = r.line;
        c.tpl = e2e::minimal("  init_int n\n" + r.line + "\n");
        c.status = 1;
        c.err = r.err;
        c.out = r.out;
        // The exact text ends with the allocation of n, so neither a new statement nor the
        // constructor's closing brace may be written before the run stops.
        c.files = e2e::failure_files({{"xxalloc.tmp", exact(kInclude + kDataCtor + "  n.allocate(\"n\");\n")}});
        e2e::check(c);
    }

    Case c;
    c.name = "nameless pad member in the parameter section";
    c.tpl = e2e::minimal("  init_int n\n", "  !!CLASS dmatrix m (1,n,1,n)\n");
    c.status = 1;
    c.err = "Error -- !!CLASS needs a type and a name in line 4\n";
    c.files = e2e::failure_files(
        {{"xxalloc.tmp", exact(kInclude + kDataCtor + "  n.allocate(\"n\");\n}\n\n" + kParamCtor)}});
    e2e::check(c);
}

// Each opener and closer, with a blank or a tab before it, in both
// sections; a declaration after the closer shows the section returned to.
TEST(EmbeddedCode, CalculationBlocksReturnToTheirSection) {
    struct Row {
        std::string opener, closer;
    };
    // The first four rows cover the four spellings of the opener, and both closers with a blank
    // and with a tab; opener and closer need not match in either respect. The last row allows a
    // semicolon and a comment after the keyword, where other text is refused.
    const std::vector<Row> rows = {
        {" LOCAL_CALCULATIONS", " END_CALCS"},
        {"\tLOCAL_CALCS", "\tEND_CALCULATIONS"},
        {" LOC_CALCULATIONS", "\tEND_CALCS"},
        {"\tLOC_CALCS", " END_CALCULATIONS"},
        {" LOCAL_CALCS ; // opens a block", " END_CALCS // closes it"},
    };
    for (const auto& r : rows) {
        Case c;
        c.name = r.opener + " /" + r.closer;
        c.tpl = e2e::minimal("  init_int n\n" + r.opener + "\n  k=1;\n" + r.closer + "\n  init_int p\n",
                             r.opener + "\n  q=2;\n" + r.closer + "\n  init_number b\n");
        // The type written for the declaration after the closer tells the section: data_int for p,
        // param_init_number for b. The block's own lines must add nothing to the header.
        c.files = e2e::success_files(
            {{"m.htp", contains({"  data_int n;\n  data_int p;\n  ~model_data();\n",
                                 "  dvector double_control_flags;\n  param_init_number b;\n  objective_function_value f;\n"})},
             {"m.cpp", contains({kDataCtor + "  n.allocate(\"n\");\n  k=1;\n  p.allocate(\"p\");\n}\n",
                                 kParamCtor + "  q=2;\n  b.allocate(\"b\");\n  f.allocate(\"f\");\n}\n"})}});
        e2e::check(c);
    }
}

// Lines indented by two or more are copied as they stand, whatever they
// hold and however long; shorter indented lines that are empty or comments
// are dropped; a section header ends the block.
TEST(EmbeddedCode, CalculationBlockLines) {
    // This makes 605 characters, well over the 501 allowed for marker lines.
    const std::string long_line = "  d=" + std::string(600, '9') + ";";
    Case c;
    c.name = "block lines";
    // The indent decides, not the content. END_CALCS after two blanks is copied and the block goes
    // on; after one blank it closes the block. A blank and a tab count as two, so that comment is
    // kept, while the one after a single blank is dropped. The second block has no closer:
    // PARAMETER_SECTION ends it, and the constructor is closed after r=3.
    c.tpl = e2e::minimal("  init_int n\n"
                         " LOCAL_CALCS\n"
                         "    k=1;\n"
                         "\t\tj=2;\n"
                         " \t// kept comment\n"
                         "  !! not a marker\n"
                         "  @@ dvector nor_this(1,2)\n"
                         "  END_CALCS\n"
                         "\n"
                         " \n"
                         "\t\n"
                         "// dropped\n"
                         " // dropped too\n"
                         "  LOCAL_CALCS\n" +
                             long_line +
                             "\n"
                             " END_CALCS\n"
                             "  init_int p\n"
                             "\tLOC_CALCS\n"
                             "  r=3;\n",
                         "  init_number b\n");
    // Tabs and blanks must come back as they went in. The allocation of p follows long_line
    // directly, so the closer itself leaves nothing in the output.
    c.files = e2e::success_files(
        {{"m.htp", contains({"  data_int n;\n  data_int p;\n  ~model_data();\n",
                             "  dvector double_control_flags;\n  param_init_number b;\n  objective_function_value f;\n"})},
         {"m.cpp", contains({kDataCtor + "  n.allocate(\"n\");\n    k=1;\n\t\tj=2;\n \t// kept comment\n"
                                         "  !! not a marker\n  @@ dvector nor_this(1,2)\n  END_CALCS\n  LOCAL_CALCS\n" +
                                 long_line + "\n  p.allocate(\"p\");\n  r=3;\n}\n",
                             kParamCtor + "  b.allocate(\"b\");\n"})}});
    e2e::check(c);
}

// Devices out of place stop the run at the first character that no rule
// takes.
TEST(EmbeddedCode, MisplacedDevicesFail) {
    struct Row {
        std::string name, tpl;
        int line;
        std::string ch;
    };
    // Completes the template, so that nothing but the device under test can stop the run.
    const std::string rest = "PARAMETER_SECTION\n  objective_function_value f\nPROCEDURE_SECTION\n  f=0;\n";
    const std::vector<Row> rows = {
        {"code marker after text", "DATA_SECTION\n; !!k=1;\n" + rest, 2, "!"},
        {"@@ after text", "DATA_SECTION\n ; @@ dvector y(1,2)\n" + rest, 2, "@"},
        {"@@ in the parameter section", e2e::minimal("", "  @@ dvector y(1,2)\n"), 3, "@"},
        {"opener in the first column", "DATA_SECTION\nLOCAL_CALCS\n  k=1;\n END_CALCS\n" + rest, 2, "L"},
        {"opener after two blanks", "DATA_SECTION\n  LOC_CALCS\n" + rest, 2, "L"},
        {"opener after a blank and a tab", "DATA_SECTION\n \tLOCAL_CALCS\n" + rest, 2, "L"},
        {"opener in the first column of the parameter section", e2e::minimal("", "LOC_CALCULATIONS\n"), 3, "L"},
        {"text after the opener", "DATA_SECTION\n LOCAL_CALCS k=1;\n" + rest, 2, "k"},
        {"closer in the first column", "DATA_SECTION\n LOCAL_CALCS\n  k=1;\nEND_CALCS\n" + rest, 4, "E"},
        {"closer outside a block", "DATA_SECTION\n END_CALCS\n" + rest, 2, "E"},
        {"block line after one blank", "DATA_SECTION\n LOCAL_CALCS\n k=1;\n END_CALCS\n" + rest, 3, "k"},
        {"block line after one tab", e2e::minimal("", "\tLOCAL_CALCS\n\tq=1;\n\tEND_CALCS\n"), 4, "q"},
        {"block line without newline", "DATA_SECTION\n LOCAL_CALCS\n  k=1;", 3, "k"},
        {"!! line without newline", "DATA_SECTION\n  init_int n\n!! int k=0;", 3, "!"},
        {"!!USER_CODE line without newline", "DATA_SECTION\n!!USER_CODE int k=0;", 2, "!"},
        {"!!CLASS line without newline", "DATA_SECTION\n  !!CLASS dvector x(1,2)", 2, "!"},
        {"@@ line without newline", "DATA_SECTION\n@@ dvector y(1,2)", 2, "@"},
        {"parameter !! line without newline", "DATA_SECTION\nPARAMETER_SECTION\n  !! k=0;", 3, "!"},
    };
    for (const auto& r : rows) e2e::check(e2e::refused(r.name, r.tpl, unread(r.line, r.ch)));
}

// Marker lines are limited to 501 characters, leading blanks included.
TEST(EmbeddedCode, MarkerLineLengthLimit) {
    // Pads to exactly length characters, counting blanks and tabs in head. head and tail together
    // must not exceed length, as the unsigned subtraction would wrap. For !!CLASS at 501 that is
    // 12 characters of head, 488 of filler and the closing parenthesis.
    auto fill = [](const std::string& head, const std::string& tail, std::size_t length) {
        return head + std::string(length - head.size() - tail.size(), 'a') + tail;
    };
    struct Limit {
        std::string name, head, tail, out;
        std::string section;  // "data" or "parameters"
    };
    const std::vector<Limit> limits = {
        {"!!", "!!", "", "", "data"},
        {"indented !!", "  \t!!", "", "", "parameters"},
        {"!!USER_CODE", "!!USER_CODE", "", "", "data"},
        {"!!CLASS", "!!CLASS T x(", ")", "", "parameters"},
        {"@@", " @@ T y(", ")", "ddd\n", "data"},
    };
    for (const auto& l : limits) {
        // The last accepted and the first refused length, so a limit shifted by one in either
        // direction is caught.
        for (std::size_t length : {std::size_t(501), std::size_t(502)}) {
            const std::string line = fill(l.head, l.tail, length);
            Case c;
            c.name = l.name + " of " + std::to_string(length) + " characters";
            c.tpl = l.section == "data" ? e2e::minimal(line + "\n") : e2e::minimal("", line + "\n");
            // Set for both lengths: the trace line of @@ comes out even when the line is then
            // refused.
            c.out = l.out;
            if (length == 501) {
                // The same count as in fill, so all of the filler must arrive in the output with
                // nothing cut off.
                const std::string payload(length - l.head.size() - l.tail.size(), 'a');
                std::string written;
                if (l.name == "!!CLASS") {
                    written = "  pad_x = new T(" + payload + ");\n";
                } else if (l.name == "@@") {
                    written = "  T * tmp_y = new T(" + payload + ");\n";
                } else {
                    // Serves the three code markers, where the filler is all that remains once the
                    // marker is gone.
                    written = payload + "\n";
                }
                c.files = e2e::success_files({{"m.cpp", contains({written})}});
            } else {
                c.status = 1;
                c.err = kTooLong;
                c.files = e2e::failure_files();
            }
            e2e::check(c);
        }
    }
}

}  // namespace
