// catch_at_age.tpl: a small catch-at-age model.
//
// The stock is followed through nyears years and nages ages. Each year a
// cohort of recruits enters at the first age; every age then dies of natural
// mortality M (known) and of fishing mortality F(y)*sel(a), where the yearly
// fishing mortality and the logistic selectivity are estimated. The catch at
// age follows the Baranov equation, and the observed catches are fitted on
// the log scale.
//
// Translate it with:   tplc catch_at_age
// which writes catch_at_age.cpp and the header catch_at_age.htp.
//
// A template is a sequence of sections. Lines inside a section are
// indented; a line that starts in the first column is a section header, a
// FUNCTION line or a comment.

DATA_SECTION
  // Each declaration reads its value from the data file, in this order.
  init_int nyears                         // number of years
  init_int nages                          // number of ages
  init_number M                           // natural mortality, per year
  init_vector weight(1,nages)             // mean weight at age
  init_matrix obs_catch(1,nyears,1,nages) // observed catch in numbers
  // Plain members are not read; they can be filled in by code.
  number log_obs_total

 LOCAL_CALCS
    // Code between LOCAL_CALCS and END_CALCS runs once, after the data
    // above has been read.
    log_obs_total=0.0;
 END_CALCS

PARAMETER_SECTION
  // init_ objects are estimated. Bounds come after the dimensions; a last
  // number, if given, is the phase in which the parameter becomes active.
  init_bounded_vector log_recruits(1,nyears,-5.0,20.0)
  init_bounded_number log_N0(-5.0,20.0)
  init_bounded_vector log_F(1,nyears,-10.0,1.0,2)
  init_bounded_number sel50(0.5,10.0,3)
  init_bounded_number sel_slope(0.1,5.0,3)
  init_bounded_number log_sigma(-3.0,1.0,2)

  // Objects without init_ are computed from the parameters.
  vector sel(1,nages)                     // selectivity at age
  matrix N(1,nyears,1,nages)              // numbers at age
  matrix Z(1,nyears,1,nages)              // total mortality
  matrix pred_catch(1,nyears,1,nages)     // predicted catch
  sdreport_vector F(1,nyears)             // reported with its standard error
  objective_function_value nll            // what the minimizer minimizes

INITIALIZATION_SECTION
  // Starting values: a name and a value, several per line if wished.
  log_N0 10.0  sel50 3.0  sel_slope 1.0
  log_sigma -1.0

PROCEDURE_SECTION
  // This code runs at every evaluation of the objective function.
  compute_selectivity();
  compute_numbers();
  compute_catch();
  nll=catch_likelihood();

FUNCTION compute_selectivity
  // A void FUNCTION: its lines become the member function
  // model_parameters::compute_selectivity.
  for (int a=1;a<=nages;a++)
  {
    sel(a)=1.0/(1.0+exp(-sel_slope*(a-sel50)));
  }

FUNCTION compute_numbers
  for (int y=1;y<=nyears;y++)
  {
    F(y)=exp(log_F(y));
    for (int a=1;a<=nages;a++)
    {
      Z(y,a)=M+F(y)*sel(a);
    }
  }
  // The first year starts from an equilibrium age structure.
  N(1,1)=exp(log_recruits(1));
  for (int a=2;a<=nages;a++)
  {
    N(1,a)=exp(log_N0)*exp(-M*(a-1));
  }
  // Later years: recruits enter, every other age survives from the year before.
  for (int y=2;y<=nyears;y++)
  {
    N(y,1)=exp(log_recruits(y));
    for (int a=2;a<=nages;a++)
    {
      N(y,a)=N(y-1,a-1)*exp(-Z(y-1,a-1));
    }
  }

FUNCTION compute_catch
  for (int y=1;y<=nyears;y++)
  {
    for (int a=1;a<=nages;a++)
    {
      pred_catch(y,a)=F(y)*sel(a)/Z(y,a)*(1.0-exp(-Z(y,a)))*N(y,a);
    }
  }

FUNCTION dvariable catch_likelihood()
  // A typed FUNCTION returns a value: here the negative log-likelihood of
  // lognormal catch errors with standard deviation exp(log_sigma).
  dvariable sigma=exp(log_sigma);
  dvariable result=0.0;
  for (int y=1;y<=nyears;y++)
  {
    for (int a=1;a<=nages;a++)
    {
      dvariable r=log(obs_catch(y,a)+1.0)-log(pred_catch(y,a)+1.0);
      result+=log_sigma+0.5*square(r/sigma);
    }
  }
  return result;

REPORT_SECTION
  // The report file is written at the end of the run; `report` is its stream.
  report << "fishing mortality" << endl << F << endl;
  report << "selectivity" << endl << sel << endl;
  report << "predicted catch" << endl << pred_catch << endl;
  report << "numbers at age" << endl << N << endl;
