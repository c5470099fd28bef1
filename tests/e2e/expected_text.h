// Fixed texts of the generated files that many cases expect, written out
// once here, independently of the translator's own fragments.
#pragma once

#include <string>

namespace e2e::expected {

// What PARAMETER_SECTION writes to the header: the end of model_data and
// model_parameters up to its private control flags.
inline std::string parameter_section_header(bool dll) {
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
