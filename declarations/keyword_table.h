// The declaration keywords of DATA_SECTION and PARAMETER_SECTION, one row
// each: the keyword, the class text it writes to the header, the argument
// start condition that reads its arguments, and its setting. Each keyword
// rule of the rule file names its row (DATA(init_vector)), so that flex's
// match is the lookup.
#pragma once

#include <string_view>

// X(keyword, class text, argument state, effect)
//
// DATA_SECTION. A splus_ keyword is a synonym of the dll_ keywords of its
// row and does not set the S-Plus flag; every SP keyword takes the scalar
// form here.
#define TPLC_DATA_KEYWORDS(X)                                                        \
    X(init_number,        "  data_number ",        IN_NUMBER_DEF,        none)       \
    X(init_adstring,      "  init_adstring ",      IN_NUMBER_DEF,        none)       \
    X(init_line_adstring, "  init_line_adstring ", IN_NUMBER_DEF,        none)       \
    X(init_int,           "  data_int ",           IN_NUMBER_DEF,        none)       \
    X(splus_number,       "  dll_data_number ",    IN_SP_NUMBER_DEF,     dll_double) \
    X(dll_init_number,    "  dll_data_number ",    IN_SP_NUMBER_DEF,     dll_double) \
    X(dll_number,         "  dll_data_number ",    IN_SP_NUMBER_DEF,     dll_double) \
    X(splus_int,          "  dll_data_int ",       IN_SP_NUMBER_DEF,     none)       \
    X(dll_init_int,       "  dll_data_int ",       IN_SP_NUMBER_DEF,     none)       \
    X(dll_int,            "  dll_data_int ",       IN_SP_NUMBER_DEF,     none)       \
    X(splus_adstring,     "  dll_named_adstring ", IN_SP_NUMBER_DEF,     dll_char)   \
    X(dll_adstring,       "  dll_named_adstring ", IN_SP_NUMBER_DEF,     dll_char)   \
    X(splus_vector,       "  dll_data_vector ",    IN_SP_VECTOR_DEF,     dll_double) \
    X(dll_init_vector,    "  dll_data_vector ",    IN_SP_VECTOR_DEF,     dll_double) \
    X(dll_vector,         "  dll_data_vector ",    IN_SP_VECTOR_DEF,     dll_double) \
    X(init_vector,        "  data_vector ",        IN_VECTOR_DEF,        none)       \
    X(init_ivector,       "  data_ivector ",       IN_VECTOR_DEF,        none)       \
    X(splus_matrix,       "  dll_data_matrix ",    IN_SP_MATRIX_DEF,     dll_double) \
    X(dll_init_matrix,    "  dll_data_matrix ",    IN_SP_MATRIX_DEF,     dll_double) \
    X(dll_matrix,         "  dll_data_matrix ",    IN_SP_MATRIX_DEF,     dll_double) \
    X(splus_imatrix,      "  dll_data_imatrix ",   IN_SP_MATRIX_DEF,     none)       \
    X(dll_init_imatrix,   "  dll_data_imatrix ",   IN_SP_MATRIX_DEF,     none)       \
    X(dll_imatrix,        "  dll_data_imatrix ",   IN_SP_MATRIX_DEF,     none)       \
    X(init_imatrix,       "  data_imatrix ",       IN_MATRIX_DEF,        none)       \
    X(splus_3darray,      "  dll_data_3array ",    IN_SP_3DARRAY_DEF,    dll_double) \
    X(dll_init_3darray,   "  dll_data_3array ",    IN_SP_3DARRAY_DEF,    dll_double) \
    X(dll_3darray,        "  dll_data_3array ",    IN_SP_3DARRAY_DEF,    dll_double) \
    X(init_matrix,        "  data_matrix ",        IN_MATRIX_DEF,        none)       \
    X(init_3darray,       "  data_3array ",        IN_3DARRAY_DEF,       none)       \
    X(init_4darray,       "  data_4array ",        IN_4DARRAY_DEF,       none)       \
    X(init_5darray,       "  data_5array ",        IN_5DARRAY_DEF,       none)       \
    X(init_6darray,       "  data_6array ",        IN_6DARRAY_DEF,       none)       \
    X(init_7darray,       "  data_7array ",        IN_7DARRAY_DEF,       none)       \
    X(number,             "  double ",             IN_PLAIN_NUMBER_DEF,  none)       \
    X(int,                "  int ",                IN_PLAIN_NUMBER_DEF,  none)       \
    X(vector,             "  dvector ",            IN_PLAIN_VECTOR_DEF,  none)       \
    X(ivector,            "  ivector ",            IN_PLAIN_VECTOR_DEF,  none)       \
    X(matrix,             "  dmatrix ",            IN_PLAIN_MATRIX_DEF,  none)       \
    X(imatrix,            "  imatrix ",            IN_PLAIN_MATRIX_DEF,  none)       \
    X(3darray,            "  d3_array ",           IN_PLAIN_3DARRAY_DEF, none)       \
    X(4darray,            "  d4_array ",           IN_PLAIN_4DARRAY_DEF, none)       \
    X(5darray,            "  d5_array ",           IN_PLAIN_5DARRAY_DEF, none)       \
    X(6darray,            "  d6_array ",           IN_PLAIN_6DARRAY_DEF, none)       \
    X(7darray,            "  d7_array ",           IN_PLAIN_7DARRAY_DEF, none)       \
    X(SPinit_number,      "  SPdata_number ",      IN_NUMBER_DEF,        splus)      \
    X(SPinit_int,         "  SPdata_int ",         IN_NUMBER_DEF,        splus)      \
    X(SPinit_vector,      "  SPdata_vector ",      IN_NUMBER_DEF,        splus)      \
    X(SPinit_ivector,     "  SPdata_ivector ",     IN_NUMBER_DEF,        splus)      \
    X(SPinit_matrix,      "  SPdata_matrix ",      IN_NUMBER_DEF,        splus)      \
    X(SPinit_imatrix,     "  SPdata_imatrix ",     IN_NUMBER_DEF,        splus)      \
    X(SPinit_3darray,     "  SPdata_3array ",      IN_NUMBER_DEF,        splus)      \
    X(SPinit_4darray,     "  SPdata_4array ",      IN_NUMBER_DEF,        splus)      \
    X(SPnumber,           "  SPnamed_number ",     IN_NUMBER_DEF,        splus)      \
    X(SPint,              "  SPnamed_int ",        IN_NUMBER_DEF,        splus)      \
    X(SPvector,           "  SPnamed_dvector ",    IN_NUMBER_DEF,        splus)      \
    X(SPivector,          "  SPnamed_ivector ",    IN_NUMBER_DEF,        splus)      \
    X(SPmatrix,           "  SPnamed_dmatrix ",    IN_NUMBER_DEF,        splus)

