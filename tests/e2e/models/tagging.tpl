// Tag recoveries: a Brownie model of survival and recovery rates.
DATA_SECTION
  init_int nrel
  init_int nrec
  init_vector released(1, nrel)
  init_matrix recovered(1,nrel,1,nrec)
 LOCAL_CALCS
    if (nrec<nrel)
    {
      cerr << "fewer recovery years than releases" << endl;
      exit(1);
    }
 END_CALCS

PARAMETER_SECTION
  init_bounded_vector logit_s(1,nrec-1,-5,5)
  init_bounded_vector logit_f(1,nrec,-8,2)
  vector s(1,nrec-1)
  vector f(1,nrec)
  matrix prob(1,nrel,1,nrec)
  objective_function_value nll

INITIALIZATION_SECTION
  logit_s 1.0
  logit_f -2.0

  s=1./(1.+mfexp(-logit_s));
  f=1./(1.+mfexp(-logit_f));
  prob.initialize();
  for (int i=1;i<=nrel;i++)
  {
    dvariable alive=1.0;
    for (int j=i;j<=nrec;j++)
    {
      prob(i,j)=alive*f(j);
      if (j<nrec) alive*=s(j);
    }
  }
  nll=0.;
  for (int i=1;i<=nrel;i++)
  {
    dvariable never=1.-sum(prob(i)(i,nrec));
    nll-=recovered(i)(i,nrec)*log(prob(i)(i,nrec)+1.e-10);
    nll-=(released(i)-sum(recovered(i)(i,nrec)))*log(never);
  }

REPORT_SECTION
  report << "survival " << s << endl;
  report << "recovery " << f << endl;

RUNTIME_SECTION
	convergence_criteria 0.1, 1e-4
  maximum_function_evaluations 100, 1000
