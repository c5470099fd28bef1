// A stand-in for the runtime library's main header, for the compile test of
// the generated code only. It declares what the translator's output names:
// the classes of the declaration keywords with the allocate, initialize and
// set_initial_value shapes that the argument rules write, the base classes
// of the generated classes, and the calls of the entry point. Nothing here is
// implemented; the test compiles with -fsyntax-only.
//
// The debug wrapper's main passes dll_options without declaring it, with
// char ** under -dll and char * under -gaussdll: define STUB_GAUSS_OPTIONS
// for the second.
#pragma once

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

using std::cerr;
using std::cout;
using std::endl;
using std::ofstream;
using std::ostream;

// ---- text ----------------------------------------------------------------

class adstring {
public:
    adstring();
    // Not explicit, so a string literal can stand where an adstring is expected, for example as
    // one operand of + next to an adstring.
    adstring(const char*);
    // Lets an adstring be passed where a char pointer is wanted. It is not const, so a const
    // adstring does not convert.
    operator char*();
    // Declared only inside the class, so it is found through an adstring operand. Two plain
    // literals cannot be joined with it.
    friend adstring operator+(const adstring&, const adstring&);
    friend ostream& operator<<(ostream&, const adstring&);
};

// No definition is needed for this or the other extern names, because a syntax check never links.
extern adstring adprogram_name;

// ---- plain numeric containers ---------------------------------------------

class dvector {
public:
    dvector();
    dvector(int lb, int ub);
    // Not explicit, so a dvector can also be assigned from such a list through a temporary.
    dvector(const char* list);  // a braced list such as "{1 2 3}"
    void allocate();
    void allocate(int lb, int ub);
    int indexmin() const;
    int indexmax() const;
    // Returns a reference so that elements can be assigned. It is not const, so a const dvector
    // cannot be indexed.
    double& operator()(int i);
    dvector& operator=(const dvector&);
    // Accepts one number for the whole vector. For v = 0 this overload wins, since int to double
    // is a standard conversion, while a 0 taken as a null const char* would need a user conversion
    // to dvector.
    dvector& operator=(double);
};

class ivector {
public:
    ivector();
    ivector(int lb, int ub);
    void allocate();
    void allocate(int lb, int ub);
    // Unlike dvector, this class has no assignment from a single number, so v = 0 does not compile
    // for an ivector.
    int& operator()(int i);
};

class dmatrix {
public:
    dmatrix();
    dmatrix(int rl, int ru, int cl, int cu);
    void allocate();
    // The short form gives row bounds only and leaves the columns out.
    void allocate(int rl, int ru);
    void allocate(int rl, int ru, int cl, int cu);
    double& operator()(int i, int j);
    // A single index yields a whole row, so both m(i)(j) and m(i) = 0.0 pass the type check.
    dvector& operator()(int i);
};

class imatrix {
public:
    imatrix();
    imatrix(int rl, int ru, int cl, int cu);
    void allocate();
    void allocate(int rl, int ru);
    void allocate(int rl, int ru, int cl, int cu);
    int& operator()(int i, int j);
};

class d3_array {
public:
    void allocate();
    void allocate(int, int);
    void allocate(int, int, int, int);
    // Bounds come in pairs, one pair for each dimension, so three dimensions take six integers.
    // The shorter forms stop after the first or second pair.
    void allocate(int, int, int, int, int, int);
};

class d4_array {
public:
    // From four dimensions up only the full set of bounds is accepted: 8 integers here, then 10,
    // 12 and 14.
    void allocate(int, int, int, int, int, int, int, int);
};

class d5_array {
public:
    void allocate(int, int, int, int, int, int, int, int, int, int);
};

class d6_array {
public:
    void allocate(int, int, int, int, int, int, int, int, int, int, int, int);
};

class d7_array {
public:
    void allocate(int, int, int, int, int, int, int, int, int, int, int, int, int, int);
};

