# The tests of the editor files (included from editors/CMakeLists.txt).
set(editors_tests ${CMAKE_CURRENT_SOURCE_DIR}/tests)

# The reference page: groff silent, and every keyword in its tables.
add_test(NAME editors.manual_page
         COMMAND sh ${editors_tests}/manual_page_test.sh ${editors_manual_page} ${PROJECT_VERSION}
                 ${editors_vim}/syntax/tpl.vim)

# Vim: the filetype of *.tpl and the syntax groups of chosen words of the
# sample templates.
add_test(NAME editors.vim_syntax COMMAND sh ${editors_tests}/vim_test.sh ${editors_vim})

# The readers of the section rows (the reference page, the completion of
# the language server, the TextMate grammar) against what the translator
# does with generated templates; the first test writes the grammar samples
# that the second runs.
find_package(GTest REQUIRED)
set(section_rows_samples ${CMAKE_CURRENT_BINARY_DIR}/section_rows)
add_executable(section_rows_test ${editors_tests}/section_rows_test.cpp)
target_link_libraries(section_rows_test PRIVATE tplc_editor_generate tplc_lsp GTest::gtest_main tplc_warnings)
target_compile_definitions(section_rows_test PRIVATE TPLC_AGREEMENT_SAMPLES="${section_rows_samples}")
add_test(NAME editors.section_rows COMMAND section_rows_test)
set_tests_properties(editors.section_rows PROPERTIES FIXTURES_SETUP section_rows_samples)
add_test(NAME editors.section_rows_vim
         COMMAND sh ${editors_tests}/vim_test.sh ${editors_vim} ${section_rows_samples}
                 ${section_rows_samples}/vim_checks.vim)
set_tests_properties(editors.section_rows_vim PROPERTIES FIXTURES_REQUIRED section_rows_samples)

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
  add_test(NAME editors.section_rows_grammar
           COMMAND sh -c "\"$0\" --compact -g \"$1\" -g \"$2\" -g \"$3\" \"$4\"/*.tpl"
                   ${npm_dir}/node_modules/.bin/vscode-tmgrammar-test ${editors_grammar}
                   ${cpp_grammars}/cpp.json ${cpp_grammars}/cpp-macro.json ${section_rows_samples}
           WORKING_DIRECTORY ${npm_dir})
  set_tests_properties(editors.section_rows_grammar PROPERTIES FIXTURES_REQUIRED section_rows_samples)
endif()
