# Run after each link of a test program (see sorvaldi_test): lists the program's GoogleTest tests and writes
# CTEST_FILE, which registers them with CTest one suite per entry, split by engine for the tests run on both
# (their names end in /SQLite or /PostgreSQL). One process then runs a whole suite: starting a sanitized
# program costs more than most tests take, and every test still gets its own fresh database.
#
# Entries are named "<program>:<GoogleTest filter>", the filter being what runs them by hand:
#   accounts_tests:Engines/Vouchers.*/SQLite      accounts_tests --gtest_filter='Engines/Vouchers.*/SQLite'
#
# Input: TEST_EXECUTABLE, PROGRAM, CTEST_FILE, TEST_PROPERTIES (a ;-list of property names and values).
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0)
  file(REMOVE "${CTEST_FILE}")
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${rc}):\n${listing}${errors}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(filters "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #]+)\\.")
    set(suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([^ #]+)")
    set(test "${CMAKE_MATCH_1}")
    if(test MATCHES "/(SQLite|PostgreSQL)$")
      set(filter "${suite}.*/${CMAKE_MATCH_1}")
    else()
      set(filter "${suite}.*")
    endif()
    if(NOT filter IN_LIST filters)
      list(APPEND filters "${filter}")
    endif()
  endif()
endforeach()

# A suite whose tests all skipped (PostgreSQL without a test server) is reported as skipped. GoogleTest then ends
# its output with the list of skipped tests; a failure would follow it with its own list, and must not be
# taken for a skip: the pattern holds the whole tail, up to the end of the output, with real line breaks.
set(nl "\n")
set(skipped "\\[  PASSED  \\] 0 tests\\.${nl}\\[  SKIPPED \\] [0-9]+ tests?, listed below:${nl}(\\[  SKIPPED \\] [^${nl}]*${nl})*$")

set(properties "")
foreach(p IN LISTS TEST_PROPERTIES)
  string(APPEND properties " [==[${p}]==]")
endforeach()
set(content "")
foreach(filter IN LISTS filters)
  set(name "${PROGRAM}:${filter}")
  string(APPEND content
    "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES${properties}\n"
    "  SKIP_REGULAR_EXPRESSION [==[${skipped}]==])\n")
endforeach()
file(WRITE "${CTEST_FILE}" "${content}")