// ---- differentiable values ------------------------------------------------

class dvariable {
public:
    dvariable();
    // Not explicit, so a double converts where a dvariable is expected. The compound assignments
    // below rely on this for f += 1.0.
    dvariable(double);
    // Keeps f = 0 a direct match through int to double, without a temporary dvariable.
    dvariable& operator=(double);
    dvariable& operator=(const dvariable&);
    dvariable& operator+=(const dvariable&);
    dvariable& operator-=(const dvariable&);
    dvariable& operator*=(const dvariable&);
};

dvariable operator+(const dvariable&, const dvariable&);
dvariable operator-(const dvariable&, const dvariable&);
dvariable operator*(const dvariable&, const dvariable&);
dvariable operator/(const dvariable&, const dvariable&);
// The mixed forms let plain numbers and data objects take part in arithmetic. A data_number
// reaches double in one user conversion. Reaching dvariable would take two, which the language
// does not chain, so these overloads are needed for n * a.
dvariable operator+(double, const dvariable&);
dvariable operator+(const dvariable&, double);
dvariable operator-(double, const dvariable&);
dvariable operator-(const dvariable&, double);
dvariable operator*(double, const dvariable&);
dvariable operator*(const dvariable&, double);
dvariable operator/(double, const dvariable&);
dvariable operator/(const dvariable&, double);
dvariable operator-(const dvariable&);
dvariable exp(const dvariable&);
dvariable log(const dvariable&);
// Parameter classes derived from dvariable bind here through their base, so square(a) works for a
// param_init_number.
dvariable square(const dvariable&);
// A dvariable has no conversion to double, so code that needs the plain number has to call this.
double value(const dvariable&);
ostream& operator<<(ostream&, const dvariable&);

class dvar_vector {
public:
    dvar_vector();
    dvar_vector(int lb, int ub);
    dvariable& operator()(int i);
    int indexmin() const;
    int indexmax() const;
};

// Takes a dvar_vector, so it accepts a vector parameter and also one row of a matrix, as in
// sum(m(i)).
dvariable sum(const dvar_vector&);
ostream& operator<<(ostream&, const dvar_vector&);

class dvar_matrix {
public:
    dvariable& operator()(int i, int j);
    dvar_vector& operator()(int i);
};

ostream& operator<<(ostream&, const dvar_matrix&);
// A dvector can be built from a const char*, but streaming a literal still picks the standard
// overload, which needs no user conversion.
ostream& operator<<(ostream&, const dvector&);
ostream& operator<<(ostream&, const dmatrix&);

// ---- data objects: allocate(bounds..., name) --------------------------------

class named_scalar {
public:
    void allocate(const char* name);
    // The name is the last argument in every allocate of these classes, and an optional phase
    // stands just before it.
    void allocate(int phase, const char* name);
};

class named_vector {
public:
    void allocate(const char* name);
    void allocate(int lb, int ub, const char* name);
    // The number of integers selects the overload: allocate(1, 10, "v") gives bounds 1 and 10, and
    // allocate(1, 10, 2, "v") adds phase 2.
    void allocate(int lb, int ub, int phase, const char* name);
};

class named_matrix {
public:
    void allocate(const char* name);
    void allocate(int rl, int ru, const char* name);
    void allocate(int rl, int ru, int cl, int cu, const char* name);
    // An odd count marks the phase: four integers are two pairs of bounds, and a fifth is the
    // phase.
    void allocate(int rl, int ru, int cl, int cu, int phase, const char* name);
};

class named_3array {
public:
    void allocate(const char* name);
    void allocate(int, int, const char* name);
    void allocate(int, int, int, int, const char* name);
    void allocate(int, int, int, int, int, int, const char* name);
    // Six integers are the three pairs of bounds and the seventh is the phase.
    void allocate(int, int, int, int, int, int, int phase, const char* name);
};

