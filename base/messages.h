// Every message the translator writes, each once: its identity, its
// severity, where it points, the plain text (the traditional one, written
// without -gnu_errors) and the -gnu_errors text. Blanks before line ends,
// missing line ends and spellings of the plain texts are part of what
// users' scripts see.
//
// Each row declares its arguments' kinds, in order: the reporting call
// must pass that many, each of its kind's type (a number for a line or a
// count, a text for the others), or it does not compile. In both texts {0},
// {1}, ... stand for the arguments, and none stands beyond them (a check
// below holds this for every row); in the -gnu_errors text {tpl} stands for
// the template's name and {name} for the name that the current token
// declares. The records keep the arguments with their kinds, so that an
// editor or a fix reads a suggestion without taking a text apart.
//
// The explanations at the end are -gnu_errors texts only: they say more
// about text that no rule takes, whose plain text is that of unrecognised.
// The advice after them has no plain text either: it is reported only
// under -gnu_errors or when the caller keeps records.
#pragma once

#include <cstddef>
#include <string_view>

// X(identity, severity, where, (argument kinds), plain text, -gnu_errors text)
#define TPLC_MESSAGES(X)                                                                                         \
    /* Start-up and output files. */ \
    X(open_default_input, error, file, (path), \
      "Error trying to open default input file {0}\n", \
      "cannot open the template '{0}': with no base name, tplc reads kestrin.tpl; give the base name, "            \
      "as in 'tplc model' for model.tpl") \
    X(open_input, error, file, (path), \
      "Error trying to open input file {0}\n", \
      "cannot open the template '{0}': check the base name and run tplc in the directory that holds the template") \
    X(open_file, error, file, (path), \
      "Error trying to open file {0}\n", \
      "cannot create '{0}': check that the working directory is writable and '{0}' is no directory") \
    X(open_topm, error, file, (), \
      "Error trying to open file xxtopmn.tmp\n", \
      "cannot create 'xxtopm.tmp': check that the working directory is writable and "               \
                       "'xxtopm.tmp' is no directory") \
    X(create_output, error, file, (path), \
      "Error trying to create output file {0}", \
      "cannot write the output file '{0}': check the free space and that '{0}' is no directory; "                  \
      "the temporary files are kept") \
    X(output_directory_not_given, error, file, (), \
      "Error -- -o must be followed by a directory\n", \
      "-o needs a directory after it, as in 'tplc -o build model'") \
    X(output_directory_unusable, error, file, (path, reason), \
      "Error -- cannot use the output directory {0}: {1}\n", \
      "cannot use the output directory '{0}': {1}; make it first (mkdir -p '{0}') or check its permissions") \
    X(no_lock, error, file, (path, reason), \
      "Error -- cannot lock {0} against other runs in its directory: {1}\n", \
      "cannot lock '{0}' against other runs of tplc in its directory: {1}; translate on a file system that "       \
      "supports file locks") \
    X(output_not_restored, error, file, (path, path, path), \
      "Error -- {1} could not be replaced, and the old {0} could not be put back: it is kept as {2}\n", \
      "'{1}' could not be replaced, and the old '{0}' could not be put back: it is kept as '{2}'; rename it to "    \
      "'{0}' to have the old pair again") \
    X(output_not_removed, error, file, (path, path), \
      "Error -- {1} could not be replaced, and the new {0} could not be removed\n", \
      "'{1}' could not be replaced, and the new '{0}' could not be removed; remove it, as it does not belong to "  \
      "'{1}'") \
    X(formatted_output, error, file, (reason), \
      "Error -- cannot write the formatted template to standard output: {0}\n", \
      "cannot write the formatted template to standard output: {0}") \
    /* The scanner engine (status 2), and the text helpers. */ \
    X(engine_failure, error, template_, (reason), \
      "{0}\n", \
      "the scanner failed: {0}") \
    X(unrecognised, error, token, (line, text), \
      "Error in line {0} while reading\n{1}\n", \
      "unexpected '{1}'") \
    X(too_long, error, token, (), \
      "string passed to before_part is too long\n", \
      "this text is longer than the 501 characters that tplc takes apart; shorten it, for example by giving "      \
      "long bounds expressions a name in the data section") \
    /* End of input. */ \
    X(eof_without_data, error, template_, (), \
      "Error -- Reached end-of-file without the DATA_SECTION being defined\n", \
      "the template has no DATA_SECTION; it needs DATA_SECTION, PARAMETER_SECTION and PROCEDURE_SECTION, "         \
      "in this order (DATA_SECTION may be empty)") \
    X(eof_without_parameter, error, template_, (), \
      "Error -- Reached end-of-file without the PARAMETER_SECTION being defined\n", \
      "the template has no PARAMETER_SECTION; add one after DATA_SECTION, declaring an objective_function_value") \
    X(eof_without_procedure, error, template_, (), \
      "Error -- Reached end-of-file without the PROCEDURE_SECTION being defined\n", \
      "the template has no PROCEDURE_SECTION; add one after PARAMETER_SECTION, assigning the objective function") \
    /* Section headers and section order. */ \
    X(one_data_section, error, token, (), \
      "Error -- only one data section allowed\n", \
      "a second DATA_SECTION; a template has one: move these declarations into the first") \
    X(parameter_needs_data, error, token, (), \
      "Error DATA_SECTION must be defined before PARAMETER SECTION\n", \
      "PARAMETER_SECTION before DATA_SECTION; DATA_SECTION comes first: add it above (it may be empty)") \
    X(one_parameter_section, error, token, (), \
      "Error -- only one PARAMETER_SECTION allowed\n", \
      "a second PARAMETER_SECTION; a template has one: move these declarations into the first") \
    X(one_initialization_section, error, token, (), \
      "Error -- only one INITIALIZATION_SECTION allowed\n", \
      "a second INITIALIZATION_SECTION; a template has one: move these values into the first") \
    X(initialization_needs_data, error, token, (), \
      "Error -- DATA_SECTION must be defined before INITIALIZATION_SECTION\n", \
      "INITIALIZATION_SECTION before DATA_SECTION; move it after the declaration sections") \
    X(initialization_after_procedure, error, token, (), \
      "Error -- INITIALIZATION_SECTION must be defined before PROCEDURE_SECTION\n", \
      "INITIALIZATION_SECTION after PROCEDURE_SECTION; move it before PROCEDURE_SECTION") \
    X(preliminary_needs_parameter, error, token, (), \
      "Error -- PARAMETER_SECTION must be defined before PRELIMINARY_CALCS_SECTION\n", \
      "PRELIMINARY_CALCS_SECTION before PARAMETER_SECTION; move it after both declaration sections") \
    X(one_preliminary_section, error, token, (), \
      "Error -- only one PRELIMINARY_CALCS_SECTION allowed\n", \
      "a second PRELIMINARY_CALCS_SECTION; a template has one: move these lines into the first") \
    X(procedure_needs_data, error, token, (), \
      "Error -- DATA_SECTION must be defined before PROCEDURE SECTION\n OR PARAMETER SECTION\n", \
      "PROCEDURE_SECTION before DATA_SECTION; DATA_SECTION and PARAMETER_SECTION come first") \
    X(procedure_needs_parameter, error, token, (), \
      "Error -- PARAMETER_SECTION must be defined before PROCEDURE SECTION\n", \
      "PROCEDURE_SECTION before PARAMETER_SECTION; add PARAMETER_SECTION above it, declaring an "                  \
      "objective_function_value") \
    X(procedure_needs_objective, error, token, (), \
      "Error -- You must define an object of type objective_function_value in the\n"                                  "PARAMETER SECTIONand assign the approriate value to it in the\nPROCEDURE_SECTION", \
      "no objective_function_value declared; declare one in PARAMETER_SECTION, as in "                            \
      "'  objective_function_value f', and assign it in PROCEDURE_SECTION") \
    X(one_procedure_section, error, token, (), \
      "Error -- only one PROCEDURE_SECTION allowed\n", \
      "a second PROCEDURE_SECTION; a template has one: move these lines into the first, or start a FUNCTION") \
    X(report_needs_parameter, error, token, (), \
      "Error -- PARAMETER_SECTION must be defined before REPORT_SECTION \n", \
      "REPORT_SECTION before the declaration sections; move it after PARAMETER_SECTION") \
    X(one_report_section, error, token, (), \
      "Error -- only one REPORT SECTION allowed\n", \
      "a second REPORT_SECTION; a template has one: move these lines into the first") \
    X(final_needs_data, error, token, (), \
      "Error -- DATA_SECTION must be defined before FINAL_SECTION \n", \
      "FINAL_SECTION before DATA_SECTION; move it after the declaration sections") \
    X(one_final_section, error, token, (), \
      "Error -- only one FINAL SECTION allowed\n", \
      "a second FINAL_SECTION; a template has one: move these lines into the first") \
    X(final_needs_parameter, error, token, (), \
      "Error -- PARAMETER_SECTION must be defined before FINAL_SECTION \n", \
      "FINAL_SECTION before PARAMETER_SECTION; move it after the declaration sections") \
    X(runtime_needs_parameter, error, token, (), \
      "Error -- PARAMETER_SECTION must be defined before RUNTIME_SECTION \n", \
      "RUNTIME_SECTION before the declaration sections; move it after PARAMETER_SECTION") \
    X(one_runtime_section, error, token, (), \
      "Error -- only one RUNTIME_SECTION allowed\n", \
      "a second RUNTIME_SECTION; a template has one: move these settings into the first") \
    X(one_between_phases_section, error, token, (), \
      "Error -- only one BETWEEN_PHASES_SECTION allowed\n", \
      "a second BETWEEN_PHASES_SECTION; a template has one: move these lines into the first") \
    X(between_phases_needs_data, error, token, (), \
      "Error -- DATA_SECTION must be defined before BETWEEN_PHASES_SECTION\n", \
      "BETWEEN_PHASES_SECTION before DATA_SECTION; move it after the declaration sections") \
    X(between_phases_needs_parameter, error, token, (), \
      "Error -- PARAMETER_SECTION must be defined before BETWEEN_PHASES_SECTION\n", \
      "BETWEEN_PHASES_SECTION before PARAMETER_SECTION; move it after the declaration sections") \
    X(one_slave_section, error, token, (), \
      "Error -- only one pvm slave section allowed\n", \
      "a second SLAVE_SECTION; a template has one: move these lines into the first") \
    X(slave_needs_data, error, token, (), \
      "Error -- DATA_SECTION must be defined before SLAVE_SECTION\n", \
      "SLAVE_SECTION before DATA_SECTION; move it after the declaration sections") \
    X(slave_needs_parameter, error, token, (), \
      "Error -- PARAMETER_SECTION must be defined before SLAVE_SECTION\n", \
      "SLAVE_SECTION before PARAMETER_SECTION; move it after the declaration sections") \
    X(one_globals_section, error, token, (), \
      "Error -- there is more than 1 GLOBALS_SECTION\n", \
      "a second GLOBALS_SECTION; a template has one: move these lines into the first") \
    X(one_top_of_main_section, error, token, (), \
      "Error -- there is more than 1 TOP_OF_MAIN_SECTION\n", \
      "a second TOP_OF_MAIN_SECTION; a template has one: move these lines into the first") \
    /* Procedure functions. */ \
    X(function_outside_procedure, error, token, (), \
      "Error -- FUNCTION must be used within the PROCEDURE SECTION\n", \
      "FUNCTION before PROCEDURE_SECTION; functions are defined after the PROCEDURE_SECTION header") \
    X(typed_declaration_outside_procedure, error, token, (), \
      "Error -- FUNCTION_DECLARATION  must be used within the PROCEDURE SECTION\n", \
      "FUNCTION_DECLARATION before PROCEDURE_SECTION; declare functions after the PROCEDURE_SECTION header") \
    X(void_declaration_outside_procedure, error, token, (), \
      "Error -- FUNCTION_DECLARATION must be used within the PROCEDURE SECTION\n", \
      "FUNCTION_DECLARATION before PROCEDURE_SECTION; declare functions after the PROCEDURE_SECTION header") \
    X(function_needs_type_and_name, error, token, (line), \
      "Error -- FUNCTION needs a return type and a name in line {0}\n", \
      "this FUNCTION needs a return type and a name, each after a blank, as in "                                  \
      "'FUNCTION dvariable g(const dvariable& x)'") \
    X(declaration_needs_type_and_name, error, token, (line), \
      "Error -- FUNCTION_DECLARATION needs a return type and a name in line {0}\n", \
      "this FUNCTION_DECLARATION needs a return type and a name, each after a blank, as in "                      \
      "'FUNCTION_DECLARATION dvariable g(const dvariable& x)'") \
    X(function_needs_name, error, token, (line), \
      "Error -- FUNCTION needs a name in line {0}\n", \
      "this FUNCTION needs a blank before its name, as in 'FUNCTION compute'") \
    X(function_head_unclosed, error, token, (line), \
      "Error -- the argument list of the FUNCTION in line {0} is not closed\n", \
      "the argument list of this FUNCTION line is not closed: no ')' on the indented lines after it closes " \
      "its '('; close it") \
    /* Embedded code. */ \
    X(pad_member_needs_name, error, token, (line), \
      "Error -- !!CLASS needs a type and a name in line {0}\n", \
      "!!CLASS needs a type and a name, as in '!!CLASS dvector x(1,n)'") \
    X(copied_member_needs_name, error, token, (line), \
      "Error -- @@ needs a type and a name in line {0}\n", \
      "@@ needs a type and a name, as in '@@ dvector x(1,n)'") \
    /* Declarations. */ \
    X(second_objective, error, token, (line), \
      "Error in line {0} \nonly one instance of objective_function_value may be declared\n", \
      "a second objective_function_value; only one may be declared: declare the others as 'number'") \
    X(unallocated, warning, token, (type, line), \
      "warning -- creating unallocated {0} at line {1}\n", \
      "'{name}' is created as an unallocated {0}: it has fewer bounds than its keyword allocates; give all "      \
      "the bounds, or allocate it in code before use") \
    /* Out of memory, a base name that no include line can hold, and the command line under -gnu_errors. */ \
    X(out_of_memory, error, file, (), \
      "Error -- out of memory\n", \
      "out of memory; the output files are left as they were") \
    X(base_name_line_end, error, file, (path), \
      "Error -- the base name may not hold a carriage return or a newline\n", \
      "the base name '{0}' holds a carriage return or a newline, which the include line of the output cannot " \
      "hold; rename the template") \
    X(too_many_errors, note, template_, (count), \
      "Error -- too many errors; tplc stops after the first {0}\n", \
      "too many errors; tplc stops after the first {0}") \
    X(errors_generated, note, file, (text), "", "{0} generated.") \
    X(missing_line_end, error, template_, (), \
      "Error -- the last line of the template has no line end\n", \
      "the last line of the template has no line end, so it is not read as a whole line; end the template with " \
      "a newline") \
    X(unknown_option, error, file, (option, text, list), \
      "", \
      "unknown option '{0}'{1}") \
    X(options_note, note, file, (list), \
      "", \
      "the options are {0}; the last element is the base name") \
    /* -gnu_errors texts that stand in place of a row's own where more is known than its arguments: a */ \
    /* base name given with its extension, a template that is no readable file. */ \
    X(open_input_with_extension, error, file, (path, name, path), "", \
      "cannot open the template '{0}': the base name is given with its .tpl extension; run 'tplc {1}' to read {2}") \
    X(unreadable_template, error, template_, (), "", \
      "cannot read the template; check that it is a readable file, not a directory") \
    /* The editor server: a translation that ended in an exception. */ \
    X(translation_failed, error, template_, (reason), "", \
      "the template could not be translated: {0}") \
    X(note_relaxed, note, token, (text), \
      "", \
      "tplc -relaxed accepts {0}") \
    /* Explanations of text that no rule takes (-gnu_errors only). */ \
    X(explain_byte, error, token, (word, phrase), "", \
      "unexpected {0} {1}; remove it") \
    X(explain_function_blank, error, token, (word, name), "", \
      "a blank stands between the function name {0} and its '('; write '{1}(' with nothing between, " \
      "as in 'FUNCTION dvariable {1}(double x)'") \
    X(explain_last_line, error, token, (word, phrase), "", \
      "the last line of the template has no line end, so {0} {1} is not read as part of a whole line; " \
      "end the template with a newline") \
    X(explain_no_return_type, error, token, (keyword, name), "", \
      "{0} '{1}' has an argument list but no return type; write '{0} double {1}(...)' for a typed " \
      "function, or leave out the parentheses for a void one") \
    X(explain_bounds_without_name, error, token, (word, phrase), "", \
      "a bounds list {0} {1} without a declared name before it") \
    X(explain_bounds_set_apart, error, token, (word, name, replacement), "", \
      "the bounds list {0} of '{1}' is set apart by a blank; write it without blanks: '{2}'") \
    X(explain_bounds_blank, error, token, (word, name, replacement), "", \
      "the bounds list {0} of '{1}' holds a blank; write it without blanks: '{2}'") \
    X(explain_bounds_unclosed, error, token, (name), "", \
      "the bounds list of '{0}' has no closing ')' on its line") \
    X(explain_bounds_form, error, token, (word, name, phrase), "", \
      "the bounds list {0} of '{1}' is not a form{2}; check the number of bounds, and that each is a " \
      "name, a number or a sum of them without parentheses") \
    X(explain_paren_in_arguments, error, token, (phrase, keyword), "", \
      "unexpected '(' {0}; the arguments begin with the declared object's name, as in '{1} x(1,n)'") \
    X(explain_parameter_keyword, error, token, (word), "", \
      "{0} is a PARAMETER_SECTION keyword, not one of DATA_SECTION; declare it after PARAMETER_SECTION, " \
      "or use a data keyword such as 'init_number'") \
    X(explain_data_keyword, error, token, (word), "", \
      "{0} is a DATA_SECTION keyword, not one of PARAMETER_SECTION; declare it in DATA_SECTION, or use " \
      "a parameter keyword such as 'init_number'") \
    X(explain_header_suggestion, error, token, (word, phrase, suggestion), "", \
      "unknown section header {0}{1}; did you mean '{2}'?") \
    X(explain_word_suggestion, error, token, (word, phrase, suggestion), "", \
      "unknown word {0} {1}; did you mean '{2}'?") \
    X(explain_unknown_header, error, token, (word), "", \
      "unknown section header {0}; the headers are DATA_SECTION, PARAMETER_SECTION, PROCEDURE_SECTION and " \
      "the optional INITIALIZATION_SECTION, PRELIMINARY_CALCS_SECTION, REPORT_SECTION, FINAL_SECTION, " \
      "RUNTIME_SECTION, BETWEEN_PHASES_SECTION, SLAVE_SECTION, GLOBALS_SECTION and TOP_OF_MAIN_SECTION") \
    X(explain_code_unindented, error, token, (word, phrase, text), "", \
      "the code line {0} {1} does not start with a blank; code lines there start with {2}: indent the line") \
    X(explain_code_indent_short, error, token, (word, phrase, text), "", \
      "the code line {0} {1} is not indented enough; code lines there start with {2}") \
    X(explain_arguments, error, token, (word, phrase), "", \
      "unexpected {0} {1}; the arguments begin with the declared object's name, a letter or '_' first") \
    X(explain_in_data, error, token, (text, word, phrase), "", \
      "{0} {1} {2}; a declaration starts with a keyword such as 'init_int' or 'init_vector'") \
    X(explain_in_parameters, error, token, (text, word, phrase), "", \
      "{0} {1} {2}; a declaration starts with a keyword such as 'init_number' or 'init_bounded_vector'") \
    X(explain_before_sections, error, token, (word, phrase), "", \
      "unexpected {0} {1}; a template starts with DATA_SECTION, GLOBALS_SECTION or TOP_OF_MAIN_SECTION") \
    X(explain_in_initialization, error, token, (word, phrase), "", \
      "unexpected {0} {1}; each entry is a parameter's name and its value, as in 'b 0.5'") \
    X(explain_in_runtime, error, token, (word, phrase), "", \
      "unexpected {0} {1}; its settings are 'convergence_criteria' and 'maximum_function_evaluations', " \
      "each first on its line and followed by a blank") \
    X(explain_unexpected, error, token, (word, phrase), "", \
      "unexpected {0} {1}") \
    X(explain_glued_keyword, error, token, (word, phrase, keyword, name, suggestion), "", \
      "unknown word {0} {1}, read as the keyword '{2}' followed by the name '{3}'; did you mean '{4}'?") \
    X(explain_argument_count, error, token, (keyword, text, text), "", \
      "'{0}' takes {1}; {2} given") \
    X(explain_argument_no_list, error, token, (keyword, text, name), "", \
      "'{0}' takes {1}; '{2}' is given without a bounds list") \
    X(explain_argument_integer, error, token, (text, word, name), "", \
      "the {0} {1} of '{2}' must be an integer: a whole number or a name, or a sum or product of them, " \
      "without a '.'") \
    X(explain_argument_number, error, token, (text, word, name), "", \
      "the {0} {1} of '{2}' must be a number or a name, or a sum or product of them, without a '/'") \
    X(explain_function_case, error, token, (word, phrase, suggestion), "", \
      "unknown word {0} {1}; did you mean '{2}'? a function line starts with '{2}' in capitals, in the " \
      "first column") \
    X(explain_code_in_parameters, error, token, (word, header), "", \
      "the code line {0} stands among the declarations of PARAMETER_SECTION; is the {1} header missing? " \
      "write '{1}' on a line of its own above the code lines") \
    X(explain_code_in_data, error, token, (word, header), "", \
      "the code line {0} stands among the declarations of DATA_SECTION; code lines there stand between " \
      "' LOCAL_CALCS' and ' END_CALCS' lines, or under the {1} header after PARAMETER_SECTION") \
    X(explain_initial_equals, error, token, (name, text), "", \
      "unexpected '=' after '{0}' in INITIALIZATION_SECTION; an entry is the name and its value with a " \
      "blank between, as in '{0} {1}'") \
    X(explain_non_ascii, error, token, (character, text, phrase), "", \
      "unexpected character '{0}' (U+{1}) {2}; names and keywords are ASCII: letters, digits and '_'") \
    X(explain_calcs_marker_indent, error, token, (text, word, phrase, keyword), "", \
      "the calculation-block {0} {1} stands {2}; it stands after exactly one blank or tab: write ' {3}'") \
    X(explain_function_head_unclosed, error, token, (keyword), "", \
      "the argument list of this {0} line has no ')' on its line; close it on the same line") \
    X(explain_random_effect, error, token, (word, text), "", \
      "{0} {1}; tplc translates models without random effects") \
    X(explain_unknown_keyword, error, token, (word, phrase, text), "", \
      "{0} {1} is a keyword that tplc does not know{2}") \
    X(explain_runtime_tab, error, token, (word), "", \
      "a tab stands before or after the setting {0} in RUNTIME_SECTION, where a setting is read only after "    \
      "blanks and with a blank after it; replace the tab by a blank") \
    X(explain_code_in_initialization, error, token, (word, header), "", \
      "the code line {0} stands among the entries of INITIALIZATION_SECTION; is the {1} header missing? "     \
      "write '{1}' on a line of its own above the code lines") \
    X(explain_declaration_in_code, error, token, (word, phrase), "", \
      "the declaration keyword {0} stands {1}, where lines are copied as C++ code; declarations belong in "     \
      "DATA_SECTION or PARAMETER_SECTION") \
    /* Advice: warnings under -gnu_errors and in the records only, where the output is known not to */ \
    /* compile or not to mean what the template says. */ \
    X(advise_function_no_return_type, warning, token, (keyword, name, type), "", \
      "{0} '{1}' has an argument list but no return type, so '{2}' is taken as its return type and the " \
      "generated code does not compile; write '{0} void {1}(...)', or give its type, as in " \
      "'{0} dvariable {1}(...)'") \
    X(advise_indented_function, warning, token, (keyword), "", \
      "this {0} line is indented, so it is copied as a C++ code line and opens no function; start it in " \
      "the first column") \
    X(advise_indented_closer, warning, token, (keyword), "", \
      "this {0} line is indented by two or more blanks or tabs, so it is copied as a C++ code line and the " \
      "calculation block goes on; the output does not compile: write it after one blank, as in ' {0}'") \
    X(advise_cpp_keyword_name, warning, token, (name), "", \
      "'{0}' is a C++ keyword, so the member that declares it does not compile; rename it")

