#include "platform/web/session_manager.h"

#include <vector>

#include "platform/web/random_id.h"

namespace web {

SessionManager::SessionManager(WebConfig config) : config_(std::move(config)) {}

SessionManager::~SessionManager() {
  endAll();
}

std::shared_ptr<Session> SessionManager::create(const std::string& clientAddress) {
  if (count() >= config_.maxSessions) expireIdle(Session::Clock::now());
  std::lock_guard lock(mutex_);
  if (sessions_.size() >= config_.maxSessions) return nullptr;
  // 128 bits each from the kernel's generator: neither can be guessed from the other or from earlier ones.
  auto session = std::make_shared<Session>(config_, randomHex(16), randomHex(16), clientAddress);
  sessions_.emplace(session->id(), session);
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
    auto it = sessions_.find(id);
    if (it == sessions_.end()) return;
    session = std::move(it->second);
    sessions_.erase(it);
  }
  std::lock_guard sessionLock(session->mutex());
  session->shutdown();
}

std::size_t SessionManager::expireIdle(Session::Clock::time_point now) {
  std::vector<std::shared_ptr<Session>> idle;
  {
    std::lock_guard lock(mutex_);
    for (auto it = sessions_.begin(); it != sessions_.end();) {
      auto& s = it->second;
      std::unique_lock sessionLock(s->mutex(), std::try_to_lock);
      if (sessionLock.owns_lock() && now - s->lastActive() >= config_.idleTimeout) {
        idle.push_back(s);
        it = sessions_.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Out of the table already, so no new request can reach them; released outside the table's lock.
  for (auto& s : idle) {
    std::lock_guard sessionLock(s->mutex());
    s->shutdown();
  }
  return idle.size();
}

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

void SessionManager::endAll() {
  std::map<std::string, std::shared_ptr<Session>> all;
  {
    std::lock_guard lock(mutex_);
    all.swap(sessions_);
  }
  for (auto& [id, s] : all) {
    std::lock_guard sessionLock(s->mutex());
    s->shutdown();
  }
}

}  // namespace web
