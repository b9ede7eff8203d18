// Databases prepared once per test program and copied for every test that asks for one.
//
// Building the whole clinic schema takes seconds, and CTest runs every test of a program in a process of its
// own. So the first test that needs a prepared database builds it and keeps it; the others copy it, which
// gives each test the same fresh database a build from scratch would, in a fraction of the time:
//   SQLite      the built file lies in "<test program>.prepared/", and each test gets a copy of it;
//   PostgreSQL  the built database stays on the cluster as "sorvaldi_tpl_<program>_<version>", and each
//               test gets CREATE DATABASE ... TEMPLATE it.
// A test program's processes take turns through a lock file, so one builds and the rest wait for it. The
// version changes with the program file (its size and time) and the preparation's name, so a rebuilt
// program never copies what an older build prepared. Names are derived from the program's full path: two
// programs, or two build trees, on one cluster never meet.
//
// What a program prepared is removed by `prepared_databases drop <program>`, which CTest runs after the
// program's last test (cmake/sorvaldi.cmake registers it).
#pragma once

#include <functional>
#include <string>

#include "platform/db/connection.h"

namespace testdb {

struct Prepared {
  // Tells one preparation from another within a program: change it when `build` changes meaning.
  std::string name;
  // Fills a new, empty database; runs once per program, engine and program build.
  std::function<void(db::Connection&)> build;
};

// The cluster's connection string `cluster` pointed at the database `name`.
std::string ClusterDatabaseTarget(const std::string& cluster, const std::string& name);

// The name every test-program database the cluster keeps starts with, for the program at `program_path`.
std::string PreparedPrefix(const std::string& program_path);
// The folder that keeps the program's prepared SQLite files.
std::string PreparedFolder(const std::string& program_path);

// SQLite: copies the prepared file to `target` (building it first when needed).
void CopyPreparedSqlite(const Prepared& prepared, const std::string& target);
// PostgreSQL: the name of the prepared database on the cluster `cluster` (building it first when needed), to
// be used as the template of a new database.
std::string PreparedPostgresTemplate(const Prepared& prepared, const std::string& cluster);

// Removes everything prepared for the program at `program_path`: its folder and, when `cluster` is not empty,
// its databases there.
void DropPrepared(const std::string& program_path, const std::string& cluster);

}  // namespace testdb
