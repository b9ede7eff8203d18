/*
 * Keeps one shared pool per engine and target, and moves connections between an idle list and the
 * callers that borrow them. For finds or makes the pool, Borrow hands out an idle connection or
 * opens one, and the Lease passes it back through GiveBack when it ends. The idle list and the
 * counters are touched only under mutex_, while opening and rolling back run outside it, so a slow
 * server does not hold up other callers.
 */
#include "platform/db/connection_pool.h"

#include <algorithm>

namespace db {

ConnectionPool::Lease::Lease(std::shared_ptr<ConnectionPool> pool, std::unique_ptr<Connection> conn)
    : pool_(std::move(pool)), conn_(std::move(conn)) {}

ConnectionPool::Lease::Lease(Lease&& other) noexcept
    : pool_(std::move(other.pool_)), conn_(std::move(other.conn_)) {}

ConnectionPool::Lease& ConnectionPool::Lease::operator=(Lease&& other) noexcept {
  if (this != &other) {
    // The connection held so far goes back first; overwriting conn_ would destroy it without
    // lowering lent_, and its slot would stay taken.
    release();
    pool_ = std::move(other.pool_);
    conn_ = std::move(other.conn_);
  }
  return *this;
}

ConnectionPool::Lease::~Lease() {
  release();
}

void ConnectionPool::Lease::release() {
  if (conn_) pool_->GiveBack(std::move(conn_));
  pool_.reset();
}

namespace {

PoolOptions AtLeastOne(PoolOptions options) {
  if (options.maxSize == 0) options.maxSize = 1;
  return options;
}

}  // namespace

ConnectionPool::ConnectionPool(ConnectionParams params, Options options)
    : params_(std::move(params)), options_(AtLeastOne(options)) {}

ConnectionPool::~ConnectionPool() = default;

std::shared_ptr<ConnectionPool> ConnectionPool::For(const ConnectionParams& params, Options options) {
  static std::mutex mutex;
  static std::map<std::pair<Engine, std::string>, std::weak_ptr<ConnectionPool>> pools;
  std::lock_guard lock(mutex);
  // A new key starts with an empty weak_ptr, whose lock() gives null just as for a pool already
  // gone. While a pool lives, the options of later callers are ignored.
  auto& slot = pools[{params.engine, params.target}];
  if (auto pool = slot.lock()) return pool;
  ConnectionParams existing = params;
  existing.create = false;  // a pool lends connections to a database that is there
  auto pool = std::make_shared<ConnectionPool>(existing, options);
  slot = pool;
  // Pools of databases nobody uses any more leave the list.
  std::erase_if(pools, [](const auto& entry) { return entry.second.expired(); });
  return pool;
}

ConnectionPool::Lease ConnectionPool::Borrow() {
  std::unique_lock lock(mutex_);
  // Set once before the loop, so repeated wake-ups do not extend the total wait.
  auto deadline = std::chrono::steady_clock::now() + options_.borrowTimeout;
  for (;;) {
    auto now = std::chrono::steady_clock::now();
    // Long unused connections close (the oldest sit first); the newest is lent, so few stay warm.
    std::vector<std::unique_ptr<Connection>> stale;
    while (!idle_.empty() && now - idle_.front().since >= options_.idleClose) {
      stale.push_back(std::move(idle_.front().conn));
      idle_.erase(idle_.begin());
    }
    if (!idle_.empty()) {
      auto conn = std::move(idle_.back().conn);
      idle_.pop_back();
      ++lent_;
      lock.unlock();
      stale.clear();
      return Lease(shared_from_this(), std::move(conn));
    }
    if (lent_ + opening_ < options_.maxSize) {
      // Reserves the slot before unlocking. With maxSize 16, 14 lent and 1 opening, this caller
      // may open and the next one waits.
      ++opening_;
      lock.unlock();
      stale.clear();
      std::unique_ptr<Connection> conn;
      try {
        conn = Connection::Open(params_);
      } catch (...) {
        lock.lock();
        --opening_;
        freed_.notify_one();
        throw;
      }
      lock.lock();
      --opening_;
      ++lent_;
      return Lease(shared_from_this(), std::move(conn));
    }
    // A timeout alone does not fail the call: if a connection or a slot came free meanwhile, the
    // loop runs again and takes it.
    if (freed_.wait_until(lock, deadline) == std::cv_status::timeout && idle_.empty() &&
        lent_ + opening_ >= options_.maxSize)
      throw Error(failure::Kind::Busy,
                  "The server is busy: every database connection is in use. Please try again.");
  }
}

void ConnectionPool::GiveBack(std::unique_ptr<Connection> conn) {
  // Whatever the borrower left open is undone; a connection that cannot even do that is not lent again.
  try {
    while (conn->TransactionDepth() > 0) conn->Rollback();
    if (conn->Broken()) conn.reset();
  } catch (...) {
    conn.reset();
  }
  {
    std::lock_guard lock(mutex_);
    // Falls even when the connection was closed, since that too makes room for a new one.
    --lent_;
    if (conn) idle_.push_back({std::move(conn), std::chrono::steady_clock::now()});
  }
  freed_.notify_one();
}

std::size_t ConnectionPool::OpenCount() const {
  std::lock_guard lock(mutex_);
  return idle_.size() + lent_;
}

std::size_t ConnectionPool::LentCount() const {
  std::lock_guard lock(mutex_);
  return lent_;
}

}  // namespace db
