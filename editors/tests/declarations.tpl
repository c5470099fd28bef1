// SYNTAX TEST "source.tpl" "declaration sections: the keywords of each section, names, bounds lists, comments"
// Before the first header only comments stand.
// <-- comment.line.double-slash.tpl
DATA_SECTION
// <------------ keyword.control.section.tpl
  init_int nyears   // years
//^^^^^^^^ storage.type.data.tpl
//         ^^^^^^ variable.other.declaration.tpl
//                  ^^^^^^^^ comment.line.double-slash.tpl
  init_matrix obs(1,nyears,1,n->ages)
//^^^^^^^^^^^ meta.section.data-section.tpl storage.type.data.tpl
//            ^^^ variable.other.declaration.tpl
//               ^^^^^^^^^^^^^^^^^^^^ meta.bounds.tpl
//                ^ constant.numeric.tpl
//                  ^^^^^^ variable.other.tpl
//                        ^ punctuation.separator.comma.tpl
//                           ^^^^^^^ variable.other.tpl
  number x   ivector iv(1,5)  3darray a3(1,2,1,2,1,2)
//^^^^^^ storage.type.data.tpl
//           ^^^^^^^ storage.type.data.tpl
//                   ^^ variable.other.declaration.tpl
//                            ^^^^^^^ storage.type.data.tpl
//                                    ^^ variable.other.declaration.tpl
// Keywords of the parameter section alone are no keywords here.
  init_bounded_number b(0,1)
//^^^^^^^^^^^^^^^^^^^ - storage.type.data.tpl
//^^^^^^^^^^^^^^^^^^^ - storage.type.parameter.tpl
//^^^^^^^^^^^^^^^^^^^ invalid.illegal.unknown.tpl
  objective_function_value f
//^^^^^^^^^^^^^^^^^^^^^^^^ invalid.illegal.unknown.tpl
// A keyword that only begins with a keyword is no keyword.
  init_intx n
//^^^^^^^^^ - storage.type.data.tpl
  init_line_adstring title
//^^^^^^^^^^^^^^^^^^ storage.type.data.tpl
  SPinit_4darray d4
//^^^^^^^^^^^^^^ storage.type.data.tpl

PARAMETER_SECTION
// <----------------- keyword.control.section.tpl
  init_number_vector v(1,3)
//^^^^^^^^^^^^^^^^^^ storage.type.parameter.tpl
//                   ^ variable.other.declaration.tpl
  init_bounded_vector_vector w(1,3,1,4,-2.5,2.5,3)
//^^^^^^^^^^^^^^^^^^^^^^^^^^ meta.section.parameter-section.tpl storage.type.parameter.tpl
//                           ^ variable.other.declaration.tpl
//                                     ^ keyword.operator.tpl
//                                      ^^^ constant.numeric.tpl
  SPinit_bounded_3darray s3(1,2,1,2,1,2,0,1)
//^^^^^^^^^^^^^^^^^^^^^^ storage.type.parameter.tpl
  number p
//^^^^^^ storage.type.parameter.tpl
//^^^^^^ - storage.type.data.tpl
  objective_function_value f   // the value minimized
//^^^^^^^^^^^^^^^^^^^^^^^^ storage.type.parameter.tpl
//                         ^ variable.other.declaration.tpl
//                             ^^ comment.line.double-slash.tpl
// Keywords of the data section alone are no keywords here.
  init_adstring name
//^^^^^^^^^^^^^ - storage.type.parameter.tpl
//^^^^^^^^^^^^^ - storage.type.data.tpl
//^^^^^^^^^^^^^ invalid.illegal.unknown.tpl
  ivector iv(1,5)
//^^^^^^^ - storage.type.parameter.tpl
// A bounds list with a blank is not one.
  init_vector q(1, n)
//^^^^^^^^^^^ storage.type.parameter.tpl
//            ^ variable.other.declaration.tpl
//             ^^^ - meta.bounds.tpl
//             ^^^ invalid.illegal.unknown.tpl
