# Shared helpers for registering tests.
#
# bm_add_test(NAME COMMAND command... LABELS ... [TIMEOUT s] [ENVIRONMENT var=value...])
#   a test run by ctest; every test of the project is registered through it, so that each has
#   one limit that every watch over it honours (below). Every test names its labels (the README
#   lists them).
# bm_add_qtest(NAME SOURCES... [LIBS ...] LABELS ... [TIMEOUT s] [ENVIRONMENT ...] [RUN_WITH command...])
#   a QtTest program, registered with bm_add_test.
# bm_gui_test_command(VAR)
#   the command prefix that runs a GUI test under its own Xvfb server on the xcb platform.
# bm_add_test_folders()
#   adds every folder beside the calling CMakeLists.txt that has a CMakeLists.txt of its own.
#
# A test's limit is TIMEOUT seconds (300 when not given), one number for the whole run:
# - `timeout` sends SIGTERM to the test's process group once the test has run that long: a QtTest
#   program says which function it was in ("QFATAL : tst_x::f() Received signal 15", after a
#   stack; bm-xvfb-run keeps its X server until then), and a Qt Quick Test runner's output ends
#   after the last case it finished. BM_TEST_GRACE seconds later `timeout` kills whatever is left.
# - QtTest's watchdog, which ends a single function after QTEST_FUNCTION_TIMEOUT ms (300 s unless
#   set), gets the same limit: one function may take all of the test's time, and a hung one is
#   named by the signal above whenever it started.
# - ctest's own TIMEOUT is one more grace later, so it only steps in if `timeout` itself fails.
# bm_check_test_limits, deferred to the end of every folder that registers a test, stops the
# configuration when a test of that folder did not come through bm_add_test or had its TIMEOUT
# changed afterwards.
include(CMakeParseArguments)

set(BM_TEST_GRACE 60)
# Every limit is multiplied by it: a sanitizer build (BmSanitizers.cmake) runs several times slower.
set(BM_TIMEOUT_SCALE 1 CACHE STRING "Factor of every test's limit")
find_program(BM_TIMEOUT_PROGRAM timeout REQUIRED)

function(bm_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "COMMAND;LABELS;ENVIRONMENT" ${ARGN})
  if(NOT T_LABELS)
    message(FATAL_ERROR "bm_add_test(${name}): no LABELS given")
  endif()
  if(NOT T_COMMAND OR T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "bm_add_test(${name}): COMMAND missing or unknown arguments: ${T_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  math(EXPR T_TIMEOUT "${T_TIMEOUT} * ${BM_TIMEOUT_SCALE}")
  math(EXPR function_ms "${T_TIMEOUT} * 1000")
  math(EXPR backstop "${T_TIMEOUT} + 2 * ${BM_TEST_GRACE}")
  # The watchdog's variable is part of the command, where no later ENVIRONMENT property replaces it.
  add_test(NAME ${name} COMMAND env QTEST_FUNCTION_TIMEOUT=${function_ms}
    ${BM_TIMEOUT_PROGRAM} --verbose --kill-after=${BM_TEST_GRACE} ${T_TIMEOUT} ${T_COMMAND})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${backstop} BM_TEST_LIMIT ${T_TIMEOUT}
    LABELS "${T_LABELS}")
  if(T_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}")
  endif()
  get_property(checked DIRECTORY PROPERTY BM_TEST_LIMITS_CHECKED)
  if(NOT checked)
    set_property(DIRECTORY PROPERTY BM_TEST_LIMITS_CHECKED TRUE)
    cmake_language(DEFER CALL bm_check_test_limits)
  endif()
endfunction()

function(bm_check_test_limits)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} BM_TEST_LIMIT limit)
    if(NOT limit)
      message(FATAL_ERROR "Test ${test} in ${CMAKE_CURRENT_SOURCE_DIR} was not registered with "
        "bm_add_test (cmake/BmTesting.cmake), which gives every test its one limit")
    endif()
    get_test_property(${test} TIMEOUT timeout)
    math(EXPR backstop "${limit} + 2 * ${BM_TEST_GRACE}")
    if(NOT timeout EQUAL backstop)
      message(FATAL_ERROR "Test ${test} in ${CMAKE_CURRENT_SOURCE_DIR}: TIMEOUT ${timeout} was set "
        "after bm_add_test; give its limit as bm_add_test's TIMEOUT instead")
    endif()
  endforeach()
endfunction()

function(bm_add_qtest name)
  # RUN_WITH: a command line the test runs under (such as setpriv with its options).
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS;ENVIRONMENT;RUN_WITH" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE Qt5::Test ${T_LIBS})
  bm_add_test(${name} COMMAND ${T_RUN_WITH} $<TARGET_FILE:${name}> LABELS ${T_LABELS}
    TIMEOUT ${T_TIMEOUT} ENVIRONMENT ${T_ENVIRONMENT})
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
