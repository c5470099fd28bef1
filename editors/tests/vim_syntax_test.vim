" Checks the syntax groups that the tpl syntax file gives to chosen words
" of the sample templates. Run with the sample folder as the current
" directory and the syntax file's folder first on 'runtimepath':
"
"   vim -u NONE -N -es -i NONE --cmd 'set rtp^=VIMDIR' \
"       --cmd 'let g:tpl_result = "RESULT"' -S vim_syntax_test.vim
"
" Each check names a file, a pattern that finds the line (the first
" match), a word of that line, the group that must be in the syntax stack
" at the word's first character, and a group that must not be. Prints one
" line per failure to the file RESULT, then the count, and quits with
" status 1 when any check failed.
filetype on
syntax on

let s:checks = [
  \ ['declarations.tpl', '^DATA_SECTION', 'DATA_SECTION', 'tplSection', ''],
  \ ['declarations.tpl', '^  init_int nyears', 'init_int', 'tplDataKeyword', ''],
  \ ['declarations.tpl', '^  init_int nyears', 'nyears', 'tplDeclName', ''],
  \ ['declarations.tpl', '^  init_int nyears', '// years', 'tplComment', ''],
  \ ['declarations.tpl', '^  init_matrix obs', '(1,', 'tplBounds', ''],
  \ ['declarations.tpl', '^  init_matrix obs', '1,nyears', 'tplNumber', ''],
  \ ['declarations.tpl', '^  3darray\|  3darray a3', '3darray', 'tplDataKeyword', ''],
  \ ['declarations.tpl', '^  init_bounded_number b', 'init_bounded_number', 'tplError', 'tplParameterKeyword'],
  \ ['declarations.tpl', '^  init_intx', 'init_intx', 'tplError', 'tplDataKeyword'],
  \ ['declarations.tpl', '^  init_bounded_vector_vector', 'init_bounded_vector_vector', 'tplParameterKeyword', ''],
  \ ['declarations.tpl', '^  number p', 'number', 'tplParameterKeyword', 'tplDataKeyword'],
  \ ['declarations.tpl', '^  init_adstring name', 'init_adstring', 'tplError', 'tplDataKeyword'],
  \ ['embedded_code.tpl', '^  !!USER_CODE int', '!!USER_CODE', 'tplMarkerData', ''],
  \ ['embedded_code.tpl', '^  !!USER_CODE int', 'int', 'tplMarkerCode', ''],
  \ ['embedded_code.tpl', '^  !!USER_CODE int', 'int', 'cType', ''],
  \ ['embedded_code.tpl', '^  @@ dvector', '@@', 'tplMarkerData', ''],
  \ ['embedded_code.tpl', '^ LOCAL_CALCULATIONS', 'LOCAL_CALCULATIONS', 'tplMarker', ''],
  \ ['embedded_code.tpl', '^    for (int i', 'for', 'tplCalcsCode', ''],
  \ ['embedded_code.tpl', '^    for (int i', 'for', 'cRepeat', ''],
  \ ['embedded_code.tpl', '^    init_int z', 'init_int', 'tplCalcsCode', 'tplDataKeyword'],
  \ ['embedded_code.tpl', '^ END_CALCS', 'END_CALCS', 'tplMarker', ''],
  \ ['embedded_code.tpl', '^  init_vector after', 'init_vector', 'tplDataKeyword', 'tplCalcs'],
  \ ['embedded_code.tpl', '^  LOC_CALCS', 'LOC_CALCS', 'tplError', 'tplMarker'],
  \ ['embedded_code.tpl', '^  !!CLASS ofstream', '!!CLASS', 'tplMarkerParameter', ''],
  \ ['embedded_code.tpl', '^PARAMETER_SECTION\n\%(.*\n\)*  @@', '@@', 'tplError', 'tplMarkerParameter'],
  \ ['code_sections.tpl', '^  f=0.0;', 'f=0.0', 'tplCode', ''],
  \ ['code_sections.tpl', '^  f=0.0;', '// a C++', 'cCommentL', 'tplComment'],
  \ ['code_sections.tpl', '^     that runs over lines', 'that', 'cComment', ''],
  \ ['code_sections.tpl', '^  REPORT_SECTION;', 'REPORT_SECTION', 'tplCode', 'tplSection'],
  \ ['code_sections.tpl', '^f=1;', 'f=1', 'tplUnindented', 'tplCode'],
  \ ['code_sections.tpl', '^FUNCTION compute_x', 'FUNCTION', 'tplFunctionKeyword', ''],
  \ ['code_sections.tpl', '^FUNCTION compute_x', 'compute_x', 'tplFunctionName', ''],
  \ ['code_sections.tpl', '^FUNCTION dvar_vector', 'dvar_vector', 'tplFunctionType', ''],
  \ ['code_sections.tpl', '^FUNCTION dvar_vector', 'growth', 'tplFunctionName', 'tplFunctionType'],
  \ ['code_sections.tpl', '^FUNCTION dvar_vector', 'th(', 'tplFunctionName', 'tplFunctionType'],
  \ ['code_sections.tpl', '^FUNCTION dvar_vector', 'const', 'tplFunctionArgs', ''],
  \ ['code_sections.tpl', '^FUNCTION dvar_vector', '// note', 'tplComment', ''],
  \ ['code_sections.tpl', '^  return x;', 'return', 'cStatement', ''],
  \ ['code_sections.tpl', '^FUNCTION_DECLARATION double', 'double', 'tplFunctionType', ''],
  \ ['code_sections.tpl', '^FUNCTION_DECLARATION double', 'ght(', 'tplFunctionName', 'tplFunctionType'],
  \ ['code_sections.tpl', '^PRELIMINARY_CALCS_SECTION\n\%(.*\n\)\{-}\t', "\t", 'tplTabIndented', ''],
  \ ['code_sections.tpl', '^ f=0;', 'f=0', 'tplCodeBlank', ''],
  \ ['code_sections.tpl', '^  report << f', 'report', 'tplCode', ''],
  \ ['settings.tpl', '^  #include <cmath>', '#include', 'tplCode', ''],
  \ ['settings.tpl', '^  a 0.5', 'a 0.5', 'tplInitName', ''],
  \ ['settings.tpl', '^  a 0.5', '0.5', 'tplInitValue', ''],
  \ ['settings.tpl', '^  a 0.5', '-1.5e-3', 'tplInitValue', ''],
  \ ['settings.tpl', '^  a (1)', '(1)', 'tplError', ''],
  \ ['settings.tpl', '^  maximum_function_evaluations', 'maximum_function_evaluations', 'tplSetting', ''],
  \ ['settings.tpl', '^  maximum_function_evaluations', '200', 'tplNumber', ''],
  \ ['settings.tpl', "^  convergence_criteria\t", 'convergence_criteria', 'tplError', 'tplSetting'],
  \ ['settings.tpl', '^  arrmblsize', 'arrmblsize', 'tplCode', ''],
  \ ]

