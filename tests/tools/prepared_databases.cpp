// prepared_databases drop <test program>: removes the databases the program prepared for its tests (its
// folder beside it and, when SORVALDI_TEST_PG names a cluster, its databases there). CTest runs it after the
// program's last test.
#include <cstdio>
#include <cstring>
#include <exception>

#include "tests/support/prepared_database.h"
#include "tests/support/test_database.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], "drop") != 0) {
    std::fprintf(stderr, "usage: %s drop <test program>\n", argv[0]);
    return 2;
  }
  try {
    testdb::DropPrepared(argv[2], testdb::PostgresClusterTarget());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Cannot remove what %s prepared: %s\n", argv[2], e.what());
    return 1;
  }
  return 0;
}