class named_4array {
public:
    void allocate(const char* name);
    void allocate(int, int, const char* name);
    void allocate(int, int, int, int, const char* name);
    void allocate(int, int, int, int, int, int, const char* name);
    // There is no form with a phase here, so the 4-array classes built on this base reject one.
    // The larger arrays below also accept nothing but full bounds and a name.
    void allocate(int, int, int, int, int, int, int, int, const char* name);
};

class named_5array {
public:
    void allocate(int, int, int, int, int, int, int, int, int, int, const char* name);
};

class named_6array {
public:
    void allocate(int, int, int, int, int, int, int, int, int, int, int, int, const char* name);
};

class named_7array {
public:
    void allocate(int, int, int, int, int, int, int, int, int, int, int, int, int, int, const char* name);
};

class data_number : public named_scalar {
public:
    operator double() const;
};
class data_int : public named_scalar {
public:
    // Lets a data_int serve as a bound of a later object, as in v.allocate(1, n, "v").
    operator int() const;
};
class init_adstring : public named_scalar, public adstring {};
class init_line_adstring : public named_scalar, public adstring {};
// Both bases have members named allocate, and the compiler calls such a name ambiguous before it
// looks at the arguments. The using line settles it for the forms that take a name. The integer
// and imatrix classes below do the same.
class data_vector : public named_vector, public dvector {
public:
    using named_vector::allocate;
};
class data_ivector : public named_vector, public ivector {
public:
    using named_vector::allocate;
};
class data_matrix : public named_matrix, public dmatrix {
public:
    using named_matrix::allocate;
    using dmatrix::operator();
};
class data_imatrix : public named_matrix, public imatrix {
public:
    using named_matrix::allocate;
};
// These have no numeric base, so declaring and allocating them type-checks but indexing them does
// not.
class data_3array : public named_3array {};
class data_4array : public named_4array {};
class data_5array : public named_5array {};
class data_6array : public named_6array {};
class data_7array : public named_7array {};

// ---- parameter objects ------------------------------------------------------

// Every parameter object can be initialized; the initial parameters also
// take a starting value.
class initializable {
public:
    void initialize();
};
class initial_value {
public:
    // Takes a double, so an integer starting value converts on the way in.
    void set_initial_value(double);
};

// Every class gets its own copy assignment, which hides the one in its base. The using line brings
// back the dvariable forms, so that f = 0 and f = a * b compile.
class param_number : public named_scalar, public initializable, public dvariable {
public:
    using dvariable::operator=;
};
class objective_function_value : public named_scalar, public initializable, public dvariable {
public:
    using dvariable::operator=;
};
// The using line in param_number is not enough, because this class's own implicit assignment hides
// the inherited ones again.
class param_stddev_number : public param_number {
public:
    using dvariable::operator=;
};
class param_likeprof_number : public param_number {
public:
    using dvariable::operator=;
};
// Reads as a plain int and is no dvariable, so it can be a bound but adds nothing differentiable
// to an expression.
class param_init_int : public named_scalar, public initial_value {
public:
    operator int() const;
};
// There is no using line here, so a = 1.0 is rejected. A starting value goes through
// set_initial_value.
class param_init_number : public named_scalar, public initial_value, public dvariable {};

class bounded_scalar {
public:
    void allocate(double lb, double ub, const char* name);
    // The limits are doubles and the phase is an int: allocate(0, 1, 2, "b") means limits 0 and 1
    // with phase 2.
    void allocate(double lb, double ub, int phase, const char* name);
};
class param_init_bounded_number : public bounded_scalar, public initial_value, public dvariable {};

// No using line is needed, because dvar_vector declares no allocate and the name comes from one
// base only.
class param_vector : public named_vector, public initializable, public dvar_vector {};
class param_stddev_vector : public param_vector {};
class equality_constraint_vector : public param_vector {};
class inequality_constraint_vector : public param_vector {};
class param_init_vector : public named_vector, public initial_value, public dvar_vector {};
// Without a dvar_vector base the object can be allocated and given a starting value, but not
// indexed or summed.
class param_init_number_vector : public named_vector, public initial_value {};

