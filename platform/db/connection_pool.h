// Connections to one database, opened when needed up to a bound and lent out one at a time, so that many
// sessions share a few connections: a session borrows one for the length of an event and gives it back.
//
//   auto pool = db::ConnectionPool::For(params, {.maxSize = 16});   // the process's pool of that database
//   {
//     db::ConnectionPool::Lease lease = pool->Borrow();             // waits while every one is lent
//     lease->Query("SELECT 1");
//   }                                                                // back in the pool
//
// A connection comes back clean: a transaction left open is rolled back first, and one that failed or
// lost its server is closed instead of lent again. Values that belong to the database rather than to a
// connection (a check already done, a record read once) can be kept with the pool: State<T>(key).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace db {

// How a ConnectionPool lends (ConnectionPool::Options).
struct PoolOptions {
  std::size_t maxSize = 16;
  // How long Borrow waits for a connection when all are lent; then it throws.
  std::chrono::milliseconds borrowTimeout{30'000};
  // An unused connection is closed after this.
  std::chrono::seconds idleClose{300};
};

class ConnectionPool : public std::enable_shared_from_this<ConnectionPool> {
 public:
  using Options = PoolOptions;

  // Lent connection; goes back to its pool when destroyed or released.
  class Lease {
   public:
    Lease() = default;
    Lease(Lease&& other) noexcept;
    Lease& operator=(Lease&& other) noexcept;
    ~Lease();
    Connection& operator*() const { return *conn_; }
    Connection* operator->() const { return conn_.get(); }
    explicit operator bool() const { return conn_ != nullptr; }
    void release();

   private:
    friend class ConnectionPool;
    Lease(std::shared_ptr<ConnectionPool> pool, std::unique_ptr<Connection> conn);
    std::shared_ptr<ConnectionPool> pool_;
    std::unique_ptr<Connection> conn_;
  };

  ConnectionPool(ConnectionParams params, Options options);
  ~ConnectionPool();
  ConnectionPool(const ConnectionPool&) = delete;
  ConnectionPool& operator=(const ConnectionPool&) = delete;

  // The pool of this process for a database (one per engine and target), made on first use with options;
  // it lives while someone holds it.
  static std::shared_ptr<ConnectionPool> For(const ConnectionParams& params, Options options = {});

  const ConnectionParams& Params() const { return params_; }
  const Options& GetOptions() const { return options_; }

  // A connection for the caller alone: an idle one, or a new one while fewer than maxSize are open.
  // Throws db::Error when it cannot be opened, or when none comes free within borrowTimeout.
  Lease Borrow();

  std::size_t OpenCount() const;  // lent and idle
  std::size_t LentCount() const;

  // The pool's value of type T under key, made (T()) on first use; the caller locks what T needs.
  template <class T>
  std::shared_ptr<T> State(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto& slot = state_[key];
    if (!slot) slot = std::make_shared<T>();
    return std::static_pointer_cast<T>(slot);
  }

 private:
  struct Idle {
    std::unique_ptr<Connection> conn;
    std::chrono::steady_clock::time_point since;
  };
  void GiveBack(std::unique_ptr<Connection> conn);

  const ConnectionParams params_;
  const Options options_;
  mutable std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<Idle> idle_;  // most recently returned last
  std::size_t lent_ = 0;
  std::size_t opening_ = 0;
  std::map<std::string, std::shared_ptr<void>> state_;
};

}  // namespace db
