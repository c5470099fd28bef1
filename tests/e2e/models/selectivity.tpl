// Catch at age with logistic selectivity.
DATA_SECTION
  init_int nyears
  init_int nages
  init_matrix obs_catch(1,nyears,1,nages)
  init_vector effort(1,nyears)
  init_number M
  init_matrix weights(1,nyears,1)
  init_vector maturity(1,nages, 1)

PARAMETER_SECTION
  init_number log_q
  init_bounded_number sel50(1,10)
  init_bounded_numer sel_slope(0.1,5)
  init_bounded_dev_vector log_rec_dev(1,nyears,-5,5)
  init_number log_mean_rec
  vector sel(1,nages)
  matrix F(1,nyears,1,nages)
  matrix Z(1,nyears,1,nages)
  matrix N(1,nyears,1,nages)
  matrix C(1,nyears,1,nages)
  objective_function_value f

PROCEDURE_SECTION
  calc_selectivity();
  calc_mortality();
  calc_numbers();
  calc_catch();
  f=sum(square(log(obs_catch+1.e-3)-log(C+1.e-3)));

FUNCTION calc_selectivity
  for (int a=1;a<=nages;a++)
    sel(a)=1./(1.+mfexp(-sel_slope*(a-sel50)));

FUNCTION calc_mortality
  for (int y=1;y<=nyears;y++)
    F(y)=mfexp(log_q)*effort(y)*sel;
  Z=F+M;

FUNCTION calc_numbers
  for (int y=1;y<=nyears;y++)
    N(y,1)=mfexp(log_mean_rec+log_rec_dev(y));
  for (int a=2;a<=nages;a++)
    N(1,a)=N(1,a-1)*mfexp(-Z(1,a-1));
  for (int y=2;y<=nyears;y++)
    for (int a=2;a<=nages;a++)
      N(y,a)=N(y-1,a-1)*mfexp(-Z(y-1,a-1));

FUNCTION calc_catch
  C=elem_prod(elem_div(F,Z),elem_prod(1.-mfexp(-Z),N));

REPORT_SECTION
  report << "sel" << endl << sel << endl;
  report << "N" << endl << N << endl;
init_vector spare(1,nages)