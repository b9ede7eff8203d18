// Proof, in a concurrency test, that another session waits for a lock the test holds: no sleep that hopes
// the other session got there in time.
//
//   other->Begin();
//   other->LockKeys("company_Contracts");                 // the test holds the lock
//   testdb::LockWait wait(database());                     // before the other session is set going
//   std::thread save([&] { driver->click("btn_Save_db"); });
//   ASSERT_TRUE(wait.ForAnotherSession());                 // the save now waits for the lock
//   ... change what the save must see, then release: other->Commit();
//   save.join();
//
// What counts as waiting on each engine:
//   SQLite      a connection of this process other than the watching thread's starts BEGIN IMMEDIATE (the
//               write lock every transaction takes) while the test's transaction holds that lock, so it
//               cannot go on until the test commits or rolls back;
//   PostgreSQL  a connection to the test's database waits for an advisory lock (LockKeys), as the server's
//               lock table shows.
#pragma once

#include <memory>

namespace testdb {

class TestDatabase;

// Lets every SQLite connection opened afterwards in this process report its transactions to LockWait; the
// test databases call it before their first connection.
void WatchSqliteTransactions();

class LockWait {
 public:
  // Starts watching; make it before setting the other session going.
  explicit LockWait(const TestDatabase& database);
  ~LockWait();
  LockWait(const LockWait&) = delete;
  LockWait& operator=(const LockWait&) = delete;

  // Returns true as soon as another session waits for the lock; false when none has come to wait within
  // a minute, which means the lock was not asked for.
  bool ForAnotherSession();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace testdb
