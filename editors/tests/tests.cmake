# The tests of the editor files (included from editors/CMakeLists.txt).
set(editors_tests ${CMAKE_CURRENT_SOURCE_DIR}/tests)

# The reference page: groff silent, and every keyword in its tables.
add_test(NAME editors.manual_page
         COMMAND sh ${editors_tests}/manual_page_test.sh ${editors_manual_page} ${PROJECT_VERSION}
                 ${editors_vim}/syntax/tpl.vim)

# Vim: the filetype of *.tpl and the syntax groups of chosen words of the
# sample templates.
add_test(NAME editors.vim_syntax COMMAND sh ${editors_tests}/vim_test.sh ${editors_vim})

if(TPLC_EDITORS_NPM)
  # The TextMate grammar over the annotated sample templates, with the C++
  # grammar of the npm packages for the embedded code.
  file(GLOB grammar_samples CONFIGURE_DEPENDS ${editors_tests}/*.tpl)
  set(cpp_grammars ${npm_dir}/node_modules/tm-grammars/grammars)
  add_test(NAME editors.grammar
           COMMAND ${npm_dir}/node_modules/.bin/vscode-tmgrammar-test --compact -g ${editors_grammar}
                   -g ${cpp_grammars}/cpp.json -g ${cpp_grammars}/cpp-macro.json ${grammar_samples}
           WORKING_DIRECTORY ${npm_dir})
  # The packaged extension holds what VS Code needs.
  add_test(NAME editors.vsix
           COMMAND ${TPLC_NODE} ${editors_tests}/vsix_test.js ${npm_dir} ${editors_vsix} ${editors_grammar})
endif()
