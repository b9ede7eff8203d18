// The pool lends each connection to one borrower at a time, opens no more than its bound, gives back
// clean connections, and keeps one pool per database.
#include "platform/db/connection_pool.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tests/support/test_database.h"

namespace {

class ConnectionPoolTest : public testdb::BothEngines {
 protected:
  std::shared_ptr<db::ConnectionPool> Pool(std::size_t size,
                                           std::chrono::milliseconds wait = std::chrono::seconds(30)) {
    db::PoolOptions o;
    o.maxSize = size;
    o.borrowTimeout = wait;
    return std::make_shared<db::ConnectionPool>(database().params(), o);
  }
};

TEST_P(ConnectionPoolTest, LendsAtMostItsBoundAndReusesWhatComesBack) {
  auto pool = Pool(2, std::chrono::milliseconds(50));
  auto a = pool->Borrow();
  auto b = pool->Borrow();
  EXPECT_NE(&*a, &*b);
  EXPECT_EQ(pool->OpenCount(), 2u);
  EXPECT_THROW(pool->Borrow(),
               db::Error);  // the bound holds: the third waits, then is told the server is busy
  db::Connection* first = &*a;
  a.release();
  auto c = pool->Borrow();
  EXPECT_EQ(&*c, first);  // the one given back, not a new one
  EXPECT_EQ(pool->OpenCount(), 2u);
  EXPECT_EQ(pool->LentCount(), 2u);
}

TEST_P(ConnectionPoolTest, AWaitingBorrowerGetsTheNextConnectionGivenBack) {
  auto pool = Pool(1);
  auto held = pool->Borrow();
  db::Connection* only = &*held;
  db::Connection* got = nullptr;
  std::thread waiter([&] { got = &*pool->Borrow(); });
  held.release();
  waiter.join();
  EXPECT_EQ(got, only);
}

TEST_P(ConnectionPoolTest, AConnectionComesBackWithoutTheTransactionItsBorrowerLeftOpen) {
  conn().Execute("CREATE TABLE t (id INTEGER PRIMARY KEY)");
  auto pool = Pool(1);
  {
    auto lease = pool->Borrow();
    lease->Begin();
    lease->Execute("INSERT INTO t (id) VALUES (1)");
  }
  auto lease = pool->Borrow();
  EXPECT_EQ(lease->TransactionDepth(), 0);
  EXPECT_EQ(lease->Query("SELECT COUNT(*) FROM t").rows[0][0].AsInt(), 0);
}

// A SQLite connection that met a write-protected file keeps refusing writes after the file is writable
// again (it was opened read-only, or SQLite holds it so): it is closed when it comes back, and the next
// borrower gets a fresh one that writes, instead of the same refusal until the server restarts.
TEST_P(ConnectionPoolTest, ASqliteConnectionFoundReadOnlyIsReplaced) {
  if (engine() != db::Engine::SQLite) GTEST_SKIP() << "a SQLite connection's state";
  conn().Execute("CREATE TABLE t (id INTEGER PRIMARY KEY)");
  auto pool = Pool(1);
  {
    auto lease = pool->Borrow();
    lease->Execute("PRAGMA query_only = 1");  // as a connection SQLite opened on a write-protected file
    EXPECT_THROW(lease->Execute("INSERT INTO t (id) VALUES (1)"), db::Error);
  }
  EXPECT_EQ(pool->OpenCount(), 0u);
  auto lease = pool->Borrow();
  EXPECT_EQ(lease->Execute("INSERT INTO t (id) VALUES (1)"), 1);
}

TEST_P(ConnectionPoolTest, OnePoolPerDatabaseWhileItIsUsed) {
  auto one = db::ConnectionPool::For(database().params());
  auto again = db::ConnectionPool::For(database().params());
  EXPECT_EQ(one, again);
  // State belongs to the database: every user of the pool sees the same.
  *one->State<int>("checked") = 7;
  EXPECT_EQ(*again->State<int>("checked"), 7);
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(ConnectionPoolTest);

}  // namespace
