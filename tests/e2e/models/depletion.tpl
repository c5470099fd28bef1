// A delay-difference model with depletion estimated from CPUE.
DATA_SECTION
  init_int nyrs
  init_vector catch_obs(1,nyrs)
  init_vector cpue(1,nyrs)
  init_number rho
  init_number wk
  init_number M
 LOCAL_CALCS
  if (M<=0) M=0.2;
 END_CALCS
  init_int phase_q

PARAMETER_SECTION
  init_bounded_number log_B0(4,15)
  init_bounded_numbr log_R(-5,10)
  init_number log_q(phase_q)
  vector B(1,nyrs+1)
  vector N(1,nyrs+1)
  vector pred_cpue(1,nyrs)
  sdreport_vector depletion(1,nyrs+1)
  objective_function_valu obj

PROCEDURE_SECTION
  population();
  pred_cpue=mfexp(log_q)*B(1,nyrs);
  obj=0.5*norm2(log(cpue)-log(pred_cpue));
  depletion=B/B(1);

FUNCTION population
  B(1)=mfexp(log_B0);
  N(1)=B(1)/wk;
  dvariable R=mfexp(log_R);
  for (int t=1;t<=nyrs;t++)
  {
    dvariable surv=mfexp(-M)*(1.-catch_obs(t)/B(t));
    B(t+1)=surv*(rho*B(t)+R*wk);
    N(t+1)=surv*N(t)+R;
  }

FUNCTION report_depletion
  cout << depletion << endl;

BETWEEN PHASES SECTION
  cout << "phase done" << endl;

FINAL_SECTION
  report_depletion();
