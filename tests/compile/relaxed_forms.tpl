// The forms that -relaxed adds: calculation-block openers and closers at
// every indentation, tab-indented lines of PRELIMINARY_CALCS_SECTION and
// BETWEEN_PHASES_SECTION, and FUNCTION argument lists over several lines.
DATA_SECTION
  init_int n
  int k
LOCAL_CALCS
    k=n;
  END_CALCS
  number d
	LOC_CALCS ; // tab
	  d=2.0;
END_CALCULATIONS
PARAMETER_SECTION
  init_number a
  init_vector v(1,n)
  objective_function_value f
    LOCAL_CALCULATIONS
  f=0.0;
	END_CALCS // closes
PRELIMINARY_CALCS_SECTION
	d=3.0; // a tab first
	 k=k+1;
PROCEDURE_SECTION
  f=scaled(a,
           d)+sum(v);
  f+=twice(a, 2.0);
FUNCTION dvariable scaled(const dvariable& z, // the value (kg
                          double s)
  return z*s;
FUNCTION_DECLARATION double halve(double z,
	double s)
FUNCTION dvariable twice(const dvariable& z,
    double s) // defined here
  return z*s;
BETWEEN_PHASES_SECTION
	k=k+1;
