# tplc_add_model(<target> <template.tpl> [OPTIONS <option>...])
#
# Translates the model template with tplc as part of building <target>:
# a custom command runs
#
#   tplc -lines -gnu_errors -all_errors -o <dir> <option>... <template without .tpl>
#
# where <dir> is ${CMAKE_CURRENT_BINARY_DIR}/tplc/<NAME>, made now, and NAME
# is the template's file name without .tpl. Its outputs are NAME.cpp and
# NAME.htp, and NAME.def with -dll or -gaussdll; it runs again when the
# template or the tplc executable changes. NAME.cpp becomes a source of
# <target> and <dir> one of its include directories, so that the include
# line of NAME.cpp finds NAME.htp. TPLC_<target>_OUTPUTS is set in the
# caller's scope to the outputs of this call.
#
# The translator is the target tplc::tplc: the imported executable of an
# installed package, or in a build tree that holds this project (through
# add_subdirectory or FetchContent) the tplc built there.
#
# A template written in the forms that many templates in use have, with its
# calculation blocks or FUNCTION heads in their forms, is built with
#
#   tplc_add_model(growth models/growth.tpl OPTIONS -relaxed)
#
# A relative template path is taken from ${CMAKE_CURRENT_SOURCE_DIR}. Two
# templates of one NAME cannot be added in one directory: their outputs
# would be the same files.
function(tplc_add_model target template)
  cmake_parse_arguments(PARSE_ARGV 2 TPLC "" "" "OPTIONS")
  if(TPLC_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tplc_add_model: unexpected arguments: ${TPLC_UNPARSED_ARGUMENTS} (use OPTIONS <option>...)")
  endif()
  if(NOT TARGET ${target})
    message(FATAL_ERROR "tplc_add_model: ${target} is not a target; create it first (add_executable, add_library)")
  endif()
  if(NOT TARGET tplc::tplc)
    message(FATAL_ERROR "tplc_add_model: no target tplc::tplc; use find_package(tplc) or add this project first")
  endif()
  if(NOT template MATCHES "\\.tpl$")
    message(FATAL_ERROR "tplc_add_model: the template ${template} does not end in .tpl")
  endif()

  get_filename_component(path "${template}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REGEX REPLACE "\\.tpl$" "" base "${path}")
  get_filename_component(name "${base}" NAME)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/tplc/${name}")
  file(MAKE_DIRECTORY "${dir}")

  set(outputs "${dir}/${name}.cpp" "${dir}/${name}.htp")
  if("-dll" IN_LIST TPLC_OPTIONS OR "-gaussdll" IN_LIST TPLC_OPTIONS)
    list(APPEND outputs "${dir}/${name}.def")
  endif()
  get_property(taken DIRECTORY PROPERTY TPLC_MODEL_NAMES)
  if(name IN_LIST taken)
    message(FATAL_ERROR "tplc_add_model: a template named ${name}.tpl was already added in this directory")
  endif()
  set_property(DIRECTORY APPEND PROPERTY TPLC_MODEL_NAMES "${name}")

  add_custom_command(
    OUTPUT ${outputs}
    COMMAND tplc::tplc -lines -gnu_errors -all_errors -o "${dir}" ${TPLC_OPTIONS} "${base}"
    DEPENDS "${path}" tplc::tplc
    COMMENT "Translating model template ${template} with tplc"
    VERBATIM)
  target_sources(${target} PRIVATE "${dir}/${name}.cpp")
  target_include_directories(${target} PRIVATE "${dir}")
  set(TPLC_${target}_OUTPUTS ${outputs} PARENT_SCOPE)
endfunction()
