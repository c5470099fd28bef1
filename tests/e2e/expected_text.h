// Fixed texts of the generated files that many cases expect, written out
// once here, independently of the translator's own fragments.
#pragma once

#include <string>

namespace e2e::expected {

// ---- messages ----------------------------------------------------------------

// The message of a character that begins no token.
inline std::string unread(int line, const std::string& text) {
    return "Error in line " + std::to_string(line) + " while reading\n" + text + "\n";
}

// The message of a token too long for the text helpers.
inline const std::string too_long = "string passed to before_part is too long\n";

// The message of a mandatory section that the end of input has not seen.
inline std::string missing_section(const std::string& header) {
    return "Error -- Reached end-of-file without the " + header + " being defined\n";
}

// ---- the output file ----------------------------------------------------------

// The include of the library, which the output file begins with after the
// GLOBALS_SECTION lines.
inline const std::string include_library = "#include <kestrin.h>\n\n";

// The include that -gaussdll and the DDE keywords add after it.
inline const std::string include_splus = "#include <adsplus.h>\n\n";

// ---- the allocation stream of base name m -------------------------------------

// Its first line, the include of the header.
inline const std::string include_header = "#include <m.htp>\n\n";

// The head of model_data's constructor.
inline std::string data_constructor(bool dll = false) {
    return dll ? "model_data::model_data(int argc,char * argv[],dll_args& ad_dll) : ad_comm(argc,argv)\n{\n"
               : "model_data::model_data(int argc,char * argv[]) : ad_comm(argc,argv)\n{\n";
}

// The head of model_parameters' constructor up to its call of
// initializationfunction.
inline std::string parameter_constructor(bool dll = false) {
    return std::string(dll ? "model_parameters::model_parameters(int sz,int argc,char * argv[], dll_args& ad_dll) : \n"
                             " model_data(argc,argv,ad_dll) , function_minimizer(sz)\n{\n"
                           : "model_parameters::model_parameters(int sz,int argc,char * argv[]) : \n"
                             " model_data(argc,argv) , function_minimizer(sz)\n{\n") +
           "  initializationfunction();\n";
}

// The head of userfunction, which PROCEDURE_SECTION opens.
inline const std::string userfunction_head = "void model_parameters::userfunction(void)\n{\n";

// What the end of input writes for a missing PRELIMINARY_CALCS_SECTION.
inline const std::string default_preliminary =
    "}\n\nvoid model_parameters::preliminary_calculations(void){\n  admaster_slave_variable_interface(*this);\n";

// The stack size blocks after the closed bodies.
inline const std::string stack_blocks =
    "\n#ifdef _BORLANDC_\n  extern unsigned _stklen=10000U;\n#endif\n\n"
    "\n#ifdef __ZTC__\n  extern unsigned int _stack=10000U;\n#endif\n\n";

// What a section header writes to the allocation stream: it closes the
// open body and opens its own.
inline const std::string initialization_opening = "}\n\nvoid model_parameters::initializationfunction(void)\n{\n";
inline const std::string preliminary_opening =
    "}\n\nvoid model_parameters::preliminary_calculations(void)\n{\n\n  admaster_slave_variable_interface();\n";
inline const std::string report_opening =
    "}\n\nvoid model_parameters::report()\n{\n"
    " adstring ad_tmp=initial_params::get_reportfile_name();\n"
    "  ofstream report((char*)(adprogram_name + ad_tmp));\n"
    "  if (!report)\n  {\n    cerr << \"error trying to open report file\"  << adprogram_name << \".rep\";\n"
    "    return;\n  }\n";
inline const std::string final_opening = "}\n\nvoid model_parameters::final_calcs()\n{\n";
inline const std::string runtime_opening = "}\n\nvoid model_parameters::set_runtime(void)\n{\n";
inline const std::string between_phases_opening =
    "}\n\nvoid model_parameters::between_phases_calculations(void)\n{\n";
inline const std::string slave_opening = "}\n\nimatrix model_parameters::get_slave_assignments(void)\n{\n";

// The two destructors with the pad-free body of model_data's, up to the
// body of model_parameters' destructor.
inline const std::string destructors =
    "}\n\nmodel_data::~model_data()\n{}\n\nmodel_parameters::~model_parameters()\n{";

// What the end of input writes after the procedure body of a template
// without optional sections: the default bodies, the destructors and the
// stack size blocks.
inline const std::string default_closing =
    default_preliminary + destructors +
    "}\n\nvoid model_parameters::report(void){}\n\nvoid model_parameters::final_calcs(void){"
    "}\n\nvoid model_parameters::set_runtime(void){}\n" +
    stack_blocks;

// ---- the header ---------------------------------------------------------------

// What DATA_SECTION writes to the header.
inline std::string data_section_header(bool dll = false) {
    return std::string(dll ? "class dll_args;\n" : "") + "class model_data : public ad_comm{\n";
}

// What PARAMETER_SECTION writes to the header: the end of model_data and
// model_parameters up to its private control flags.
inline std::string parameter_section_header(bool dll = false) {
    return std::string("  ~model_data();\n") +
           (dll ? "  model_data(int argc,char * argv[],dll_args&);\n" : "  model_data(int argc,char * argv[]);\n") +
           "  friend class model_parameters;\n"
           "};\n\nclass model_parameters : public model_data ,\n  public function_minimizer\n{\n"
           "public:\n"
           "  ~model_parameters();\n"
           "  void preliminary_calculations(void);\n"
           "  void set_runtime(void);\n"
           "  virtual void * mycast(void) {return (void*)this;}\n"
           "  static int mc_phase(void)\n  {\n    return initial_params::mc_phase;\n  }\n"
           "  static int mceval_phase(void)\n  {\n    return initial_params::mceval_phase;\n  }\n"
           "  static int sd_phase(void)\n  {\n    return initial_params::sd_phase;\n  }\n"
           "  static int current_phase(void)\n  {\n    return initial_params::current_phase;\n  }\n"
           "  static int last_phase(void)\n  {\n    return (initial_params::current_phase\n"
           "      >=initial_params::max_number_phases);\n  }\n"
           "private:\n"
           "  ivector integer_control_flags;\n"
           "  dvector double_control_flags;\n";
}

// What PROCEDURE_SECTION writes to the header, with the body or the
// prototype of initializationfunction as INITIALIZATION_SECTION was seen.
inline std::string procedure_section_header(bool dll = false, bool initialization_seen = false) {
    return std::string("public:\n  virtual void userfunction(void);\n  virtual void report(void);\n"
                       "  virtual void final_calcs(void);\n") +
           (dll ? "  model_parameters(int sz,int argc, char * argv[], dll_args& ad_dll);\n"
                : "  model_parameters(int sz,int argc, char * argv[]);\n") +
           (initialization_seen ? "  virtual void initializationfunction(void);\n"
                                : "  virtual void initializationfunction(void){}\n");
}

// ---- the entry point ----------------------------------------------------------

// The first line of the entry point stream, and the head of main.
inline const std::string arrmblsize_line = "  long int arrmblsize=0;\n";
inline const std::string main_signature = "\nint main(int argc,char * argv[])\n{\n";

// The entry point stream up to the TOP_OF_MAIN_SECTION lines, without -dll.
inline const std::string main_head = arrmblsize_line + main_signature;

// The entry point's body from the derivative settings to the call of
// computations.
inline std::string entry_body(bool dll) {
    return std::string("    gradient_structure::set_NO_DERIVATIVES();\n"
                       "    gradient_structure::set_YES_SAVE_VARIABLES_VALUES();\n"
                       "  #if defined(__GNUDOS__) || defined(DOS386) || defined(__DPMI32__)  || \\\n"
                       "     defined(__MSVC32__)\n"
                       "      if (!arrmblsize) arrmblsize=150000;\n"
                       "  #else\n"
                       "      if (!arrmblsize) arrmblsize=25000;\n"
                       "  #endif\n") +
           (dll ? "    model_parameters mp(arrmblsize,argc,argv,ad_dll);\n"
                : "    model_parameters mp(arrmblsize,argc,argv);\n") +
           "    mp.iprint=10;\n    mp.preliminary_calculations();\n    mp.computations(argc,argv);\n";
}

}  // namespace e2e::expected
