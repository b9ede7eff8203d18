# Small helpers shared by the folders' CMakeLists.

# sorvaldi_test(NAME SOURCES... LIBS ...): one GoogleTest binary registered with CTest.
# Tests that need PostgreSQL read SORVALDI_TEST_PG (a libpq connection string) from the environment,
# which ./test sets after starting its throwaway cluster.
function(sorvaldi_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()
