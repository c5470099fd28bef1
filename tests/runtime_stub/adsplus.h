// A stand-in for the runtime library's S-Plus header, for the compile test of
// the generated code only: the S-Plus classes of the declaration keywords and
// the client object of the entry point. Declarations only.
#pragma once

#include <kestrin.h>

// Data objects: a name, or a name and one integer.
class SPdata_number : public named_scalar {};
class SPdata_int : public named_scalar {};
class SPdata_vector : public named_scalar {};
class SPdata_ivector : public named_scalar {};
class SPdata_matrix : public named_scalar {};
class SPdata_imatrix : public named_scalar {};
class SPdata_3array : public named_scalar {};
class SPdata_4array : public named_scalar {};
class SPnamed_number : public named_scalar {};
class SPnamed_int : public named_scalar {};
class SPnamed_dvector : public named_scalar {};
class SPnamed_ivector : public named_scalar {};
class SPnamed_dmatrix : public named_scalar {};

// Parameter objects.
class SPparam_init_number : public named_scalar, public initial_value {};
class SPparam_init_vector : public named_scalar, public initial_value {};
class SPparam_init_matrix : public named_scalar, public initial_value {};
class SPparam_init_3array : public named_scalar, public initial_value {};
class SPparam_init_bounded_number : public bounded_scalar, public initial_value {};
class SPparam_init_bounded_vector : public bounded_scalar, public initial_value {};
class SPparam_init_bounded_matrix : public bounded_scalar, public initial_value {};
class SPparam_init_bounded_d3array : public bounded_scalar, public initial_value {};
class SPnamed_dvariable : public named_scalar, public dvariable {};
class SPnamed_dvar_vector : public named_vector, public dvar_vector {};
class SPnamed_dvar_matrix : public named_matrix, public dvar_matrix {};

class DDEspclient {
public:
    DDEspclient();
};
