// Yield per recruit over a grid of fishing mortalities.
GLOBALS_SECTION
  #include <iostream>
  const int ngrid=50;

DATA_SECTION
  init_int nages
  init_vector weight(1,nages)
  init_vektor sel(1,nages)
  init_number M
  init_number Fmax
  vector Fgrid(1,ngrid)
 LOCAL_CALCS
  for (int i=1;i<=ngrid;i++)
    Fgrid(i)=Fmax*(i-1)/(ngrid-1.);
 END_CALCS

PARAMETER_SECTION
  init_bounded_number logF(-5,1)
  number ypr
  vector N(1,nages)
  objective_function_value negypr

PROCEDURE SECTIONS
  ypr=calc_ypr(mfexp(logF));
  negypr=-ypr;

FUNCTION dvariable calc_ypr(const dvariable& F)
  dvar_vector Z=F*sel+M;
  N(1)=1.;
  for (int a=2;a<=nages;a++)
    N(a)=N(a-1)*mfexp(-Z(a-1));
  return sum(elem_prod(elem_div(F*sel,Z),elem_prod(1.-mfexp(-Z),elem_prod(N,weight))));

REPORT_SECTION
  for (int i=1;i<=ngrid;i++)
    report << Fgrid(i) << " " << calc_ypr(Fgrid(i)) << endl;
  report << "Fmax " << mfexp(logF) << endl;

TOP_OF_MAIN SECTION
  arrmblsize=200000;
