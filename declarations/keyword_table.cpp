#include "declarations/keyword_table.h"

#include "declarations/declaration_state.h"
#include "driver/messages.h"
#include "driver/output.h"
#include "driver/report.h"
#include "driver/run_state.h"
#include "scanner/scanner.h"
#include "scanner/start_conditions.h"

#include <array>
#include <vector>

namespace declarations {
namespace {

using E = Effect;

// DATA_SECTION. A splus_ keyword is a synonym of the dll_ keywords of its
// row and does not set the S-Plus flag; every SP keyword takes the scalar
// form here.
const Keyword data_keywords[] = {
    {"init_number", "  data_number ", IN_NUMBER_DEF, E::none},
    {"init_adstring", "  init_adstring ", IN_NUMBER_DEF, E::none},
    {"init_line_adstring", "  init_line_adstring ", IN_NUMBER_DEF, E::none},
    {"init_int", "  data_int ", IN_NUMBER_DEF, E::none},
    {"splus_number", "  dll_data_number ", IN_SP_NUMBER_DEF, E::dll_double},
    {"dll_init_number", "  dll_data_number ", IN_SP_NUMBER_DEF, E::dll_double},
    {"dll_number", "  dll_data_number ", IN_SP_NUMBER_DEF, E::dll_double},
    {"splus_int", "  dll_data_int ", IN_SP_NUMBER_DEF, E::none},
    {"dll_init_int", "  dll_data_int ", IN_SP_NUMBER_DEF, E::none},
    {"dll_int", "  dll_data_int ", IN_SP_NUMBER_DEF, E::none},
    {"splus_adstring", "  dll_named_adstring ", IN_SP_NUMBER_DEF, E::dll_char},
    {"dll_adstring", "  dll_named_adstring ", IN_SP_NUMBER_DEF, E::dll_char},
    {"splus_vector", "  dll_data_vector ", IN_SP_VECTOR_DEF, E::dll_double},
    {"dll_init_vector", "  dll_data_vector ", IN_SP_VECTOR_DEF, E::dll_double},
    {"dll_vector", "  dll_data_vector ", IN_SP_VECTOR_DEF, E::dll_double},
    {"init_vector", "  data_vector ", IN_VECTOR_DEF, E::none},
    {"init_ivector", "  data_ivector ", IN_VECTOR_DEF, E::none},
    {"splus_matrix", "  dll_data_matrix ", IN_SP_MATRIX_DEF, E::dll_double},
    {"dll_init_matrix", "  dll_data_matrix ", IN_SP_MATRIX_DEF, E::dll_double},
    {"dll_matrix", "  dll_data_matrix ", IN_SP_MATRIX_DEF, E::dll_double},
    {"splus_imatrix", "  dll_data_imatrix ", IN_SP_MATRIX_DEF, E::none},
    {"dll_init_imatrix", "  dll_data_imatrix ", IN_SP_MATRIX_DEF, E::none},
    {"dll_imatrix", "  dll_data_imatrix ", IN_SP_MATRIX_DEF, E::none},
    {"init_imatrix", "  data_imatrix ", IN_MATRIX_DEF, E::none},
    {"splus_3darray", "  dll_data_3array ", IN_SP_3DARRAY_DEF, E::dll_double},
    {"dll_init_3darray", "  dll_data_3array ", IN_SP_3DARRAY_DEF, E::dll_double},
    {"dll_3darray", "  dll_data_3array ", IN_SP_3DARRAY_DEF, E::dll_double},
    {"init_matrix", "  data_matrix ", IN_MATRIX_DEF, E::none},
    {"init_3darray", "  data_3array ", IN_3DARRAY_DEF, E::none},
    {"init_4darray", "  data_4array ", IN_4DARRAY_DEF, E::none},
    {"init_5darray", "  data_5array ", IN_5DARRAY_DEF, E::none},
    {"init_6darray", "  data_6array ", IN_6DARRAY_DEF, E::none},
    {"init_7darray", "  data_7array ", IN_7DARRAY_DEF, E::none},
    {"number", "  double ", IN_PLAIN_NUMBER_DEF, E::none},
    {"int", "  int ", IN_PLAIN_NUMBER_DEF, E::none},
    {"vector", "  dvector ", IN_PLAIN_VECTOR_DEF, E::none},
    {"ivector", "  ivector ", IN_PLAIN_VECTOR_DEF, E::none},
    {"matrix", "  dmatrix ", IN_PLAIN_MATRIX_DEF, E::none},
    {"imatrix", "  imatrix ", IN_PLAIN_MATRIX_DEF, E::none},
    {"3darray", "  d3_array ", IN_PLAIN_3DARRAY_DEF, E::none},
    {"4darray", "  d4_array ", IN_PLAIN_4DARRAY_DEF, E::none},
    {"5darray", "  d5_array ", IN_PLAIN_5DARRAY_DEF, E::none},
    {"6darray", "  d6_array ", IN_PLAIN_6DARRAY_DEF, E::none},
    {"7darray", "  d7_array ", IN_PLAIN_7DARRAY_DEF, E::none},
    {"SPinit_number", "  SPdata_number ", IN_NUMBER_DEF, E::splus},
    {"SPinit_int", "  SPdata_int ", IN_NUMBER_DEF, E::splus},
    {"SPinit_vector", "  SPdata_vector ", IN_NUMBER_DEF, E::splus},
    {"SPinit_ivector", "  SPdata_ivector ", IN_NUMBER_DEF, E::splus},
    {"SPinit_matrix", "  SPdata_matrix ", IN_NUMBER_DEF, E::splus},
    {"SPinit_imatrix", "  SPdata_imatrix ", IN_NUMBER_DEF, E::splus},
    {"SPinit_3darray", "  SPdata_3array ", IN_NUMBER_DEF, E::splus},
    {"SPinit_4darray", "  SPdata_4array ", IN_NUMBER_DEF, E::splus},
    {"SPnumber", "  SPnamed_number ", IN_NUMBER_DEF, E::splus},
    {"SPint", "  SPnamed_int ", IN_NUMBER_DEF, E::splus},
    {"SPvector", "  SPnamed_dvector ", IN_NUMBER_DEF, E::splus},
    {"SPivector", "  SPnamed_ivector ", IN_NUMBER_DEF, E::splus},
    {"SPmatrix", "  SPnamed_dmatrix ", IN_NUMBER_DEF, E::splus},
};

// PARAMETER_SECTION. The argument state follows the shape of the object
// that the class holds: the vector-of forms take one dimension more.
const Keyword parameter_keywords[] = {
    {"number", "  param_number ", IN_NUMBER_DEF, E::mark},
    {"objective_function_value", "  objective_function_value ", IN_NUMBER_DEF, E::single_instance},
    {"sdreport_number", "  param_stddev_number ", IN_NUMBER_DEF, E::none},
    {"likeprof_number", "  param_likeprof_number ", IN_NUMBER_DEF, E::none},
    {"init_int", "  param_init_int ", IN_NUMBER_DEF, E::none},
    {"equality_constraint_vector", "  equality_constraint_vector ", IN_VECTOR_DEF, E::mark},
    {"inequality_constraint_vector", "  inequality_constraint_vector ", IN_VECTOR_DEF, E::mark},
    {"vector", "  param_vector ", IN_VECTOR_DEF, E::mark},
    {"sdreport_vector", "  param_stddev_vector ", IN_VECTOR_DEF, E::none},
    {"matrix", "  param_matrix ", IN_MATRIX_DEF, E::mark},
    {"sdreport_matrix", "  param_stddev_matrix ", IN_MATRIX_DEF, E::none},
    {"3darray", "  param_3array ", IN_3DARRAY_DEF, E::mark},
    {"4darray", "  param_4array ", IN_4DARRAY_DEF, E::mark},
    {"5darray", "  param_5array ", IN_5DARRAY_DEF, E::mark},
    {"6darray", "  param_6array ", IN_6DARRAY_DEF, E::mark},
    {"7darray", "  param_7array ", IN_7DARRAY_DEF, E::mark},
    {"SPinit_number", "  SPparam_init_number ", IN_NUMBER_DEF, E::splus},
    {"SPinit_bounded_number", "  SPparam_init_bounded_number ", IN_BOUNDED_NUMBER_DEF, E::splus},
    {"SPinit_vector", "  SPparam_init_vector ", IN_NUMBER_DEF, E::splus},
    {"SPinit_bounded_vector", "  SPparam_init_bounded_vector ", IN_BOUNDED_NUMBER_DEF, E::splus},
    {"SPinit_matrix", "  SPparam_init_matrix ", IN_NUMBER_DEF, E::splus},
    {"SPinit_bounded_matrix", "  SPparam_init_bounded_matrix ", IN_BOUNDED_NUMBER_DEF, E::splus},
    {"SPinit_3darray", "  SPparam_init_3array ", IN_NUMBER_DEF, E::splus},
    {"SPinit_bounded_3darray", "  SPparam_init_bounded_d3array ", IN_BOUNDED_NUMBER_DEF, E::splus},
    {"splus_init_number", "  dll_param_init_number ", IN_SP_NUMBER_DEF, E::dll_double},
    {"dll_init_number", "  dll_param_init_number ", IN_SP_NUMBER_DEF, E::dll_double},
    {"splus_init_bounded_number", "  dll_param_init_bounded_number ", IN_SP_BOUNDED_NUMBER_DEF, E::dll_double},
    {"dll_init_bounded_number", "  dll_param_init_bounded_number ", IN_SP_BOUNDED_NUMBER_DEF, E::dll_double},
    {"splus_number", "  dll_param_number ", IN_SP_NUMBER_DEF, E::dll_double},
    {"dll_number", "  dll_param_number ", IN_SP_NUMBER_DEF, E::dll_double},
    {"init_number", "  param_init_number ", IN_NUMBER_DEF, E::none},
    {"init_number_vector", "  param_init_number_vector ", IN_VECTOR_DEF, E::none},
    {"init_bounded_number", "  param_init_bounded_number ", IN_BOUNDED_NUMBER_DEF, E::none},
    {"init_bounded_number_vector", "  param_init_bounded_number_vector ", IN_BOUNDED_VECTOR_DEF, E::none},
    {"splus_init_vector", "  dll_param_init_vector ", IN_SP_VECTOR_DEF, E::dll_double},
    {"dll_init_vector", "  dll_param_init_vector ", IN_SP_VECTOR_DEF, E::dll_double},
    {"splus_vector", "  dll_param_vector ", IN_SP_VECTOR_DEF, E::dll_double},
    {"dll_vector", "  dll_param_vector ", IN_SP_VECTOR_DEF, E::dll_double},
    {"init_vector", "  param_init_vector ", IN_VECTOR_DEF, E::none},
    {"init_vector_vector", "  param_init_vector_vector ", IN_MATRIX_DEF, E::none},
    {"init_bounded_dev_vector", "  param_init_bounded_dev_vector ", IN_BOUNDED_VECTOR_DEF, E::none},
    {"init_bounded_vector", "  param_init_bounded_vector ", IN_BOUNDED_VECTOR_DEF, E::none},
    {"init_bounded_vector_vector", "  param_init_bounded_vector_vector ", IN_BOUNDED_MATRIX_DEF, E::none},
    {"splus_init_bounded_vector", "  dll_param_init_bounded_vector ", IN_SP_BOUNDED_VECTOR_DEF, E::dll_double},
    {"dll_init_bounded_vector", "  dll_param_init_bounded_vector ", IN_SP_BOUNDED_VECTOR_DEF, E::dll_double},
    {"splus_matrix", "  dll_param_matrix ", IN_SP_MATRIX_DEF, E::dll_double},
    {"dll_matrix", "  dll_param_matrix ", IN_SP_MATRIX_DEF, E::dll_double},
    {"splus_init_matrix", "  dll_param_init_matrix ", IN_SP_MATRIX_DEF, E::dll_double},
    {"dll_init_matrix", "  dll_param_init_matrix ", IN_SP_MATRIX_DEF, E::dll_double},
    {"init_matrix", "  param_init_matrix ", IN_MATRIX_DEF, E::none},
    {"init_matrix_vector", "  param_init_matrix_vector ", IN_3DARRAY_DEF, E::none},
    {"init_bounded_matrix", "  param_init_bounded_matrix ", IN_BOUNDED_MATRIX_DEF, E::none},
    {"init_bounded_matrix_vector", "  param_init_bounded_matrix_vector ", IN_BOUNDED_3DARRAY_DEF, E::none},
    {"splus_init_3darray", "  dll_param_init_d3array ", IN_SP_3DARRAY_DEF, E::dll_double},
    {"dll_init_3darray", "  dll_param_init_d3array ", IN_SP_3DARRAY_DEF, E::dll_double},
    {"splus_3darray", "  dll_param_d3array ", IN_SP_3DARRAY_DEF, E::dll_double},
    {"dll_3darray", "  dll_param_d3array ", IN_SP_3DARRAY_DEF, E::dll_double},
    {"init_3darray", "  param_init_d3array ", IN_3DARRAY_DEF, E::none},
    {"init_4darray", "  param_init_4array ", IN_4DARRAY_DEF, E::none},
    {"init_5darray", "  param_init_5array ", IN_5DARRAY_DEF, E::none},
    {"init_bounded_3darray", "  param_init_bounded_d3array ", IN_BOUNDED_3DARRAY_DEF, E::none},
    {"SPnumber", "  SPnamed_dvariable ", IN_NUMBER_DEF, E::splus},
    {"SPvector", "  SPnamed_dvar_vector ", IN_VECTOR_DEF, E::splus},
    {"SPmatrix", "  SPnamed_dvar_matrix ", IN_MATRIX_DEF, E::splus},
};

// Keywords found by their length first: a handful of rows share each one.
class Index {
public:
    template <size_t N>
    explicit Index(const Keyword (&rows)[N]) {
        for (const Keyword& row : rows) by_length_[row.keyword.size()].push_back(&row);
    }

