DATA_SECTION
  init_int n
  init_vector y(1,n)
PARAMETER_SECTION
  init_number a
  init_number b
  objective_function_value f
PROCEDURE_SECTION
  f=0;
  for (int i=1;i<=n;i++)
  {
    f+=square(y(i)-a-b*i);
  }
