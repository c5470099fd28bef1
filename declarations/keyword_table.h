// The declaration keywords of DATA_SECTION and PARAMETER_SECTION, one row
// each: the keyword, the class text it writes to the header, the argument
// state that reads its arguments (declarations/argument_states.h), and its
// setting. The rows are the only place where a keyword is written: the
// build writes the keyword rules of the rule file from them, each rule
// naming its row (DATA(init_vector)), so that flex's match is the lookup.
#pragma once

#include "base/translation.h"
#include "declarations/argument_states.h"

#include <string_view>

// X(keyword, class text, argument state, effect)
//
// DATA_SECTION. A splus_ keyword is a synonym of the dll_ keywords of its
// row and does not set the S-Plus flag; every SP keyword takes the scalar
// form here.
#define TPLC_DATA_KEYWORDS(X)                                                        \
    X(init_number,        "  data_number ",        number,               none)       \
    X(init_adstring,      "  init_adstring ",      number,               none)       \
    X(init_line_adstring, "  init_line_adstring ", number,               none)       \
    X(init_int,           "  data_int ",           number,               none)       \
    X(splus_number,       "  dll_data_number ",    sp_number,            dll_double) \
    X(dll_init_number,    "  dll_data_number ",    sp_number,            dll_double) \
    X(dll_number,         "  dll_data_number ",    sp_number,            dll_double) \
    X(splus_int,          "  dll_data_int ",       sp_number,            none)       \
    X(dll_init_int,       "  dll_data_int ",       sp_number,            none)       \
    X(dll_int,            "  dll_data_int ",       sp_number,            none)       \
    X(splus_adstring,     "  dll_named_adstring ", sp_number,            dll_char)   \
    X(dll_adstring,       "  dll_named_adstring ", sp_number,            dll_char)   \
    X(splus_vector,       "  dll_data_vector ",    sp_vector,            dll_double) \
    X(dll_init_vector,    "  dll_data_vector ",    sp_vector,            dll_double) \
    X(dll_vector,         "  dll_data_vector ",    sp_vector,            dll_double) \
    X(init_vector,        "  data_vector ",        vector,               none)       \
    X(init_ivector,       "  data_ivector ",       vector,               none)       \
    X(splus_matrix,       "  dll_data_matrix ",    sp_matrix,            dll_double) \
    X(dll_init_matrix,    "  dll_data_matrix ",    sp_matrix,            dll_double) \
    X(dll_matrix,         "  dll_data_matrix ",    sp_matrix,            dll_double) \
    X(splus_imatrix,      "  dll_data_imatrix ",   sp_matrix,            none)       \
    X(dll_init_imatrix,   "  dll_data_imatrix ",   sp_matrix,            none)       \
    X(dll_imatrix,        "  dll_data_imatrix ",   sp_matrix,            none)       \
    X(init_imatrix,       "  data_imatrix ",       matrix,               none)       \
    X(splus_3darray,      "  dll_data_3array ",    sp_array3,            dll_double) \
    X(dll_init_3darray,   "  dll_data_3array ",    sp_array3,            dll_double) \
    X(dll_3darray,        "  dll_data_3array ",    sp_array3,            dll_double) \
    X(init_matrix,        "  data_matrix ",        matrix,               none)       \
    X(init_3darray,       "  data_3array ",        array3,               none)       \
    X(init_4darray,       "  data_4array ",        array4,               none)       \
    X(init_5darray,       "  data_5array ",        array5,               none)       \
    X(init_6darray,       "  data_6array ",        array6,               none)       \
    X(init_7darray,       "  data_7array ",        array7,               none)       \
    X(number,             "  double ",             plain_number,         none)       \
    X(int,                "  int ",                plain_number,         none)       \
    X(vector,             "  dvector ",            plain_vector,         none)       \
    X(ivector,            "  ivector ",            plain_vector,         none)       \
    X(matrix,             "  dmatrix ",            plain_matrix,         none)       \
    X(imatrix,            "  imatrix ",            plain_matrix,         none)       \
    X(3darray,            "  d3_array ",           plain_array3,         none)       \
    X(4darray,            "  d4_array ",           plain_array4,         none)       \
    X(5darray,            "  d5_array ",           plain_array5,         none)       \
    X(6darray,            "  d6_array ",           plain_array6,         none)       \
    X(7darray,            "  d7_array ",           plain_array7,         none)       \
    X(SPinit_number,      "  SPdata_number ",      number,               splus)      \
    X(SPinit_int,         "  SPdata_int ",         number,               splus)      \
    X(SPinit_vector,      "  SPdata_vector ",      number,               splus)      \
    X(SPinit_ivector,     "  SPdata_ivector ",     number,               splus)      \
    X(SPinit_matrix,      "  SPdata_matrix ",      number,               splus)      \
    X(SPinit_imatrix,     "  SPdata_imatrix ",     number,               splus)      \
    X(SPinit_3darray,     "  SPdata_3array ",      number,               splus)      \
    X(SPinit_4darray,     "  SPdata_4array ",      number,               splus)      \
    X(SPnumber,           "  SPnamed_number ",     number,               splus)      \
    X(SPint,              "  SPnamed_int ",        number,               splus)      \
    X(SPvector,           "  SPnamed_dvector ",    number,               splus)      \
    X(SPivector,          "  SPnamed_ivector ",    number,               splus)      \
    X(SPmatrix,           "  SPnamed_dmatrix ",    number,               splus)