" With g:tpl_checks, the file it names sets g:tpl_check_list, which
" stands in place of the checks above (the checks that the section rows
" test writes for its samples).
if exists('g:tpl_checks')
  execute 'source ' . fnameescape(g:tpl_checks)
  let s:checks = g:tpl_check_list
endif

let s:failures = 0
let s:out = []
for [s:file, s:pattern, s:word, s:group, s:absent] in s:checks
  execute 'silent edit ' . fnameescape(s:file)
  if &filetype !=# 'tpl'
    call add(s:out, s:file . ': the filetype is "' . &filetype . '", not tpl')
    let s:failures += 1
    continue
  endif
  call cursor(1, 1)
  " A pattern that runs over lines finds its last line.
  let s:end = search(s:pattern, 'cWe')
  let s:col = s:end > 0 ? stridx(getline(s:end), s:word) + 1 : 0
  if s:col <= 0
    call add(s:out, s:file . ': no line for /' . s:pattern . '/ with "' . s:word . '"')
    let s:failures += 1
    continue
  endif
  let s:stack = map(synstack(s:end, s:col), 'synIDattr(v:val, "name")')
  if index(s:stack, s:group) < 0 || (s:absent !=# '' && index(s:stack, s:absent) >= 0)
    call add(s:out, s:file . ':' . s:end . ':' . s:col . ': "' . s:word . '" has ' . string(s:stack)
          \ . ', expected ' . s:group . (s:absent !=# '' ? ' and not ' . s:absent : ''))
    let s:failures += 1
  endif
endfor

call add(s:out, (len(s:checks) - s:failures) . ' passed, ' . s:failures . ' failed')
" Ex mode shows no messages: the lines go to the result file.
call writefile(s:out, g:tpl_result)
execute s:failures ? 'cquit' : 'qall!'