class bounded_vector {
public:
    void allocate(int lb, int ub, double lo, double hi, const char* name);
    // Index bounds come before value limits. In allocate(1, 10, -5, 5, 2, "v") the indices run
    // from 1 to 10, the limits are -5 and 5, and the phase is 2.
    void allocate(int lb, int ub, double lo, double hi, int phase, const char* name);
};
class param_init_bounded_vector : public bounded_vector, public initial_value, public dvar_vector {};
class param_init_bounded_dev_vector : public param_init_bounded_vector {};
class param_init_bounded_number_vector : public bounded_vector, public initial_value {};

class param_matrix : public named_matrix, public initializable, public dvar_matrix {};
class param_stddev_matrix : public param_matrix {};
class param_init_matrix : public named_matrix, public initial_value, public dvar_matrix {};
// Allocated with matrix bounds, one pair for the outer vector and one for the inner vectors.
class param_init_vector_vector : public named_matrix, public initial_value {};

class bounded_matrix {
public:
    void allocate(int, int, int, int, double lo, double hi, const char* name);
    void allocate(int, int, int, int, double lo, double hi, int phase, const char* name);
};
class param_init_bounded_matrix : public bounded_matrix, public initial_value, public dvar_matrix {};
class param_init_bounded_vector_vector : public bounded_matrix, public initial_value {};

class param_3array : public named_3array, public initializable {};
class param_init_d3array : public named_3array, public initial_value {};
class param_init_matrix_vector : public named_3array, public initial_value {};

class bounded_3array {
public:
    void allocate(int, int, int, int, int, int, double lo, double hi, const char* name);
    // Six integer bounds, two limits, then the phase and the name, in the same order as for the
    // bounded vectors and matrices.
    void allocate(int, int, int, int, int, int, double lo, double hi, int phase, const char* name);
};
class param_init_bounded_d3array : public bounded_3array, public initial_value {};
class param_init_bounded_matrix_vector : public bounded_3array, public initial_value {};

class param_4array : public named_4array, public initializable {};
class param_init_4array : public named_4array, public initial_value {};
class param_5array : public named_5array, public initializable {};
class param_init_5array : public named_5array, public initial_value {};
class param_6array : public named_6array, public initializable {};
class param_7array : public named_7array, public initializable {};

// ---- DLL objects: allocate(pointer into dll_args, bounds..., name) -----------

template <class P>
class dll_scalar {
public:
    // P is the complete pointer type, such as double* or char**, so the template adds no star of
    // its own. The pointer comes first and the rest follows the order of the named classes.
    void allocate(P value, const char* name);
    void allocate(P value, int phase, const char* name);
};
template <class P>
class dll_vector {
public:
    void allocate(P values, int lb, int ub, const char* name);
    void allocate(P values, int lb, int ub, int phase, const char* name);
};
template <class P>
class dll_matrix {
public:
    void allocate(P values, int, int, int, int, const char* name);
    void allocate(P values, int, int, int, int, int phase, const char* name);
};
class dll_3array {
public:
    void allocate(double* values, int, int, int, int, int, int, const char* name);
    void allocate(double* values, int, int, int, int, int, int, int phase, const char* name);
};
class dll_bounded_scalar {
public:
    void allocate(double* value, double lo, double hi, const char* name);
    void allocate(double* value, double lo, double hi, int phase, const char* name);
};
class dll_bounded_vector {
public:
    void allocate(double* values, int lb, int ub, double lo, double hi, const char* name);
    // Pointer, index bounds, value limits, phase, name. It is the bounded_vector order with the
    // pointer put in front.
    void allocate(double* values, int lb, int ub, double lo, double hi, int phase, const char* name);
};

