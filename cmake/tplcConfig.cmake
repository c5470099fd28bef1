# The tplc package: the imported executable tplc::tplc and the function
# tplc_add_model (see tplc_add_model.cmake beside this file).
include("${CMAKE_CURRENT_LIST_DIR}/tplcTargets.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/tplc_add_model.cmake")
