// A seasonal GLM of catch rates with a log link.
DATA_SECTION
  init_int nobs
  init_int nseason
  init_ivector season(1,nobs)
  init_vector cpue(1,nobs)
  init_vector hours(1,nobs)
  vector log_cpue(1,nobs)
  log_cpue=log(cpue+0.01);
  log_hours=log(hours);

PARAMETER_SECTION
  init_number intercept
  init_vector season_eff(2,nseason,1.5)
  init_number hour_eff
  init_bounded_number log_sigma(-4,2)
  vector eta(1,nobs)
  objective_function_value nll

PROCEDURE_SECTION
  for (int i=1;i<=nobs;i++)
  {
    eta(i)=intercept+hour_eff*log(hours(i));
    if (season(i)>1) eta(i)+=season_eff(season(i));
  }
  dvariable sigma=mfexp(log_sigma);
  nll=nobs*log(sigma)+0.5*norm2(log_cpue-eta)/square(sigma);

FUNCTION dvariable predict(int s, double h)
  dvariable e=intercept+hour_eff*log(h);
  if (s>1) e+=season_eff(s);
  return mfexp(e);

REPORT_SECTION
  for (int s=1;s<=nseason;s++)
    report << s << " " << predict(s,1.0) << endl;

RUNTIME SECTION
  convergence_criteria 1e-6
  maximum_function_evaluations 2000