namespace msg {

// What a message's argument is.
enum Kind {
    path,         // a file or directory name
    reason,       // why something failed, as the system says it
    line,         // a template line number
    count,        // a number of things
    text,         // a text as it stands in the message
    type,         // a C++ type name
    option,       // a command-line element
    list,         // a list of names
    word,         // the word that a message is about, quoted as shown
    phrase,       // where a word stands, as "in DATA_SECTION"
    name,         // a name that the template declares or writes
    keyword,      // a keyword of the template
    header,       // a section header
    suggestion,   // a word that the message suggests in place of the one written
    replacement,  // the text that the message suggests in place of the one written
    character,    // one character as written
};

inline constexpr std::string_view kind_names[] = {
    "path",  "reason", "line",    "count",   "text",       "type",        "option",   "list",
    "word",  "phrase", "name",    "keyword", "header",     "suggestion",  "replacement", "character",
};

constexpr std::string_view kind_name(Kind kind) { return kind_names[kind]; }

// A line or a count is passed as a number, every other kind as a text.
constexpr bool is_number(Kind kind) { return kind == line || kind == count; }

// A message's identity.
enum class Message {
#define TPLC_MESSAGE_ID(id, severity, where, kinds, plain, gnu) id,
    TPLC_MESSAGES(TPLC_MESSAGE_ID)
#undef TPLC_MESSAGE_ID
};

// A message's identity with the kinds of its arguments in its type: the
// reporting calls take the arguments that the kinds say.
template <Kind... kinds>
struct Typed {
    Message id;
    static constexpr size_t arity = sizeof...(kinds);
    static constexpr Kind kind_list[sizeof...(kinds) + 1] = {kinds..., text};
    constexpr operator Message() const { return id; }
};

#define TPLC_KIND_LIST(...) __VA_ARGS__
#define TPLC_MESSAGE_NAME(id, severity, where, kinds, plain, gnu) \
    inline constexpr Typed<TPLC_KIND_LIST kinds> id{Message::id};
TPLC_MESSAGES(TPLC_MESSAGE_NAME)
#undef TPLC_MESSAGE_NAME

enum class Severity { error, warning, note };

// Where a message points.
enum class Where {
    token,      // the current token in the template (the template alone at end of input)
    template_,  // the template as a whole: "NAME.tpl: error:"
    file,       // a file or the command line: "tplc: error:"
};

struct MessageRow {
    Message id;
    std::string_view name;
    Severity severity;
    Where where;
    const Kind* kinds;  // the arguments' kinds, `arity` of them
    size_t arity;
    std::string_view plain;
    std::string_view gnu;
};

inline constexpr MessageRow message_rows[] = {
#define TPLC_MESSAGE_ROW(id, severity, where, kinds, plain, gnu)                                               \
    {Message::id, #id, Severity::severity, Where::where, Typed<TPLC_KIND_LIST kinds>::kind_list,             \
     Typed<TPLC_KIND_LIST kinds>::arity, plain, gnu},
    TPLC_MESSAGES(TPLC_MESSAGE_ROW)
#undef TPLC_MESSAGE_ROW
};
#undef TPLC_KIND_LIST

constexpr const MessageRow& row_of(Message message) { return message_rows[static_cast<int>(message)]; }

// True when every {0}, {1}, ... of the text names one of the arguments.
constexpr bool placeholders_within(std::string_view text, size_t arity) {
    for (size_t i = 0; i + 2 < text.size(); ++i)
        if (text[i] == '{' && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}' &&
            static_cast<size_t>(text[i + 1] - '0') >= arity)
            return false;
    return true;
}

constexpr bool every_row_fills() {
    for (const MessageRow& row : message_rows)
        if (!placeholders_within(row.plain, row.arity) || !placeholders_within(row.gnu, row.arity)) return false;
    return true;
}

static_assert(every_row_fills(), "a message text names an argument beyond the kinds its row declares");

}  // namespace msg