// PARAMETER_SECTION. The argument state follows the shape of the object
// that the class holds: the vector-of forms take one dimension more.
#define TPLC_PARAMETER_KEYWORDS(X)                                                                                    \
    X(number,                       "  param_number ",                     number,                   mark)            \
    X(objective_function_value,     "  objective_function_value ",         number,                   single_instance) \
    X(sdreport_number,              "  param_stddev_number ",              number,                   none)            \
    X(likeprof_number,              "  param_likeprof_number ",            number,                   none)            \
    X(init_int,                     "  param_init_int ",                   number,                   none)            \
    X(equality_constraint_vector,   "  equality_constraint_vector ",       vector,                   mark)            \
    X(inequality_constraint_vector, "  inequality_constraint_vector ",     vector,                   mark)            \
    X(vector,                       "  param_vector ",                     vector,                   mark)            \
    X(sdreport_vector,              "  param_stddev_vector ",              vector,                   none)            \
    X(matrix,                       "  param_matrix ",                     matrix,                   mark)            \
    X(sdreport_matrix,              "  param_stddev_matrix ",              matrix,                   none)            \
    X(3darray,                      "  param_3array ",                     array3,                   mark)            \
    X(4darray,                      "  param_4array ",                     array4,                   mark)            \
    X(5darray,                      "  param_5array ",                     array5,                   mark)            \
    X(6darray,                      "  param_6array ",                     array6,                   mark)            \
    X(7darray,                      "  param_7array ",                     array7,                   mark)            \
    X(SPinit_number,                "  SPparam_init_number ",              number,                   splus)           \
    X(SPinit_bounded_number,        "  SPparam_init_bounded_number ",      bounded_number,           splus)           \
    X(SPinit_vector,                "  SPparam_init_vector ",              number,                   splus)           \
    X(SPinit_bounded_vector,        "  SPparam_init_bounded_vector ",      bounded_number,           splus)           \
    X(SPinit_matrix,                "  SPparam_init_matrix ",              number,                   splus)           \
    X(SPinit_bounded_matrix,        "  SPparam_init_bounded_matrix ",      bounded_number,           splus)           \
    X(SPinit_3darray,               "  SPparam_init_3array ",              number,                   splus)           \
    X(SPinit_bounded_3darray,       "  SPparam_init_bounded_d3array ",     bounded_number,           splus)           \
    X(splus_init_number,            "  dll_param_init_number ",            sp_number,                dll_double)      \
    X(dll_init_number,              "  dll_param_init_number ",            sp_number,                dll_double)      \
    X(splus_init_bounded_number,    "  dll_param_init_bounded_number ",    sp_bounded_number,        dll_double)      \
    X(dll_init_bounded_number,      "  dll_param_init_bounded_number ",    sp_bounded_number,        dll_double)      \
    X(splus_number,                 "  dll_param_number ",                 sp_number,                dll_double)      \
    X(dll_number,                   "  dll_param_number ",                 sp_number,                dll_double)      \
    X(init_number,                  "  param_init_number ",                number,                   none)            \
    X(init_number_vector,           "  param_init_number_vector ",         vector,                   none)            \
    X(init_bounded_number,          "  param_init_bounded_number ",        bounded_number,           none)            \
    X(init_bounded_number_vector,   "  param_init_bounded_number_vector ", bounded_vector,           none)            \
    X(splus_init_vector,            "  dll_param_init_vector ",            sp_vector,                dll_double)      \
    X(dll_init_vector,              "  dll_param_init_vector ",            sp_vector,                dll_double)      \
    X(splus_vector,                 "  dll_param_vector ",                 sp_vector,                dll_double)      \
    X(dll_vector,                   "  dll_param_vector ",                 sp_vector,                dll_double)      \
    X(init_vector,                  "  param_init_vector ",                vector,                   none)            \
    X(init_vector_vector,           "  param_init_vector_vector ",         matrix,                   none)            \
    X(init_bounded_dev_vector,      "  param_init_bounded_dev_vector ",    bounded_vector,           none)            \
    X(init_bounded_vector,          "  param_init_bounded_vector ",        bounded_vector,           none)            \
    X(init_bounded_vector_vector,   "  param_init_bounded_vector_vector ", bounded_matrix,           none)            \
    X(splus_init_bounded_vector,    "  dll_param_init_bounded_vector ",    sp_bounded_vector,        dll_double)      \
    X(dll_init_bounded_vector,      "  dll_param_init_bounded_vector ",    sp_bounded_vector,        dll_double)      \
    X(splus_matrix,                 "  dll_param_matrix ",                 sp_matrix,                dll_double)      \
    X(dll_matrix,                   "  dll_param_matrix ",                 sp_matrix,                dll_double)      \
    X(splus_init_matrix,            "  dll_param_init_matrix ",            sp_matrix,                dll_double)      \
    X(dll_init_matrix,              "  dll_param_init_matrix ",            sp_matrix,                dll_double)      \
    X(init_matrix,                  "  param_init_matrix ",                matrix,                   none)            \
    X(init_matrix_vector,           "  param_init_matrix_vector ",         array3,                   none)            \
    X(init_bounded_matrix,          "  param_init_bounded_matrix ",        bounded_matrix,           none)            \
    X(init_bounded_matrix_vector,   "  param_init_bounded_matrix_vector ", bounded_array3,           none)            \
    X(splus_init_3darray,           "  dll_param_init_d3array ",           sp_array3,                dll_double)      \
    X(dll_init_3darray,             "  dll_param_init_d3array ",           sp_array3,                dll_double)      \
    X(splus_3darray,                "  dll_param_d3array ",                sp_array3,                dll_double)      \
    X(dll_3darray,                  "  dll_param_d3array ",                sp_array3,                dll_double)      \
    X(init_3darray,                 "  param_init_d3array ",               array3,                   none)            \
    X(init_4darray,                 "  param_init_4array ",                array4,                   none)            \
    X(init_5darray,                 "  param_init_5array ",                array5,                   none)            \
    X(init_bounded_3darray,         "  param_init_bounded_d3array ",       bounded_array3,           none)            \
    X(SPnumber,                     "  SPnamed_dvariable ",                number,                   splus)           \
    X(SPvector,                     "  SPnamed_dvar_vector ",              vector,                   splus)           \
    X(SPmatrix,                     "  SPnamed_dvar_matrix ",              matrix,                   splus)

