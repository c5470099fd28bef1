DATA_SECTION
  init_int years
  init_number catch_total
PARAMETER_SECTION
  init_bounded_number q(0,1)
  objective_function_value f
PROCEDURE_SECTION
  f=square(catch_total-q*years);
REPORT_SECTION
  report << q << endl;
