# Run as a script (cmake -P) after a GoogleTest program is linked: lists the program's test
# suites (a fixture, or one table of cases) and writes them to OUTPUT as CTest tests, one
# process per suite, named PREFIX followed by the suite's name.
#   PROGRAM            the test program
#   PREFIX             the start of every CTest name (the folder path in dots)
#   WORKING_DIRECTORY  where each suite runs
#   OUTPUT             the CTest script written
#   TEST_TIMEOUT       the seconds one test may take; a suite may take as much for each test
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKING_DIRECTORY}"
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status
                TIMEOUT 60)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${PROGRAM} could not list its tests (${status}):\n${listing}${errors}")
endif()

# A table's cases carry their parameter as a comment ("  # GetParam() = ..."), which may hold
# any character; the names themselves hold none that a CMake list treats apart.
string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(script "")
set(suite "")
set(tests 0)
macro(add_suite)
  if(NOT suite STREQUAL "" AND tests GREATER 0)
    math(EXPR timeout "${tests} * ${TEST_TIMEOUT}")
    string(APPEND script
           "add_test([==[${PREFIX}${suite}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
           "set_tests_properties([==[${PREFIX}${suite}]==] PROPERTIES"
           " WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==] TIMEOUT ${timeout})\n")
  endif()
endmacro()
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ].*)\\.$")
    add_suite()
    set(suite "${CMAKE_MATCH_1}")
    set(tests 0)
  elseif(line MATCHES "^  [^ ]")
    math(EXPR tests "${tests} + 1")
  endif()
endforeach()
add_suite()
file(WRITE "${OUTPUT}" "${script}")
