// Every message the translator writes to standard error, as printf formats.
// Blanks before line ends, missing line ends and spellings are part of the
// texts that users' scripts see.
#pragma once

namespace msg {

// Start-up and output files.
inline constexpr const char* open_default_input = "Error trying to open default input file %s\n";
// Takes one C string for %s, so a std::string has to be passed through c_str(). Being inline
// constexpr, the constant is one object shared by every source that includes the header.
inline constexpr const char* open_input = "Error trying to open input file %s\n";
inline constexpr const char* open_file = "Error trying to open file %s\n";
// Has no conversion and so takes no argument: the file name is fixed in the text, unlike the two
// messages above.
inline constexpr const char* open_topm = "Error trying to open file xxtopmn.tmp\n";
// Ends without a newline, so whatever is written to the same stream next continues on this line.
inline constexpr const char* create_output = "Error trying to create output file %s";

// Scanner and text helpers.
inline constexpr const char* unrecognised = "%s %lld %s";  // "Error in line", line, "while reading\n"
inline constexpr const char* unrecognised_text = "%s\n";
// A bare %s adds nothing to its argument, so the newline has to come from the text passed in, as
// too_long_text has it.
inline constexpr const char* too_long = "%s";
inline constexpr const char* too_long_text = "string passed to before_part is too long\n";

// End of input.
inline constexpr const char* eof_without_data =
    "Error -- Reached end-of-file without the DATA_SECTION being defined\n";
inline constexpr const char* eof_without_parameter =
    "Error -- Reached end-of-file without the PARAMETER_SECTION being defined\n";
inline constexpr const char* eof_without_procedure =
    "Error -- Reached end-of-file without the PROCEDURE_SECTION being defined\n";

// Section headers and section order.
inline constexpr const char* one_data_section = "Error -- only one data section allowed\n";
// Has no dashes after "Error", so a search for "Error --" finds neither this message nor the
// start-up ones.
inline constexpr const char* parameter_needs_data =
    "Error DATA_SECTION must be defined before PARAMETER SECTION\n";
inline constexpr const char* one_parameter_section = "Error -- only one PARAMETER_SECTION allowed\n";
inline constexpr const char* one_initialization_section =
    "Error -- only one INITIALIZATION_SECTION allowed\n";
inline constexpr const char* initialization_needs_data =
    "Error -- DATA_SECTION must be defined before INITIALIZATION_SECTION\n";
// Together with the message above, this bounds the place of the section from both sides: after
// DATA_SECTION and before PROCEDURE_SECTION.
inline constexpr const char* initialization_after_procedure =
    "Error -- INITIALIZATION_SECTION must be defined before PROCEDURE_SECTION\n";
inline constexpr const char* preliminary_needs_parameter =
    "Error -- PARAMETER_SECTION must be defined before PRELIMINARY_CALCS_SECTION\n";
inline constexpr const char* one_preliminary_section =
    "Error -- only one PRELIMINARY_CALCS_SECTION allowed\n";
// One message that prints two lines; the second starts with a blank, which belongs to the text.
inline constexpr const char* procedure_needs_data =
    "Error -- DATA_SECTION must be defined before PROCEDURE SECTION\n OR PARAMETER SECTION\n";
inline constexpr const char* procedure_needs_parameter =
    "Error -- PARAMETER_SECTION must be defined before PROCEDURE SECTION\n";
// Adjacent literals are joined with nothing between them, so any blank or newline has to stand
// inside the quotes. The result prints as three lines, the last without a newline.
inline constexpr const char* procedure_needs_objective =
    "Error -- You must define an object of type objective_function_value in the\n"
    "PARAMETER SECTIONand assign the approriate value to it in the\nPROCEDURE_SECTION";
inline constexpr const char* one_procedure_section = "Error -- only one PROCEDURE_SECTION allowed\n";
inline constexpr const char* report_needs_parameter =
    "Error -- PARAMETER_SECTION must be defined before REPORT_SECTION \n";
inline constexpr const char* one_report_section = "Error -- only one REPORT SECTION allowed\n";
inline constexpr const char* final_needs_data = "Error -- DATA_SECTION must be defined before FINAL_SECTION \n";
inline constexpr const char* one_final_section = "Error -- only one FINAL SECTION allowed\n";
inline constexpr const char* final_needs_parameter =
    "Error -- PARAMETER_SECTION must be defined before FINAL_SECTION \n";
inline constexpr const char* runtime_needs_parameter =
    "Error -- PARAMETER_SECTION must be defined before RUNTIME_SECTION \n";
inline constexpr const char* one_runtime_section = "Error -- only one RUNTIME_SECTION allowed\n";
inline constexpr const char* one_between_phases_section =
    "Error -- only one BETWEEN_PHASES_SECTION allowed\n";
inline constexpr const char* between_phases_needs_data =
    "Error -- DATA_SECTION must be defined before BETWEEN_PHASES_SECTION\n";
inline constexpr const char* between_phases_needs_parameter =
    "Error -- PARAMETER_SECTION must be defined before BETWEEN_PHASES_SECTION\n";
inline constexpr const char* one_slave_section = "Error -- only one pvm slave section allowed\n";
inline constexpr const char* slave_needs_data =
    "Error -- DATA_SECTION must be defined before SLAVE_SECTION\n";
inline constexpr const char* slave_needs_parameter =
    "Error -- PARAMETER_SECTION must be defined before SLAVE_SECTION\n";
inline constexpr const char* one_globals_section = "Error -- there is more than 1 GLOBALS_SECTION\n";
inline constexpr const char* one_top_of_main_section =
    "Error -- there is more than 1 TOP_OF_MAIN_SECTION\n";

// Procedure functions.
inline constexpr const char* function_outside_procedure =
    "Error -- FUNCTION must be used within the PROCEDURE SECTION\n";
// Differs from the next message only in having two blanks after FUNCTION_DECLARATION instead of
// one, so merging the two constants would change what is printed.
inline constexpr const char* typed_declaration_outside_procedure =
    "Error -- FUNCTION_DECLARATION  must be used within the PROCEDURE SECTION\n";
inline constexpr const char* void_declaration_outside_procedure =
    "Error -- FUNCTION_DECLARATION must be used within the PROCEDURE SECTION\n";
// The line number must be passed as a long long to match %lld; a plain int in a printf call is
// undefined behaviour.
inline constexpr const char* function_needs_type_and_name =
    "Error -- FUNCTION needs a return type and a name in line %lld\n";
inline constexpr const char* declaration_needs_type_and_name =
    "Error -- FUNCTION_DECLARATION needs a return type and a name in line %lld\n";
inline constexpr const char* function_needs_name = "Error -- FUNCTION needs a name in line %lld\n";

// Embedded code.
inline constexpr const char* pad_member_needs_name = "Error -- !!CLASS needs a type and a name in line %lld\n";
inline constexpr const char* copied_member_needs_name = "Error -- @@ needs a type and a name in line %lld\n";

// Declarations.
inline constexpr const char* second_objective = "%s %lld %s";  // "Error in line", line, "\n"
inline constexpr const char* second_objective_text =
    "only one instance of objective_function_value may be declared\n";
// Takes the string first and the long long line second; swapping them would make %s read a number
// as a pointer. It begins with a lower-case "warning", unlike the error texts, so a search for
// "Error" passes it by.
inline constexpr const char* unallocated = "warning -- creating unallocated %s at line %lld\n";

}  // namespace msg
