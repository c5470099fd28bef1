// Beverton-Holt stock and recruitment with lognormal errors.
DATA_SECTION
  init_int n
  init_vector ssb(1,n)
  init_vector rec(1,n)
  number mean_rec
  !! mean_rec=mean(rec);

PARAMETER_SECTION
  init_number log_a
  init_number log_b
  init_bounded_number log_sd(-3,2,2)
  vector pred(1,n)
  sdreport_number a
  sdreport_number b
  likeprof_number steep
  objective_function_value nll

PRELIMINARY_CALC_SECTION
  log_a=log(mean_rec/mean(ssb));
  log_b=log(1./mean(ssb));

PROCEDURE_SECTION
  a=mfexp(log_a);
  b=mfexp(log_b);
  pred=elem_div(a*ssb,1.+b*ssb);
  steep=0.2*a*max(ssb)/(1.+0.2*b*max(ssb));
  dvariable sd=mfexp(log_sd);
  nll=n*log(sd)+0.5*norm2(log(rec)-log(pred))/square(sd);

FUNCTION dvariable bh (const dvariable& s)
  return a*s/(1.+b*s);

Report_Section
  report << "a " << a << " b " << b << endl;
  report << pred << endl;
  report << "steepness " << steep << endl;
  report << "sd " << mfexp(log_sd) << endl;
  for (int i=1;i<=n;i++)
    report << ssb(i) << " " << rec(i) << " " << pred(i) << endl;
