/*
 * Turns each section header into the part of the generated model that it begins: class text goes
 * to the header stream, heads of functions to the allocation stream. A section function first
 * calls enter, which puts the section in the outline, runs the checks of its row and sets its seen
 * flag, and then writes its text. The pieces depend on each other: data_section leaves a class and
 * a constructor open, parameter_section closes both and opens the next pair, and later sections
 * close the body left open before they open their own. The order checks therefore also keep the
 * generated braces in balance.
 */
#include "sections/section_headers.h"

#include "base/output.h"
#include "base/report.h"
#include "sections/entry_point.h"
#include "sections/pad_list.h"

namespace sections {

namespace {

using base::out;
using base::Translation;

// Closes the function body that is open and opens the next one.
void open_body(Translation& t, const char* head) { out(t.streams.alloc, "}\n\n", head); }

// The outline: the section that the header opens, by its row, and where
// its header stands; the section and the FUNCTION body before it end on
// the line above.
void end_open_function(Translation& t, long long last_line) {
    // A last_line of 0 marks a function whose end is not known yet. An end that is already set is
    // kept, and an empty list is left alone.
    std::deque<base::OutlineFunction>& functions = t.outline.functions;
    if (!functions.empty() && functions.back().last_line == 0) functions.back().last_line = last_line;
}

void note_section(Translation& t, Section section) {
    if (!t.outline.wanted) return;
    std::vector<base::OutlineSection>& sections = t.outline.sections;
    if (!sections.empty() && sections.back().last_line == 0) sections.back().last_line = t.line() - 1;
    end_open_function(t, t.line() - 1);
    // The text of the token decides the row where it is a known header, so
    // PRELIMINARY_CALCULATIONS_SECTION gets its own row although enter was given
    // preliminary_calcs. For a misspelt header section_of returns null and the caller's section
    // stands.
    base::TokenPlace token = base::token_place(t);
    // Both spellings of the preliminary calculations come here.
    if (const SectionRow* written = section_of(token.text)) section = written->id;
    base::OutlineSection s;
    s.row = static_cast<int>(section);
    s.first_line = t.line();
    s.offset = token.offset;
    sections.push_back(s);
}

// Whether the check refuses the header of the row, given the sections read
// before it.
bool refuses(const Translation& t, const SectionRow& row, const OrderCheck& check) {
    const base::SectionFlags& flags = t.sections;
    switch (check.check) {
        case Check::after: return !(flags.*section_row(check.section).seen);
        case Check::before: return flags.*section_row(check.section).seen;
        case Check::once: return flags.*row.seen;
        // An objective function that was declared wrongly has had its message already, so
        // objective_in_error keeps this check from reporting its absence as a second mistake.
        case Check::objective:
            return t.declarations.objective_function_count == 0 && !t.reporting.objective_in_error;
    }
    return false;
}

// A section's header: its place in the outline, then its checks in the
// order of its row (with -all_errors each refusal is reported and the
// section is read as if in place), then it counts as read.
void enter(Translation& t, Section section) {
    const SectionRow& row = section_row(section);
    // The outline entry comes before the checks, so a header that is refused is still recorded.
    note_section(t, section);
    for (const OrderCheck& check : row.checks)
        if (refuses(t, row, check)) base::refuse(t, check.message);
    // Set only after the checks: a once check reads this same flag and would otherwise refuse the
    // first header too.
    t.sections.*row.seen = true;
}

}  // namespace

// Calls the function that writes the section's text, so a recovered header has the same effects as
// a correct one. Both preliminary spellings share a function and a seen flag.
base::Place open_section(Translation& t, Section section) {
    switch (section) {
        case Section::data: data_section(t); break;
        case Section::parameter: parameter_section(t); break;
        case Section::procedure: procedure_section(t); break;
        case Section::initialization: initialization_section(t); break;
        case Section::preliminary_calcs:
        case Section::preliminary_calculations: preliminary_calcs_section(t); break;
        case Section::between_phases: between_phases_section(t); break;
        case Section::report: report_section(t); break;
        case Section::final: final_section(t); break;
        case Section::runtime: runtime_section(t); break;
        case Section::slave: slave_section(t); break;
        case Section::globals: globals_section(t); break;
        case Section::top_of_main: top_of_main_section(t); break;
    }
    return place_of(section);
}

// No header follows here, so the current line itself is the last one, where note_section takes the
// line before. A template without sections changes nothing.
void end_outline(Translation& t) {
    std::vector<base::OutlineSection>& sections = t.outline.sections;
    if (!sections.empty() && sections.back().last_line == 0) sections.back().last_line = t.line();
    end_open_function(t, t.line());
}

void data_section(Translation& t) {
    enter(t, Section::data);
    t.sections.data_section_open = true;
    if (t.options.dll) {
        out(t.streams.alloc,
            "model_data::model_data(int argc,char * argv[],dll_args& ad_dll) : ad_comm(argc,argv)\n{\n");
        out(t.streams.header, "class dll_args;\n");
    } else {
        out(t.streams.alloc, "model_data::model_data(int argc,char * argv[]) : ad_comm(argc,argv)\n{\n");
    }
    // The class stays open so that members can be added as declarations are read;
    // parameter_section writes its closing brace.
    out(t.streams.header, "class model_data : public ad_comm{\n");
}

void parameter_section(Translation& t) {
    base::SectionFlags& flags = t.sections;
    enter(t, Section::parameter);
    flags.data_section_open = false;
    flags.parameter_section_open = true;
    base::Stream* header = t.streams.header;
    // These are the last members of model_data. They go out before the text below, which closes
    // that class and opens model_parameters.
    out(header, "  ~model_data();\n");
    if (t.options.dll)
        out(header, "  model_data(int argc,char * argv[],dll_args&);\n  friend class model_parameters;\n");
    else
        out(header, "  model_data(int argc,char * argv[]);\n  friend class model_parameters;\n");
    out(header,
        "};\n\nclass model_parameters : public model_data ,\n  public function_minimizer\n{\n",
        "public:\n",
        "  ~model_parameters();\n",
        "  void preliminary_calculations(void);\n",
        "  void set_runtime(void);\n",
        "  virtual void * mycast(void) {return (void*)this;}\n",
        "  static int mc_phase(void)\n  {\n    return initial_params::mc_phase;\n  }\n",
        "  static int mceval_phase(void)\n  {\n    return initial_params::mceval_phase;\n  }\n",
        "  static int sd_phase(void)\n  {\n    return initial_params::sd_phase;\n  }\n",
        "  static int current_phase(void)\n  {\n    return initial_params::current_phase;\n  }\n",
        "  static int last_phase(void)\n  {\n    return (initial_params::current_phase\n"
        "      >=initial_params::max_number_phases);\n  }\n",
        "private:\n",
        "  ivector integer_control_flags;\n",
        "  dvector double_control_flags;\n");
    if (t.options.dll)
        out(t.streams.alloc,
            "}\n\nmodel_parameters::model_parameters(int sz,int argc,char * argv[], dll_args& ad_dll) : \n"
            " model_data(argc,argv,ad_dll) , function_minimizer(sz)\n{\n");
    else
        out(t.streams.alloc,
            "}\n\nmodel_parameters::model_parameters(int sz,int argc,char * argv[]) : \n"
            " model_data(argc,argv) , function_minimizer(sz)\n{\n");
    // The call is in the constructor of every model, so the function must exist even without an
    // INITIALIZATION_SECTION; procedure_section sees to that.
    out(t.streams.alloc, "  initializationfunction();\n");
}

void initialization_section(Translation& t) {
    enter(t, Section::initialization);
    open_body(t, "void model_parameters::initializationfunction(void)\n{\n");
}

void preliminary_calcs_section(Translation& t) {
    enter(t, Section::preliminary_calcs);
    open_body(t, "void model_parameters::preliminary_calculations(void)\n{\n");
    out(t.streams.alloc, "\n  admaster_slave_variable_interface();\n");
}

void procedure_section(Translation& t) {
    base::SectionFlags& flags = t.sections;
    enter(t, Section::procedure);
    flags.parameter_section_open = false;
    base::Stream* header = t.streams.header;
    // The label ends the private part that parameter_section began, so these members and those
    // written after them are public.
    out(header,
        "public:\n  virtual void userfunction(void);\n  virtual void report(void);\n"
        "  virtual void final_calcs(void);\n");
    if (t.options.dll)
        out(header, "  model_parameters(int sz,int argc, char * argv[], dll_args& ad_dll);\n");
    else
        out(header, "  model_parameters(int sz,int argc, char * argv[]);\n");
    // Chooses between a prototype, whose body initialization_section has written, and an empty
    // inline body. The choice is final here, which is why INITIALIZATION_SECTION is refused after
    // PROCEDURE_SECTION: its definition would clash with the inline one.
    if (flags.initialization_section_seen)
        out(header, "  virtual void initializationfunction(void);\n");
    else
        out(header, "  virtual void initializationfunction(void){}\n");
    open_body(t, "void model_parameters::userfunction(void)\n{\n");
    write_pad_references(t, t.streams.alloc);
}

void report_section(Translation& t) {
    enter(t, Section::report);
    open_body(t, "void model_parameters::report()\n{\n");
    out(t.streams.alloc,
        " adstring ad_tmp=initial_params::get_reportfile_name();\n",
        "  ofstream report((char*)(adprogram_name + ad_tmp));\n",
        "  if (!report)\n  {\n    cerr << \"error trying to open report file\"  << adprogram_name << \".rep\";\n"
        "    return;\n  }\n");
}

void final_section(Translation& t) {
    enter(t, Section::final);
    open_body(t, "void model_parameters::final_calcs()\n{\n");
}

void runtime_section(Translation& t) {
    enter(t, Section::runtime);
    open_body(t, "void model_parameters::set_runtime(void)\n{\n");
}

void between_phases_section(Translation& t) {
    enter(t, Section::between_phases);
    open_body(t, "void model_parameters::between_phases_calculations(void)\n{\n");
    // Declared here and not in procedure_section, so a template without this section has no such
    // member.
    out(t.streams.header, "  void between_phases_calculations(void);\n");
}

void slave_section(Translation& t) {
    enter(t, Section::slave);
    out(t.streams.header, "  virtual imatrix get_slave_assignments(void);\n");
    open_body(t, "imatrix model_parameters::get_slave_assignments(void)\n{\n");
}

void globals_section(Translation& t) {
    // Writes no text and closes nothing: a body that was open before this header is still open
    // after it.
    enter(t, Section::globals);
}

void top_of_main_section(Translation& t) {
    // The check runs first, so without -all_errors a second header stops the translation before
    // the entry point is opened again.
    enter(t, Section::top_of_main);
    open_entry_point(t);
}

}  // namespace sections
