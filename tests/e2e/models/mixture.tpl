// A two-component normal mixture of length frequencies.
DATA_SECTION
  init_int nbins
  init_vector mids(1,nbins)
  init_vector freq(1,nbins   // counts (fish)
  number total
  !! total=sum(freq);

PARAMETER_SECTION
  init_bounded_number p1(0.01,0.99)
  init_bounded_vector mu(1,2,0,100)
  init_bounded_vector log_sd(1,2,-3,4)
  vector pred(1,nbins)
  objective_function_value nll

INITIALIZATION_SECTION
  p1 0.5
  mu=20
  log_sd 1.5

PROCEDURE_SECTION
  dvar_vector sd=mfexp(log_sd);
  for (int i=1;i<=nbins;i++)
  {
    pred(i)=p1*mfexp(-0.5*square((mids(i)-mu(1))/sd(1)))/sd(1)
           +(1.-p1)*mfexp(-0.5*square((mids(i)-mu(2))/sd(2)))/sd(2);
  }
  pred=pred/sum(pred);
  nll=-freq*log(pred+1.e-10);

FUNCTON dvariable mean_length()
  return p1*mu(1)+(1.-p1)*mu(2);

REPORT_SECTION
  report << "pred" << endl << pred*total << endl;
  report << "mean " << mean_length() << endl;
  report << "p1 " << p1 << endl;
  report << "mu " << mu << endl;
  report << "sd " << mfexp(log_sd) << endl;
  report << "nll " << nll << endl;