namespace declarations {

// The one setting a row can make besides writing its class text. declare_row applies it in a
// switch before the text goes to the header, except for mark, which is set last. A row holds a
// single effect, so a keyword that sets the DLL argument type does not also set the mark: in
// PARAMETER_SECTION vector has mark, while dll_vector has only dll_double. The switch has no
// default, so a new value needs its own case there.
enum class Effect {
    none,
    // Holds for one argument: add_dll_argument reads the type and then puts "int *" back. That
    // default is why dll_int and dll_imatrix carry none and still become "int *" arguments. With
    // this effect an argument x gives the member "double *x;" and the constructor parameter
    // "double *_x".
    dll_double,       // DLL argument type "double *"
    // Carried only by the two adstring rows of DATA_SECTION, splus_adstring and dll_adstring. As
    // with dll_double, the next argument added uses the type up, so it does not carry over to a
    // later integer argument.
    dll_char,         // DLL argument type "char **"
    // Carried by the SP keywords of both sections. No effect turns the flag off again, so one such
    // declaration is enough, and the DLL argument type is left as it was.
    splus,            // sets the S-Plus flag
    // Found only in the parameter table, on the plain and constraint objects, not on the init_ or
    // sdreport_ ones. The same word can differ between sections: number has mark here but none in
    // DATA_SECTION. The switch passes over it, and the flag is set after the class text is written
    // and the outline record is stored.
    mark,             // sets the initialization mark
    // The count is tested before it is raised: the first declaration sees 0 and passes, the second
    // sees 1 and is refused with the second_objective message. objective_keyword() finds its row
    // by this effect and not by the spelling, returning the first match, so just one row of the
    // parameter table may carry it.
    single_instance,  // objective_function_value: counted, only one allowed
};

// One table row as stored at run time. The order of the fields is fixed by the braced list in
// TPLC_KEYWORD_ROW, which fills them by position from the X arguments, so a field added or moved
// here must be matched there. The type has to stay usable in constant expressions, because both
// row arrays are constexpr.
struct Keyword {
    // Made from the macro argument by stringizing, so it is the exact spelling, case included,
    // that find_keyword compares. It views a string literal, so copies of the view, as in the
    // declaration state, stay valid for the whole run. A word may stand in both tables but not
    // twice in one, since its enumerator would then be declared twice.
    std::string_view keyword;
    // Starts the member line in the header, and its final blank separates the class from the name
    // that follows. shape_of also searches it for the outline: "adstring" means text, then
    // "vector", "matrix" or "array" means an array, and anything else one number. So "  d3_array "
    // is an array and "  double " a number. A class that holds an array but has none of these
    // words in its name would be recorded as a number.
    std::string_view class_text;
    // Returned by declare as the state to enter, and also the key by which the explanations look
    // up the argument forms to show for the keyword. It need not agree with the shape of the
    // object: SPinit_vector reads its arguments in state number, yet its class text makes it an
    // array in the outline.
    ArgumentState argument_state;
    // Looked at by declare_row when the keyword is read, and by objective_keyword() to pick out
    // its row.
    Effect effect;
};

// The rows' names: k_ and the keyword (k_init_vector, k_3darray).
#define TPLC_KEYWORD_ID(keyword, class_text, argument_state, effect) k_##keyword,
// The value of each enumerator is the index of its row, because the same macro list produces this
// enum and data_rows: k_init_number is 0 and k_init_int is 3, and declare uses the value as a
// subscript unchecked. Rows can be inserted or moved in the list, since both follow, but an
// enumerator added by hand would shift the lookup. The k_ prefix makes valid names of words such
// as int and 3darray.
enum class DataKeyword { TPLC_DATA_KEYWORDS(TPLC_KEYWORD_ID) };
// A type of its own because words repeat between the sections with different rows: k_number is 0
// here and 33 in DataKeyword. The scoped enums keep the names apart, and the type of the argument
// selects the overload of declare and with it the table.
enum class ParameterKeyword { TPLC_PARAMETER_KEYWORDS(TPLC_KEYWORD_ID) };
#undef TPLC_KEYWORD_ID

// Runs the keyword's action (its setting, then its class text to the
// header) and returns the argument state to enter.
ArgumentState declare(base::Translation& t, DataKeyword row);
// Same steps as for DATA_SECTION, on the parameter rows: number writes "  param_number " and
// enters state number, where the data row writes "  double " and enters plain_number. Call it
// while the keyword is still the current token, since its place is taken from there when advising.
// The outline tells the sections apart by parameter_section_seen and not by the overload, so that
// flag must be set by then.
ArgumentState declare(base::Translation& t, ParameterKeyword row);

// The rows of each section in table order.
struct KeywordRows {
    // Points into a constexpr array with static storage, so the pair owns nothing, can be copied
    // freely and does not expire.
    const Keyword* begin;
    // One past the last row: loops stop on reaching it and must not read it. Were it equal to
    // begin, find_keyword would return null.
    const Keyword* end;
};
// Table order matters beyond the enum: closest() keeps the first of equally near candidates. For
// "init_xmatrix" both init_imatrix and init_matrix are one edit away, and init_imatrix is
// suggested because its row comes first. Moving rows can therefore change the wording of messages.
KeywordRows data_keywords();
// The explanations switch to these rows once parameter_section_seen is set, so that a word in both
// tables is described by the forms of the section that is open. They also search the table of the
// other section, to recognise a keyword that was written in the wrong one.
KeywordRows parameter_keywords();

// The row of the keyword in the section's rows, or null.
const Keyword* find_keyword(KeywordRows rows, std::string_view keyword);

// The keyword of the objective function: the declaration that may stand
// only once.
std::string_view objective_keyword();

}  // namespace declarations
