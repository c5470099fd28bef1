// Every message the translator writes to standard error, each once, as a
// printf format with its identity. Blanks before line ends, missing line
// ends and spellings are part of the texts that users' scripts see.
#pragma once

// X(identity, format)
#define TPLC_MESSAGES(X)                                                                                        \
    /* Start-up and output files. */                                                                           \
    X(open_default_input, "Error trying to open default input file %s\n")                                      \
    X(open_input, "Error trying to open input file %s\n")                                                      \
    X(open_file, "Error trying to open file %s\n")                                                             \
    X(open_topm, "Error trying to open file xxtopmn.tmp\n")                                                    \
    X(create_output, "Error trying to create output file %s")                                                  \
    X(output_directory_not_given, "Error -- -o must be followed by a directory\n")                             \
    X(output_directory_unusable, "Error -- cannot use the output directory %s: %s\n")                          \
    /* The scanner engine (status 2), and the text helpers. */                                                 \
    X(engine_failure, "%s\n")                                                                                  \
    X(unrecognised, "Error in line %lld while reading\n%s\n")                                                  \
    X(too_long, "string passed to before_part is too long\n")                                                  \
    /* End of input. */                                                                                        \
    X(eof_without_data, "Error -- Reached end-of-file without the DATA_SECTION being defined\n")               \
    X(eof_without_parameter, "Error -- Reached end-of-file without the PARAMETER_SECTION being defined\n")     \
    X(eof_without_procedure, "Error -- Reached end-of-file without the PROCEDURE_SECTION being defined\n")     \
    /* Section headers and section order. */                                                                  \
    X(one_data_section, "Error -- only one data section allowed\n")                                            \
    X(parameter_needs_data, "Error DATA_SECTION must be defined before PARAMETER SECTION\n")                   \
    X(one_parameter_section, "Error -- only one PARAMETER_SECTION allowed\n")                                  \
    X(one_initialization_section, "Error -- only one INITIALIZATION_SECTION allowed\n")                        \
    X(initialization_needs_data, "Error -- DATA_SECTION must be defined before INITIALIZATION_SECTION\n")      \
    X(initialization_after_procedure,                                                                          \
      "Error -- INITIALIZATION_SECTION must be defined before PROCEDURE_SECTION\n")                            \
    X(preliminary_needs_parameter,                                                                             \
      "Error -- PARAMETER_SECTION must be defined before PRELIMINARY_CALCS_SECTION\n")                         \
    X(one_preliminary_section, "Error -- only one PRELIMINARY_CALCS_SECTION allowed\n")                        \
    X(procedure_needs_data,                                                                                    \
      "Error -- DATA_SECTION must be defined before PROCEDURE SECTION\n OR PARAMETER SECTION\n")               \
    X(procedure_needs_parameter, "Error -- PARAMETER_SECTION must be defined before PROCEDURE SECTION\n")      \
    X(procedure_needs_objective,                                                                               \
      "Error -- You must define an object of type objective_function_value in the\n"                           \
      "PARAMETER SECTIONand assign the approriate value to it in the\nPROCEDURE_SECTION")                      \
    X(one_procedure_section, "Error -- only one PROCEDURE_SECTION allowed\n")                                  \
    X(report_needs_parameter, "Error -- PARAMETER_SECTION must be defined before REPORT_SECTION \n")           \
    X(one_report_section, "Error -- only one REPORT SECTION allowed\n")                                        \
    X(final_needs_data, "Error -- DATA_SECTION must be defined before FINAL_SECTION \n")                       \
    X(one_final_section, "Error -- only one FINAL SECTION allowed\n")                                          \
    X(final_needs_parameter, "Error -- PARAMETER_SECTION must be defined before FINAL_SECTION \n")             \
    X(runtime_needs_parameter, "Error -- PARAMETER_SECTION must be defined before RUNTIME_SECTION \n")         \
    X(one_runtime_section, "Error -- only one RUNTIME_SECTION allowed\n")                                      \
    X(one_between_phases_section, "Error -- only one BETWEEN_PHASES_SECTION allowed\n")                        \
    X(between_phases_needs_data, "Error -- DATA_SECTION must be defined before BETWEEN_PHASES_SECTION\n")      \
    X(between_phases_needs_parameter,                                                                          \
      "Error -- PARAMETER_SECTION must be defined before BETWEEN_PHASES_SECTION\n")                            \
    X(one_slave_section, "Error -- only one pvm slave section allowed\n")                                      \
    X(slave_needs_data, "Error -- DATA_SECTION must be defined before SLAVE_SECTION\n")                        \
    X(slave_needs_parameter, "Error -- PARAMETER_SECTION must be defined before SLAVE_SECTION\n")              \
    X(one_globals_section, "Error -- there is more than 1 GLOBALS_SECTION\n")                                  \
    X(one_top_of_main_section, "Error -- there is more than 1 TOP_OF_MAIN_SECTION\n")                          \
    /* Procedure functions. */                                                                                 \
    X(function_outside_procedure, "Error -- FUNCTION must be used within the PROCEDURE SECTION\n")             \
    X(typed_declaration_outside_procedure,                                                                     \
      "Error -- FUNCTION_DECLARATION  must be used within the PROCEDURE SECTION\n")                            \
    X(void_declaration_outside_procedure,                                                                      \
      "Error -- FUNCTION_DECLARATION must be used within the PROCEDURE SECTION\n")                             \
    X(function_needs_type_and_name, "Error -- FUNCTION needs a return type and a name in line %lld\n")         \
    X(declaration_needs_type_and_name,                                                                         \
      "Error -- FUNCTION_DECLARATION needs a return type and a name in line %lld\n")                           \
    X(function_needs_name, "Error -- FUNCTION needs a name in line %lld\n")                                    \
    /* Embedded code. */                                                                                       \
    X(pad_member_needs_name, "Error -- !!CLASS needs a type and a name in line %lld\n")                        \
    X(copied_member_needs_name, "Error -- @@ needs a type and a name in line %lld\n")                          \
    /* Declarations. */                                                                                        \
    X(second_objective, "Error in line %lld \nonly one instance of objective_function_value may be declared\n") \
    X(unallocated, "warning -- creating unallocated %s at line %lld\n")

namespace msg {

// A message's identity; its format is format_of(id).
enum class Message {
#define TPLC_MESSAGE_ID(id, format) id,
    TPLC_MESSAGES(TPLC_MESSAGE_ID)
#undef TPLC_MESSAGE_ID
};

#define TPLC_MESSAGE_NAME(id, format) inline constexpr Message id = Message::id;
TPLC_MESSAGES(TPLC_MESSAGE_NAME)
#undef TPLC_MESSAGE_NAME

// The printf format of the message.
constexpr const char* format_of(Message message) {
    constexpr const char* formats[] = {
#define TPLC_MESSAGE_FORMAT(id, format) format,
        TPLC_MESSAGES(TPLC_MESSAGE_FORMAT)
#undef TPLC_MESSAGE_FORMAT
    };
    return formats[static_cast<int>(message)];
}

}  // namespace msg
