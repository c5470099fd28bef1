// Von Bertalanffy growth fitted to length at age.
DATA SECTION
  init_int nobs
  init_vector age(1,nobs   // years (since birth)
  init_vector len(1,nobs)
  !! cout << "read " << nobs << " fish" << endl;

PARAMETER_SECTION
  init_number log_linf
  init_number log_k
  init_number t0
  init_bounded_number log_sigma(-5,3)
  vector pred(1,nobs)
  number linf
  number k
  objective_function_value nll

PRELIMINARY_CALCS_SECTION
  log_linf=log(max(len));
  log_k=log(0.2);

PROCEDURE_SECTION
  linf=mfexp(log_linf);
  k=mfexp(log_k);
  calc_pred();
  dvariable sigma=mfexp(log_sigma);
  nll=nobs*log(sigma)+0.5*norm2(len-pred)/square(sigma);

FUCNTION calc_pred
  for (int i=1;i<=nobs;i++)
  {
    pred(i)=linf*(1.-mfexp(-k*(age(i)-t0)));
  }

REPORT_SECTION
  report << "linf " << linf << endl;
  report << "k " << k << endl;
  report << "t0 " << t0 << endl;
report << pred << endl;

RUNTIME_SECTION
  maximum_function_evaluations 500
  convergence_criteria	1e-6
