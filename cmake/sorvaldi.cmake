# Small helpers shared by the folders' CMakeLists.

set(SORVALDI_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# sorvaldi_test(NAME SOURCES... LIBS ...): one GoogleTest program registered with CTest, a suite per entry
# (gtest_suites.cmake).
# Tests that need PostgreSQL read SORVALDI_TEST_PG (a libpq connection string) from the environment,
# which ./test sets after starting its throwaway cluster.
# A program linking a test_ library may prepare databases once for all its tests
# (tests/support/prepared_database.h); CTest removes them after the program's last test.
function(sorvaldi_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)

  set(properties TIMEOUT 900)
  list(FILTER T_LIBS INCLUDE REGEX "^test_")
  if(T_LIBS)
    add_test(NAME ${name}:prepared_cleanup
      COMMAND $<TARGET_FILE:prepared_databases> drop $<TARGET_FILE:${name}>)
    set_tests_properties(${name}:prepared_cleanup PROPERTIES FIXTURES_CLEANUP ${name}.prepared TIMEOUT 120)
    list(APPEND properties FIXTURES_REQUIRED ${name}.prepared)
  endif()

  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D TEST_EXECUTABLE=$<TARGET_FILE:${name}> -D PROGRAM=${name}
      -D CTEST_FILE=${ctest_file} "-D TEST_PROPERTIES=${properties}" -P ${SORVALDI_CMAKE_DIR}/gtest_suites.cmake
    BYPRODUCTS ${ctest_file}
    VERBATIM)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(WRITE ${include_file}
    "if(EXISTS [==[${ctest_file}]==])\n"
    "  include([==[${ctest_file}]==])\n"
    "else()\n"
    "  add_test([==[${name}_NOT_BUILT]==] [==[${name}_NOT_BUILT]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
