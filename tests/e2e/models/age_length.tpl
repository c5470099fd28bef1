// An age-length key estimated with a multinomial likelihood.
DATA_SECTION
  init_int nages
  init_int nlens
  init_imatrix counts(1,nages,1,nlens)
  init_ivector ages(1,nages)
  init_vector lens(1,nlens)
  init_3darray extra(1,2,1,nages,1)

PARAMETER_SECTION
  init_vector mean_len(1,nages)
  init_bounded_number cv(0.01,0.5)
  matrix prob(1,nages,1,nlens)
  objective_function_value nll

PROCEDURE_SECTION
  for (int a=1;a<=nages;a++)
  {
    dvariable sd=cv*mean_len(a);
    for (int l=1;l<=nlens;l++)
      prob(a,l)=mfexp(-0.5*square((lens(l)-mean_len(a))/sd));
    prob(a)/=sum(prob(a));
  }
nll=0.;
  for (int a=1;a<=nages;a++)
    nll-=counts(a)*log(prob(a)+1.e-12);

PRELIMINARY CALCS SECTION
  mean_len=lens(1)+(lens(nlens)-lens(1))*(ages-ages(1))/(ages(nages)-ages(1)+1.);

REPORT_SECTION
  report << mean_len << endl;
  report << "cv " << cv << endl;
  for (int a=1;a<=nages;a++)
  {
    report << ages(a);
    for (int l=1;l<=nlens;l++)
      report << " " << prob(a,l);
    report << endl;
  }
  report << "nll " << nll << endl;
