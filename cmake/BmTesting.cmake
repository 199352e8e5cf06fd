# Shared helpers for registering tests.
#
# bm_add_qtest(NAME SOURCES... [LIBS ...] LABELS ... [TIMEOUT s] [RUN_WITH command...])
#   a QtTest program run by ctest; every test names its labels (the README lists them).
# bm_gui_test_command(VAR)
#   the command prefix that runs a GUI test under its own Xvfb server on the xcb platform.
# bm_add_test_folders()
#   adds every folder beside the calling CMakeLists.txt that has a CMakeLists.txt of its own.
include(CMakeParseArguments)

function(bm_add_qtest name)
  # RUN_WITH: a command line the test runs under (such as setpriv with its options).
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS;RUN_WITH" ${ARGN})
  if(NOT T_LABELS)
    message(FATAL_ERROR "bm_add_qtest(${name}): no LABELS given")
  endif()
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE Qt5::Test ${T_LIBS})
  add_test(NAME ${name} COMMAND ${T_RUN_WITH} $<TARGET_FILE:${name}>)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}")
endfunction()

set(BM_XVFB_RUN ${CMAKE_CURRENT_LIST_DIR}/bm-xvfb-run)
function(bm_gui_test_command out)
  # Each GUI test gets its own X server, on a display the server chose itself.
  set(${out} ${BM_XVFB_RUN} env QT_QPA_PLATFORM=xcb PARENT_SCOPE)
endfunction()

function(bm_add_test_folders)
  file(GLOB dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir IN LISTS dirs)
    if(EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