class dll_data_number : public dll_scalar<double*> {};
class dll_data_int : public dll_scalar<int*> {};
class dll_named_adstring : public dll_scalar<char**> {};
class dll_data_vector : public dll_vector<double*> {};
class dll_data_matrix : public dll_matrix<double*> {};
class dll_data_imatrix : public dll_matrix<int*> {};
class dll_data_3array : public dll_3array {};

class dll_param_number : public dll_scalar<double*>, public initializable, public dvariable {};
class dll_param_init_number : public dll_scalar<double*>, public initial_value, public dvariable {};
class dll_param_init_bounded_number : public dll_bounded_scalar, public initial_value, public dvariable {};
// The vector, matrix and array parameters have no differentiable base here, unlike the scalar ones
// above, so code can allocate and initialize them but not compute with their elements.
class dll_param_vector : public dll_vector<double*>, public initializable {};
class dll_param_init_vector : public dll_vector<double*>, public initial_value {};
class dll_param_init_bounded_vector : public dll_bounded_vector, public initial_value {};
class dll_param_matrix : public dll_matrix<double*>, public initializable {};
class dll_param_init_matrix : public dll_matrix<double*>, public initial_value {};
class dll_param_d3array : public dll_3array, public initializable {};
class dll_param_init_d3array : public dll_3array, public initial_value {};

// ---- the base classes of the generated classes ------------------------------

class ad_comm {
public:
    ad_comm(int argc, char* argv[]);
    virtual ~ad_comm();
};

class initial_params {
public:
    // Static, so generated code can read these flags without an object.
    static int mc_phase;
    static int mceval_phase;
    static int sd_phase;
    static int current_phase;
    static int max_number_phases;
    static adstring get_reportfile_name();
};

class function_minimizer {
public:
    // There is no default constructor, so a derived class must pass the size in its initializer
    // list.
    function_minimizer(long int sz);
    virtual ~function_minimizer();
    // The only pure virtual function: a generated class without a userfunction stays abstract and
    // cannot be created. The other virtual functions may be left out.
    virtual void userfunction(void) = 0;
    virtual void report(void);
    virtual void final_calcs(void);
    virtual void initializationfunction(void);
    virtual void between_phases_calculations(void);
    // An override must return imatrix as well, since a different return type does not compile.
    virtual imatrix get_slave_assignments(void);
    virtual void* mycast(void);
    // Not virtual, so a function of the same name in a derived class hides this one and does not
    // override it.
    void preliminary_calculations(void);
    void computations(int argc, char* argv[]);
    int iprint;
    // Being a dvector, this can be assigned from a braced list in text form as well as from
    // another vector.
    dvector convergence_criteria;
    dvector maximum_function_evaluations;
};

// The form without arguments is the one called at the start of the preliminary calculations. The
// other is given the model object.
void admaster_slave_variable_interface();
void admaster_slave_variable_interface(function_minimizer&);

class gradient_structure {
public:
    // Static, so it can be called before any model object exists.
    static void set_NO_DERIVATIVES();
    static void set_YES_SAVE_VARIABLES_VALUES();
};

// Scratch buffers that the copied members' memcpy lines name.
extern char* cbuf;
extern char* buf;

// ---- the entry point ------------------------------------------------------

extern void (*ad_exit)(int);
// A pointer to a function, not a function, so it can be assigned as well as called.
extern int (*ad_printf)(const char*, ...);
extern int AD_gaussflag;

// argc is taken by reference, so the call can change the count that belongs to the returned
// argument list.
char** parse_dll_options(const char* program, int& argc, char* options);
void do_dll_housekeeping(int argc, char** argv);
void ad_make_code_reentrant();

class spdll_exception {
public:
    int e;
};

#ifdef STUB_GAUSS_OPTIONS
extern char* dll_options;
#else
// One name cannot be declared with two types in the same translation unit, so STUB_GAUSS_OPTIONS
// must be set before this header is included.
extern char** dll_options;
#endif
