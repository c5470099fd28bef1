// Every non-DLL keyword of both declaration sections, every section and
// every FUNCTION form, with the embedded devices of the declaration sections.
GLOBALS_SECTION
  // file-scope code, placed before the library includes
  struct dims_t { int n; };
  static dims_t dims_v = {3};
  static dims_t* dims = &dims_v;

DATA_SECTION
  init_int n
  init_int ph(1)
  init_number x0
  init_adstring title
  init_line_adstring line_text
  init_vector v(1,n)
  init_vector pv(1,dims->n)
  init_vector phv(1,n,2)
  init_ivector iv(1,n)
  init_matrix m(1,n,1,n)
  init_matrix m5(1,n,1,n,2)
  init_imatrix im(1,n,1,n)
  init_3darray a3(1,n,1,n,1,n)
  init_4darray a4(1,2,1,2,1,2,1,2)
  init_5darray a5(1,2,1,2,1,2,1,2,1,2)
  init_6darray a6(1,2,1,2,1,2,1,2,1,2,1,2)
  init_7darray a7(1,2,1,2,1,2,1,2,1,2,1,2,1,2)
  number d  int k
  vector dv(1,n)
  ivector ivec(1,n)
  matrix dm(1,n,1,n)
  imatrix dim(1,n,1,n)
  3darray d3(1,n,1,n,1,n)
  4darray d4(1,2,1,2,1,2,1,2)
  5darray d5(1,2,1,2,1,2,1,2,1,2)
  6darray d6(1,2,1,2,1,2,1,2,1,2,1,2)
  7darray d7(1,2,1,2,1,2,1,2,1,2,1,2,1,2)
  SPinit_number sp1
  SPinit_int sp2
  SPinit_vector sp3
  SPinit_ivector sp4
  SPinit_matrix sp5
  SPinit_imatrix sp6
  SPinit_3darray sp7
  SPinit_4darray sp8(2)
  SPnumber sp9
  SPint sp10
  SPvector sp11
  SPivector sp12
  SPmatrix sp13
  !!CLASS dvector work(1,n)
  !!CLASS ofstream log_file
  @@ dvector copied(1,n)
  !! d=x0;
  !!USER_CODE k=n;
 LOCAL_CALCS
    dv(1)=d;
    for (int i=1;i<=n;i++) ivec(i)=i;
 END_CALCS
 LOC_CALCULATIONS
    dm(1,1)=2.0;
 END_CALCULATIONS
 LOCAL_CALCULATIONS
    dim(1,1)=k;
 END_CALCS
PARAMETER_SECTION
  init_number a
  init_number b(2)
  init_int pi0
  init_bounded_number bn(0.0,1.0)
  init_bounded_number bn2(-1,1e-3,2)
  init_vector pvv(1,n)
  init_vector pvv2(1,n,2)
  init_number_vector nv(1,n)
  init_bounded_vector bv(1,n,0,1)
  init_bounded_vector bv2(1,n,0,1,3)
  init_bounded_dev_vector dev(1,n,-5,5)
  init_bounded_number_vector bnv(1,n,0,1)
  init_vector_vector vv(1,n,1,n)
  init_bounded_vector_vector bvv(1,n,1,n,0,1)
  init_matrix pm(1,n,1,n)
  init_matrix_vector mv(1,n,1,n,1,n)
  init_bounded_matrix bm(1,n,1,n,0,1)
  init_bounded_matrix bm2(1,n,1,n,0,1,2)
  init_bounded_matrix_vector bmv(1,n,1,n,1,n,0,1)
  init_3darray p3(1,n,1,n,1,n)
  init_4darray p4(1,2,1,2,1,2,1,2)
  init_5darray p5(1,2,1,2,1,2,1,2,1,2)
  init_bounded_3darray b3(1,n,1,n,1,n,0,1)
  number pn
  number pn2(2)
  vector pvec(1,n)
  matrix pmat(1,n,1,n)
  3darray p3a(1,n,1,n,1,n)
  4darray p4a(1,2,1,2,1,2,1,2)
  5darray p5a(1,2,1,2,1,2,1,2,1,2)
  6darray p6a(1,2,1,2,1,2,1,2,1,2,1,2)
  7darray p7a(1,2,1,2,1,2,1,2,1,2,1,2,1,2)
  equality_constraint_vector ec(1,2)
  inequality_constraint_vector ic(1,2)
  sdreport_number sdn
  sdreport_vector sdv(1,n)
  sdreport_matrix sdm(1,n,1,n)
  likeprof_number lp
  SPinit_number s1
  SPinit_bounded_number s2(0,1)
  SPinit_vector s3
  SPinit_bounded_vector s4(0,1,2)
  SPinit_matrix s5
  SPinit_bounded_matrix s6(0,1)
  SPinit_3darray s7(2)
  SPinit_bounded_3darray s8(0,1)
  SPnumber s9
  SPvector s10(1,n)
  SPmatrix s11(1,n,1,n)
  !!CLASS dmatrix scratch(1,n,1,n)
  !! pn=1.0;
  !!USER_CODE lp=0.0;
 LOC_CALCS
    sdn=0.0;
 END_CALCS
  objective_function_value f
INITIALIZATION_SECTION
  a 0.5  b -1.5e-3
  bn 0.25
PROCEDURE_SECTION
  f=0.0;
	f+=square(a);
  (*pad_work)(1)=value(a);
  (*pad_scratch)(1,1)=value(b);
  compute_penalty();

  f+=scaled(bn);
FUNCTION compute_penalty
  f+=square(bn)+square(bn2);
FUNCTION dvariable scaled(const dvariable& z)
  return z*2.0;
REPORT_SECTION
  report << "f " << f << endl;
FUNCTION_DECLARATION report_helper
  report << a << endl;
RUNTIME_SECTION
  convergence_criteria .1 .01 1e-4
  maximum_function_evaluations 100,200
FINAL_SECTION
  cout << "done" << endl;
FUNCTION_DECLARATION double halve(double z)
PRELIMINARY_CALCS_SECTION
  d=2.0;

  k=k+1;
BETWEEN_PHASES_SECTION
  k=k+1;
; FUNCTION_DECLARATION int twice(int z)
SLAVE_SECTION
  imatrix assignments(1,2,1,2);
; FUNCTION_DECLARATION slave_hook
  return assignments;
TOP_OF_MAIN_SECTION
  arrmblsize=200000;
