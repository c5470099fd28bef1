// The dll_ and splus_ keywords of both declaration sections. Their
// allocations read the dll_args object, which only the DLL constructors
// receive, so this template is translated under the DLL option sets only.
// TOP_OF_MAIN_SECTION stands after the last DLL declaration.
GLOBALS_SECTION
  // With -debug the generated main calls the DLL function with the names of
  // its parameters (_sx, _dx, ...), which it does not declare: a debug build
  // supplies them here.
  static double *_sx, *_dx, *_dx2, *_sv, *_dv, *_dv2, *_sm, *_dm, *_dm2, *_s3, *_d3, *_d32;
  static int *_sk, *_dk, *_dk2, *_sim, *_dim, *_dim2;
  static char **_sname, **_dname;
  static double *_pa, *_pb, *_pc, *_pd, *_pe, *_pf, *_pg, *_ph, *_pi, *_pj;
  static double *_pk, *_pl, *_pm, *_pn, *_po, *_pp, *_pq, *_pr, *_ps, *_pt;
DATA_SECTION
  init_int n
  splus_number sx
  dll_init_number dx
  dll_number dx2(2)
  splus_int sk
  dll_init_int dk
  dll_int dk2
  splus_adstring sname
  dll_adstring dname
  splus_vector sv(1,n)
  dll_init_vector dv(1,n,2)
  dll_vector dv2(1,n)
  splus_matrix sm(1,n,1,n)
  dll_init_matrix dm(1,n,1,n,2)
  dll_matrix dm2(1,n,1,n)
  splus_imatrix sim(1,n,1,n)
  dll_init_imatrix dim(1,n,1,n)
  dll_imatrix dim2(1,n,1,n)
  splus_3darray s3(1,n,1,n,1,n)
  dll_init_3darray d3(1,n,1,n,1,n,2)
  dll_3darray d32(1,n,1,n,1,n)
PARAMETER_SECTION
  splus_init_number pa
  dll_init_number pb(2)
  splus_init_bounded_number pc(0,1)
  dll_init_bounded_number pd(-1,1e-3,2)
  splus_number pe
  dll_number pf
  splus_init_vector pg(1,n)
  dll_init_vector ph(1,n,2)
  splus_vector pi(1,n)
  dll_vector pj(1,n)
  splus_init_bounded_vector pk(1,n,0,1)
  dll_init_bounded_vector pl(1,n,0,1,2)
  splus_matrix pm(1,n,1,n)
  dll_matrix pn(1,n,1,n)
  splus_init_matrix po(1,n,1,n)
  dll_init_matrix pp(1,n,1,n,2)
  splus_init_3darray pq(1,n,1,n,1,n)
  dll_init_3darray pr(1,n,1,n,1,n,2)
  splus_3darray ps(1,n,1,n,1,n)
  dll_3darray pt(1,n,1,n,1,n)
  objective_function_value f
PROCEDURE_SECTION
  f=square(pa-1.0);
TOP_OF_MAIN_SECTION
  arrmblsize=100000;
