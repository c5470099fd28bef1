// The argument states: what a declaration keyword expects after it. Each
// keyword row names one; the rule file keeps the one mapping from these to
// its start conditions (IN_NUMBER_DEF and its kin) and has one rule per
// form listed here (a test holds the two together). The forms are shown as
// the modeller writes them; the messages, the editor's hovers and the
// language reference are made from this table.
#pragma once

#include <cstddef>
#include <string_view>

// X(identity, what it reads, forms...)
#define TPLC_ARGUMENT_STATES(X)                                                                                  \
    X(number, "a name, or a name and one integer expression", "name", "name(index)")                            \
    X(sp_number, "a dll_ or splus_ scalar", "name", "name(index)")                                              \
    X(vector, "a vector", "name", "name(first,last)", "name(first,last,phase)")                                 \
    X(sp_vector, "a dll_ or splus_ vector", "name(first,last)", "name(first,last,phase)")                       \
    X(matrix, "a matrix", "name", "name(first,last)", "name(first,last,cfirst,clast)",                          \
      "name(first,last,cfirst,clast,phase)")                                                                     \
    X(sp_matrix, "a dll_ or splus_ matrix", "name(first,last,cfirst,clast)", "name(first,last,cfirst,clast,phase)") \
    X(array3, "a three-dimensional array", "name", "name(i1,i2)", "name(i1,i2,j1,j2)", "name(i1,i2,j1,j2,k1,k2)", \
      "name(i1,i2,j1,j2,k1,k2,phase)")                                                                           \
    X(sp_array3, "a dll_ or splus_ three-dimensional array", "name(i1,i2,j1,j2,k1,k2)",                          \
      "name(i1,i2,j1,j2,k1,k2,phase)")                                                                           \
    X(plain_number, "a plain double or int member", "name")                                                     \
    X(plain_vector, "a plain dvector or ivector member", "name", "name(first,last)")                            \
    X(plain_matrix, "a plain dmatrix or imatrix member", "name", "name(first,last)",                            \
      "name(first,last,cfirst,clast)")                                                                           \
    X(plain_array3, "a plain d3_array member", "name", "name(i1,i2)", "name(i1,i2,j1,j2)",                      \
      "name(i1,i2,j1,j2,k1,k2)")                                                                                 \
    X(plain_array4, "a plain d4_array member", "name(i1,i2,j1,j2,k1,k2,l1,l2)")                                 \
    X(bounded_number, "a bounded scalar", "name(lower,upper)", "name(lower,upper,phase)")                       \
    X(bounded_vector, "a bounded vector", "name(first,last,lower,upper)", "name(first,last,lower,upper,phase)") \
    X(bounded_matrix, "a bounded matrix", "name(first,last,cfirst,clast,lower,upper)",                          \
      "name(first,last,cfirst,clast,lower,upper,phase)")                                                         \
    X(array4, "a four-dimensional array", "name", "name(i1,i2)", "name(i1,i2,j1,j2)", "name(i1,i2,j1,j2,k1,k2)", \
      "name(i1,i2,j1,j2,k1,k2,l1,l2)")                                                                           \
    X(bounded_array3, "a bounded three-dimensional array", "name(i1,i2,j1,j2,k1,k2,lower,upper)",               \
      "name(i1,i2,j1,j2,k1,k2,lower,upper,phase)")                                                               \
    X(array5, "a five-dimensional array", "name(i1,i2,j1,j2,k1,k2,l1,l2,m1,m2)")                                \
    X(array6, "a six-dimensional array", "name(i1,i2,j1,j2,k1,k2,l1,l2,m1,m2,n1,n2)")                           \
    X(array7, "a seven-dimensional array", "name(i1,i2,j1,j2,k1,k2,l1,l2,m1,m2,n1,n2,o1,o2)")                   \
    X(plain_array5, "a plain d5_array member", "name(i1,i2,j1,j2,k1,k2,l1,l2,m1,m2)")                           \
    X(plain_array6, "a plain d6_array member", "name(i1,i2,j1,j2,k1,k2,l1,l2,m1,m2,n1,n2)")                     \
    X(plain_array7, "a plain d7_array member", "name(i1,i2,j1,j2,k1,k2,l1,l2,m1,m2,n1,n2,o1,o2)")               \
    X(sp_bounded_number, "a dll_ or splus_ bounded scalar", "name(lower,upper)", "name(lower,upper,phase)")     \
    X(sp_bounded_vector, "a dll_ or splus_ bounded vector", "name(first,last,lower,upper)",                     \
      "name(first,last,lower,upper,phase)")

namespace declarations {

enum class ArgumentState {
#define TPLC_ARGUMENT_STATE_ID(id, reads, ...) id,
    TPLC_ARGUMENT_STATES(TPLC_ARGUMENT_STATE_ID)
#undef TPLC_ARGUMENT_STATE_ID
};

// The forms of one state, in the order of the table.
struct FormList {
    std::string_view forms[5];
    size_t count = 0;
    constexpr const std::string_view* begin() const { return forms; }
    constexpr const std::string_view* end() const { return forms + count; }
    constexpr size_t size() const { return count; }
};

template <class... Forms>
constexpr FormList form_list(Forms... forms) {
    static_assert(sizeof...(Forms) <= 5, "at most five forms a state");
    return FormList{{std::string_view(forms)...}, sizeof...(Forms)};
}

struct ArgumentStateRow {
    ArgumentState id;
    std::string_view name;   // the identity as a word: "bounded_vector"
    std::string_view reads;  // what the state reads, as a phrase
    FormList forms;
};

#define TPLC_ARGUMENT_STATE_ROW(id, reads, ...) {ArgumentState::id, #id, reads, form_list(__VA_ARGS__)},
inline constexpr ArgumentStateRow argument_state_rows[] = {TPLC_ARGUMENT_STATES(TPLC_ARGUMENT_STATE_ROW)};
#undef TPLC_ARGUMENT_STATE_ROW

constexpr const ArgumentStateRow& argument_state_row(ArgumentState state) {
    return argument_state_rows[static_cast<int>(state)];
}

// Where a completed declaration goes back to: the declaration section.
enum class DeclarationSection { data, parameters };

}  // namespace declarations
