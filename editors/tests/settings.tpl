// SYNTAX TEST "source.tpl" "GLOBALS_SECTION, TOP_OF_MAIN_SECTION, INITIALIZATION_SECTION and RUNTIME_SECTION lines"
GLOBALS_SECTION
// <--------------- keyword.control.section.tpl
  #include <cmath>
//^^^^^^^^ meta.section.globals-section.tpl source.cpp
  const double pi=3.14159;
//^^^^^ source.cpp storage.modifier.specifier.const.cpp
DATA_SECTION
  init_int n
PARAMETER_SECTION
  init_number a
  init_bounded_number b(0,1)
  objective_function_value f
INITIALIZATION_SECTION
// <---------------------- keyword.control.section.tpl
  a 0.5  b -1.5e-3; p->c 2
//^ meta.section.initialization-section.tpl variable.other.tpl
//  ^^^ constant.numeric.tpl
//       ^ variable.other.tpl
//         ^^^^^^^ constant.numeric.tpl
//                  ^^^^ variable.other.tpl
//                       ^ constant.numeric.tpl
  // starting values
//^^^^^^^^^^^^^^^^^^ comment.line.double-slash.tpl
// A value in parentheses is no entry.
  a (1)
//^ invalid.illegal.unknown.tpl
//  ^^^ invalid.illegal.unknown.tpl
PROCEDURE_SECTION
  f=square(a);
RUNTIME_SECTION
// <--------------- keyword.control.section.tpl
  maximum_function_evaluations 200,500,2000
//^^^^^^^^^^^^^^^^^^^^^^^^^^^^ meta.section.runtime-section.tpl keyword.other.setting.tpl
//                             ^^^^^^^^^^^^ meta.setting.list.tpl
//                             ^^^ constant.numeric.tpl
//                                ^ punctuation.separator.comma.tpl
  convergence_criteria .1 .01 1e-4 // part of the list
//^^^^^^^^^^^^^^^^^^^^ keyword.other.setting.tpl
//                     ^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^ meta.setting.list.tpl
//                                 ^^ - comment.line.double-slash.tpl
// A tab after the setting makes the line an error.
  convergence_criteria	.1
//^^^^^^^^^^^^^^^^^^^^ - keyword.other.setting.tpl
//^^^^^^^^^^^^^^^^^^^^ invalid.illegal.unknown.tpl
TOP_OF_MAIN_SECTION
// <------------------- keyword.control.section.tpl
  arrmblsize=200000;
//^^^^^^^^^^ meta.section.top-of-main-section.tpl source.cpp
