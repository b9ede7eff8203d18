/*
 * Keeps live sessions in a table by id, with a second index from client address to raw pointers at
 * the same sessions; mutex_ guards both. Ending takes two steps: a session is detached under the
 * table's lock, then shut down under its own mutex once the table's lock is released, so a slow
 * shutdown does not hold up lookups. Creating a session at a limit evicts at most one unstarted
 * session.
 */
#include "platform/web/session_manager.h"

#include <algorithm>

#include "platform/web/random_id.h"

namespace web {

SessionManager::SessionManager(WebConfig config) : config_(std::move(config)) {}

SessionManager::~SessionManager() {
  endAll();
}

// The caller holds mutex_. The returned pointer keeps the session alive for its shutdown; an
// unknown id gives null.
std::shared_ptr<Session> SessionManager::detachLocked(const std::string& id) {
  auto it = sessions_.find(id);
  if (it == sessions_.end()) return nullptr;
  std::shared_ptr<Session> session = std::move(it->second);
  sessions_.erase(it);
  auto address = byAddress_.find(session->clientAddress());
  if (address != byAddress_.end()) {
    // The index does not own its sessions, so the raw pointer must go before the last shared_ptr
    // does.
    std::erase(address->second, session.get());
    if (address->second.empty()) byAddress_.erase(address);
  }
  return session;
}

std::shared_ptr<Session> SessionManager::oldestUnstartedLocked(const std::vector<Session*>& among) {
  // A session a page asked to start is never taken, even while its start waits for a handler: the claim
  // decides between that page and this eviction, whichever comes first.
  for (;;) {
    Session* oldest = nullptr;
    for (Session* s : among)
      if (s->unclaimed() && (!oldest || s->createdAt() < oldest->createdAt())) oldest = s;
    if (!oldest) return nullptr;
    // A failed claim means a page got there first, so the scan starts again. After a successful
    // one, detachLocked may shrink or even erase the vector that among refers to, so it must not
    // be read again.
    if (oldest->claimForEviction()) return detachLocked(oldest->id());
  }
}

std::shared_ptr<Session> SessionManager::create(const std::string& clientAddress) {
  // Done before taking the lock, because count and expireIdle lock mutex_ themselves; the limits
  // are tested again under the lock.
  if (count() >= config_.maxSessions) expireIdle(Session::Clock::now());
  std::shared_ptr<Session> session, evicted;
  {
    std::lock_guard lock(mutex_);
    auto mine = byAddress_.find(clientAddress);
    // At the address limit only that address's own sessions are candidates. The server limit needs
    // no second eviction then, as one session leaves for the one that enters.
    if (mine != byAddress_.end() && mine->second.size() >= config_.maxSessionsPerAddress) {
      evicted = oldestUnstartedLocked(mine->second);
      if (!evicted) return nullptr;
    } else if (sessions_.size() >= config_.maxSessions) {
      std::vector<Session*> all;
      all.reserve(sessions_.size());
      for (auto& [id, s] : sessions_) all.push_back(s.get());
      evicted = oldestUnstartedLocked(all);
      if (!evicted) return nullptr;
    }
    // 128 bits each from the kernel's generator: neither can be guessed from the other or from earlier ones.
    session = std::make_shared<Session>(config_, randomHex(16), randomHex(16), clientAddress);
    sessions_.emplace(session->id(), session);
    byAddress_[clientAddress].push_back(session.get());
  }
  if (evicted) {
    std::lock_guard sessionLock(evicted->mutex());
    evicted->shutdown();
  }
  return session;
}

std::shared_ptr<Session> SessionManager::find(const std::string& id) const {
  std::lock_guard lock(mutex_);
  auto it = sessions_.find(id);
  return it == sessions_.end() ? nullptr : it->second;
}

void SessionManager::end(const std::string& id) {
  std::shared_ptr<Session> session;
  {
    std::lock_guard lock(mutex_);
    session = detachLocked(id);
  }
  if (!session) return;
  std::lock_guard sessionLock(session->mutex());
  session->shutdown();
}

std::size_t SessionManager::expireIdle(Session::Clock::time_point now) {
  std::vector<std::shared_ptr<Session>> idle;
  {
    std::lock_guard lock(mutex_);
    std::vector<std::string> ids;
    for (auto& [id, s] : sessions_) {
      // Waiting here would block the whole table behind one slow request, so a session whose mutex
      // is taken is skipped until a later call.
      std::unique_lock sessionLock(s->mutex(), std::try_to_lock);
      if (!sessionLock.owns_lock()) continue;
      // The age is tested first, so a younger session is not claimed by this scan.
      bool abandoned = now - s->createdAt() >= config_.unstartedTimeout && s->claimForEviction();
      if (abandoned || now - s->lastActive() >= config_.idleTimeout) ids.push_back(id);
    }
    // Detached in a second pass, since erasing inside the loop above would invalidate its
    // iterator.
    for (auto& id : ids) idle.push_back(detachLocked(id));
  }
  // Out of the table already, so no new request can reach them; released outside the table's lock.
  for (auto& s : idle) {
    std::lock_guard sessionLock(s->mutex());
    s->shutdown();
  }
  return idle.size();
}

// The id is the table's key, so the entry is erased and added again under the new one; byAddress_
// holds pointers and needs no change. A session that already left the table keeps its id.
std::string SessionManager::renewId(const std::shared_ptr<Session>& session) {
  std::lock_guard lock(mutex_);
  auto it = sessions_.find(session->id());
  if (it == sessions_.end() || it->second != session) return session->id();
  sessions_.erase(it);
  session->id_ = randomHex(16);
  sessions_.emplace(session->id_, session);
  return session->id_;
}

std::size_t SessionManager::count() const {
  std::lock_guard lock(mutex_);
  return sessions_.size();
}

std::size_t SessionManager::countOf(const std::string& clientAddress) const {
  std::lock_guard lock(mutex_);
  auto it = byAddress_.find(clientAddress);
  return it == byAddress_.end() ? 0 : it->second.size();
}

void SessionManager::endAll() {
  std::map<std::string, std::shared_ptr<Session>> all;
  {
    std::lock_guard lock(mutex_);
    all.swap(sessions_);
    byAddress_.clear();
  }
  for (auto& [id, s] : all) {
    std::lock_guard sessionLock(s->mutex());
    s->shutdown();
  }
}

}  // namespace web