// PARAMETER_SECTION. The argument state follows the shape of the object
// that the class holds: the vector-of forms take one dimension more.
#define TPLC_PARAMETER_KEYWORDS(X)                                                                                    \
    X(number,                       "  param_number ",                     IN_NUMBER_DEF,            mark)            \
    X(objective_function_value,     "  objective_function_value ",         IN_NUMBER_DEF,            single_instance) \
    X(sdreport_number,              "  param_stddev_number ",              IN_NUMBER_DEF,            none)            \
    X(likeprof_number,              "  param_likeprof_number ",            IN_NUMBER_DEF,            none)            \
    X(init_int,                     "  param_init_int ",                   IN_NUMBER_DEF,            none)            \
    X(equality_constraint_vector,   "  equality_constraint_vector ",       IN_VECTOR_DEF,            mark)            \
    X(inequality_constraint_vector, "  inequality_constraint_vector ",     IN_VECTOR_DEF,            mark)            \
    X(vector,                       "  param_vector ",                     IN_VECTOR_DEF,            mark)            \
    X(sdreport_vector,              "  param_stddev_vector ",              IN_VECTOR_DEF,            none)            \
    X(matrix,                       "  param_matrix ",                     IN_MATRIX_DEF,            mark)            \
    X(sdreport_matrix,              "  param_stddev_matrix ",              IN_MATRIX_DEF,            none)            \
    X(3darray,                      "  param_3array ",                     IN_3DARRAY_DEF,           mark)            \
    X(4darray,                      "  param_4array ",                     IN_4DARRAY_DEF,           mark)            \
    X(5darray,                      "  param_5array ",                     IN_5DARRAY_DEF,           mark)            \
    X(6darray,                      "  param_6array ",                     IN_6DARRAY_DEF,           mark)            \
    X(7darray,                      "  param_7array ",                     IN_7DARRAY_DEF,           mark)            \
    X(SPinit_number,                "  SPparam_init_number ",              IN_NUMBER_DEF,            splus)           \
    X(SPinit_bounded_number,        "  SPparam_init_bounded_number ",      IN_BOUNDED_NUMBER_DEF,    splus)           \
    X(SPinit_vector,                "  SPparam_init_vector ",              IN_NUMBER_DEF,            splus)           \
    X(SPinit_bounded_vector,        "  SPparam_init_bounded_vector ",      IN_BOUNDED_NUMBER_DEF,    splus)           \
    X(SPinit_matrix,                "  SPparam_init_matrix ",              IN_NUMBER_DEF,            splus)           \
    X(SPinit_bounded_matrix,        "  SPparam_init_bounded_matrix ",      IN_BOUNDED_NUMBER_DEF,    splus)           \
    X(SPinit_3darray,               "  SPparam_init_3array ",              IN_NUMBER_DEF,            splus)           \
    X(SPinit_bounded_3darray,       "  SPparam_init_bounded_d3array ",     IN_BOUNDED_NUMBER_DEF,    splus)           \
    X(splus_init_number,            "  dll_param_init_number ",            IN_SP_NUMBER_DEF,         dll_double)      \
    X(dll_init_number,              "  dll_param_init_number ",            IN_SP_NUMBER_DEF,         dll_double)      \
    X(splus_init_bounded_number,    "  dll_param_init_bounded_number ",    IN_SP_BOUNDED_NUMBER_DEF, dll_double)      \
    X(dll_init_bounded_number,      "  dll_param_init_bounded_number ",    IN_SP_BOUNDED_NUMBER_DEF, dll_double)      \
    X(splus_number,                 "  dll_param_number ",                 IN_SP_NUMBER_DEF,         dll_double)      \
    X(dll_number,                   "  dll_param_number ",                 IN_SP_NUMBER_DEF,         dll_double)      \
    X(init_number,                  "  param_init_number ",                IN_NUMBER_DEF,            none)            \
    X(init_number_vector,           "  param_init_number_vector ",         IN_VECTOR_DEF,            none)            \
    X(init_bounded_number,          "  param_init_bounded_number ",        IN_BOUNDED_NUMBER_DEF,    none)            \
    X(init_bounded_number_vector,   "  param_init_bounded_number_vector ", IN_BOUNDED_VECTOR_DEF,    none)            \
    X(splus_init_vector,            "  dll_param_init_vector ",            IN_SP_VECTOR_DEF,         dll_double)      \
    X(dll_init_vector,              "  dll_param_init_vector ",            IN_SP_VECTOR_DEF,         dll_double)      \
    X(splus_vector,                 "  dll_param_vector ",                 IN_SP_VECTOR_DEF,         dll_double)      \
    X(dll_vector,                   "  dll_param_vector ",                 IN_SP_VECTOR_DEF,         dll_double)      \
    X(init_vector,                  "  param_init_vector ",                IN_VECTOR_DEF,            none)            \
    X(init_vector_vector,           "  param_init_vector_vector ",         IN_MATRIX_DEF,            none)            \
    X(init_bounded_dev_vector,      "  param_init_bounded_dev_vector ",    IN_BOUNDED_VECTOR_DEF,    none)            \
    X(init_bounded_vector,          "  param_init_bounded_vector ",        IN_BOUNDED_VECTOR_DEF,    none)            \
    X(init_bounded_vector_vector,   "  param_init_bounded_vector_vector ", IN_BOUNDED_MATRIX_DEF,    none)            \
    X(splus_init_bounded_vector,    "  dll_param_init_bounded_vector ",    IN_SP_BOUNDED_VECTOR_DEF, dll_double)      \
    X(dll_init_bounded_vector,      "  dll_param_init_bounded_vector ",    IN_SP_BOUNDED_VECTOR_DEF, dll_double)      \
    X(splus_matrix,                 "  dll_param_matrix ",                 IN_SP_MATRIX_DEF,         dll_double)      \
    X(dll_matrix,                   "  dll_param_matrix ",                 IN_SP_MATRIX_DEF,         dll_double)      \
    X(splus_init_matrix,            "  dll_param_init_matrix ",            IN_SP_MATRIX_DEF,         dll_double)      \
    X(dll_init_matrix,              "  dll_param_init_matrix ",            IN_SP_MATRIX_DEF,         dll_double)      \
    X(init_matrix,                  "  param_init_matrix ",                IN_MATRIX_DEF,            none)            \
    X(init_matrix_vector,           "  param_init_matrix_vector ",         IN_3DARRAY_DEF,           none)            \
    X(init_bounded_matrix,          "  param_init_bounded_matrix ",        IN_BOUNDED_MATRIX_DEF,    none)            \
    X(init_bounded_matrix_vector,   "  param_init_bounded_matrix_vector ", IN_BOUNDED_3DARRAY_DEF,   none)            \
    X(splus_init_3darray,           "  dll_param_init_d3array ",           IN_SP_3DARRAY_DEF,        dll_double)      \
    X(dll_init_3darray,             "  dll_param_init_d3array ",           IN_SP_3DARRAY_DEF,        dll_double)      \
    X(splus_3darray,                "  dll_param_d3array ",                IN_SP_3DARRAY_DEF,        dll_double)      \
    X(dll_3darray,                  "  dll_param_d3array ",                IN_SP_3DARRAY_DEF,        dll_double)      \
    X(init_3darray,                 "  param_init_d3array ",               IN_3DARRAY_DEF,           none)            \
    X(init_4darray,                 "  param_init_4array ",                IN_4DARRAY_DEF,           none)            \
    X(init_5darray,                 "  param_init_5array ",                IN_5DARRAY_DEF,           none)            \
    X(init_bounded_3darray,         "  param_init_bounded_d3array ",       IN_BOUNDED_3DARRAY_DEF,   none)            \
    X(SPnumber,                     "  SPnamed_dvariable ",                IN_NUMBER_DEF,            splus)           \
    X(SPvector,                     "  SPnamed_dvar_vector ",              IN_VECTOR_DEF,            splus)           \
    X(SPmatrix,                     "  SPnamed_dvar_matrix ",              IN_MATRIX_DEF,            splus)

namespace declarations {

enum class Effect {
    none,
    dll_double,       // DLL argument type "double *"
    dll_char,         // DLL argument type "char **"
    splus,            // sets the S-Plus flag
    mark,             // sets the initialization mark
    single_instance,  // objective_function_value: counted, only one allowed
};

struct Keyword {
    std::string_view keyword;
    std::string_view class_text;
    int argument_state;
    Effect effect;
};

// The rows' names: k_ and the keyword (k_init_vector, k_3darray).
#define TPLC_KEYWORD_ID(keyword, class_text, argument_state, effect) k_##keyword,
enum class DataKeyword { TPLC_DATA_KEYWORDS(TPLC_KEYWORD_ID) };
enum class ParameterKeyword { TPLC_PARAMETER_KEYWORDS(TPLC_KEYWORD_ID) };
#undef TPLC_KEYWORD_ID

// Runs the keyword's action (its setting, then its class text to the
// header) and returns the argument start condition to enter.
int declare(DataKeyword row);
int declare(ParameterKeyword row);

// The rows of each section in table order.
struct KeywordRows {
    const Keyword* begin;
    const Keyword* end;
};
KeywordRows data_keywords();
KeywordRows parameter_keywords();

}  // namespace declarations
