// A surplus production model fitted to catch and a survey index.
DATA_SECTION
  init_int fyear
  init_int lyear
  init_vector catches(fyear,lyear)
  init_vector survey(fyear,lyear)
  init_number cv_survey
  int nyears
  !! nyears=lyear-fyear+1;

PARAMETER_SECTION
  init_bounded_number log_r(-4,1)
  init_bounded_number log_K(3,12)
  init_bounded_number log_q(-15,2)
  init_number log_b0(1.5)
  vector biomass(fyear,lyear+1)
  vector pred_survey(fyear,lyear)
  sdreport_number msy
  objective_function nll

PROCEDURE_SECTION
  dynamics();
  observation_model();
  msy=mfexp(log_r)*mfexp(log_K)/4.;

FUNCTION dynamics
  dvariable r=mfexp(log_r);
  dvariable K=mfexp(log_K);
  biomass(fyear)=K*mfexp(log_b0);
  for (int y=fyear;y<=lyear;y++)
  {
    biomass(y+1)=biomass(y)+r*biomass(y)*(1.-biomass(y)/K)-catches(y);
    if (biomass(y+1)<1.) biomass(y+1)=1.;
  }

FUNCTION observation_model
  pred_survey=mfexp(log_q)*biomass(fyear,lyear);
  dvar_vector resid=log(survey)-log(pred_survey);
nll=0.5*norm2(resid)/square(cv_survey);

REPORT SECTION
  report << "biomass" << endl << biomass << endl;
  report << "msy " << msy << endl;
