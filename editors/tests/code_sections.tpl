// SYNTAX TEST "source.tpl" "code sections, FUNCTION lines and the C++ in them"
DATA_SECTION
PARAMETER_SECTION
  objective_function_value f
PROCEDURE_SECTION
// <----------------- keyword.control.section.tpl
  f=0.0; // a C++ comment, copied
//^ meta.section.procedure-section.tpl meta.embedded.block.cpp source.cpp
//       ^^ comment.line.double-slash.cpp
	for (int i=0;i<3;i++)
//^^ source.cpp keyword.control.for.cpp
  /* a block comment
     that runs over lines */
//   ^^^^ source.cpp comment.block.cpp

  f+=1;
//^ source.cpp
// An indented header word is C++, not a header.
  REPORT_SECTION;
//^^^^^^^^^^^^^^ source.cpp - keyword.control.section.tpl
// A line in the first column ends the C++ lines; text there is an error.
f=1;
// <---- invalid.illegal.unindented.tpl - source.cpp

FUNCTION compute_x
// <-------- meta.function.tpl keyword.other.function.tpl
//       ^^^^^^^^^ entity.name.function.tpl
  f+=x;
//^ meta.function.tpl meta.embedded.block.cpp source.cpp

FUNCTION dvar_vector growth(const int i) // note
// <-------- keyword.other.function.tpl
//       ^^^^^^^^^^^ entity.name.type.tpl
//                   ^^^^^^ entity.name.function.tpl
//                         ^^^^^^^^^^^^^ meta.function.parameters.tpl
//                          ^^^^^ storage.modifier.specifier.const.cpp
//                                       ^^^^^^^ comment.line.double-slash.tpl
  return x;
//^^^^^^ source.cpp keyword.control.return.cpp
FUNCTION_DECLARATION double height(double y)
// <-------------------- keyword.other.function.tpl
//                   ^^^^^^ entity.name.type.tpl
//                          ^^^^^^ entity.name.function.tpl
FUNCTION_DECLARATION k
// <-------------------- keyword.other.function.tpl
//                   ^ entity.name.function.tpl

PRELIMINARY_CALCS_SECTION
// <------------------------- keyword.control.section.tpl
 f=0;
//^ meta.section.preliminary-calcs-section.tpl source.cpp
// A tab does not indent a line here.
	f=1;
// <----- invalid.illegal.tab-indented.tpl

PRELIMINARY_CALCULATIONS_SECTION
// <-------------------------------- keyword.control.section.tpl
 f=0;
//^ meta.section.preliminary-calculations-section.tpl source.cpp

BETWEEN_PHASES_SECTION
// <---------------------- keyword.control.section.tpl
 f=0;
//^ meta.section.between-phases-section.tpl source.cpp
	f=1;
// <----- invalid.illegal.tab-indented.tpl

REPORT_SECTION
// <-------------- keyword.control.section.tpl
  report << f << endl;
//^^^^^^ meta.section.report-section.tpl source.cpp
//          ^ source.cpp

FINAL_SECTION
// <------------- keyword.control.section.tpl
	cout << f;
//^^^ meta.section.final-section.tpl source.cpp

SLAVE_SECTION
// <------------- keyword.control.section.tpl
	return imatrix(1,1,1,1);
//^^^^^ meta.section.slave-section.tpl source.cpp keyword.control.return.cpp
