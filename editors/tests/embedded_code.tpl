// SYNTAX TEST "source.tpl" "embedded code: markers and calculation blocks of the declaration sections"
DATA_SECTION
  init_int n
  !!USER_CODE int k=0;
//^^^^^^^^^^^ keyword.control.marker.tpl
//           ^^^^^^^^^ meta.embedded.line.cpp
//            ^^^ storage.type.primitive.cpp
  !!CLASS dvector x(1,n)
//^^^^^^^ keyword.control.marker.tpl
//        ^^^^^^^^^^^^^^ meta.embedded.line.cpp
  !!  x=1;
//^^ keyword.control.marker.tpl
//  ^^^^^^ meta.embedded.line.cpp
  @@ dvector y(1,n)
//^^ keyword.control.marker.tpl
//   ^^^^^^^^^^^^^^ meta.embedded.line.cpp
// A marker after other text is no marker.
  init_int m !! x=1;
//           ^^ - keyword.control.marker.tpl
 LOCAL_CALCULATIONS
//^^^^^^^^^^^^^^^^^ meta.block.calculations.tpl keyword.control.block.tpl
    for (int i=1;i<=n;i++) k+=i;
//  ^^^ meta.block.calculations.tpl meta.embedded.block.cpp source.cpp keyword.control.for.cpp
    // a C++ comment, copied
//  ^^ source.cpp comment.line.double-slash.cpp
    init_int z
//  ^^^^^^^^ source.cpp
//  ^^^^^^^^ - storage.type.data.tpl
 END_CALCS
//^^^^^^^^ keyword.control.block.tpl
  init_vector after(1,n)
//^^^^^^^^^^^ storage.type.data.tpl
//^^^^^^^^^^^ - meta.block.calculations.tpl
// An opener needs exactly one blank or tab before it.
  LOC_CALCS
//^^^^^^^^^ - keyword.control.block.tpl
//^^^^^^^^^ invalid.illegal.unknown.tpl
	LOC_CALCS
//^^^^^^^^ keyword.control.block.tpl
   if (n>0)
// ^^ source.cpp keyword.control.if.cpp
	END_CALCULATIONS
//^^^^^^^^^^^^^^^ keyword.control.block.tpl

PARAMETER_SECTION
  init_number a
  !!CLASS ofstream ofs
//^^^^^^^ keyword.control.marker.tpl
  !!USER_CODE a=1;
//^^^^^^^^^^^ keyword.control.marker.tpl
// The copied member belongs to the data section alone.
  @@ dvector y(1,n)
//^^ - keyword.control.marker.tpl
//^^ invalid.illegal.unknown.tpl
 LOC_CALCS
//^^^^^^^^^ keyword.control.block.tpl
   a=2;
// ^ meta.embedded.block.cpp source.cpp
// A header ends the block.
PROCEDURE_SECTION
// <----------------- keyword.control.section.tpl - meta.block.calculations.tpl