    const Keyword* find(std::string_view keyword) const {
        if (keyword.size() >= by_length_.size()) return nullptr;
        for (const Keyword* row : by_length_[keyword.size()])
            if (keyword == row->keyword) return row;
        return nullptr;
    }

private:
    std::array<std::vector<const Keyword*>, 40> by_length_;
};

// The keyword's action: the setting of its row, then its class text.
int declare(const Keyword& row) {
    DeclarationState& s = state;
    switch (row.effect) {
        case E::single_instance:
            if (s.objective_function_count++ != 0) {
                driver::warn(msg::second_objective, "Error in line", scanner::line_counter, "\n");
                driver::fail("%s", msg::second_objective_text);
            }
            break;
        case E::dll_double: s.dll_argument_type = "double *"; break;
        case E::dll_char: s.dll_argument_type = "char **"; break;
        case E::splus: s.splus = true; break;
        case E::mark:
        case E::none: break;
    }
    driver::out(driver::run.streams.header, row.class_text);
    if (row.effect == E::mark) s.initialization_mark = true;
    return row.argument_state;
}

}  // namespace

DeclarationState state;

const Keyword* find_data_keyword(std::string_view keyword) {
    static const Index index(data_keywords);
    return index.find(keyword);
}

const Keyword* find_parameter_keyword(std::string_view keyword) {
    static const Index index(parameter_keywords);
    return index.find(keyword);
}

// The rule file sends only the keywords of the table here.
int data_keyword(std::string_view token) { return declare(*find_data_keyword(token)); }
int parameter_keyword(std::string_view token) { return declare(*find_parameter_keyword(token)); }

}  // namespace declarations
