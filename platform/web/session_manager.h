// All sessions of the server: created at a browser's first page, found by their cookie id, ended when
// idle, restarted or when the server stops. Used by the HTTP server and by the test driver alike.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/web/session.h"
#include "platform/web/web_config.h"

namespace web {

class SessionManager {
 public:
  explicit SessionManager(WebConfig config);
  ~SessionManager();
  SessionManager(const SessionManager&) = delete;
  SessionManager& operator=(const SessionManager&) = delete;

  const WebConfig& config() const { return config_; }

  // A new session with a fresh unguessable id and token. When the client's address, or the server, holds
  // as many sessions as it may, the oldest of them that no page ever asked to start ends to make room (the
  // server's idle sessions end first); null when there is none such. A session a page asked to start is
  // never taken, even while that start waits for its turn.
  std::shared_ptr<Session> create(const std::string& clientAddress);
  std::shared_ptr<Session> find(const std::string& id) const;
  // Ends a session: it leaves the table, then its end hook runs and its objects and files go.
  // Must not be called while holding that session's mutex.
  void end(const std::string& id);
  // Ends every session idle since before now - idleTimeout, and every one that no page started within
  // unstartedTimeout; a session busy with a request is not idle.
  std::size_t expireIdle(Session::Clock::time_point now);
  // Gives the session a fresh id (the old one finds nothing afterwards) and returns it.
  std::string renewId(const std::shared_ptr<Session>& session);
  std::size_t count() const;
  std::size_t countOf(const std::string& clientAddress) const;
  void endAll();

 private:
  // Both take the table's lock first; the session leaves both tables.
  std::shared_ptr<Session> detachLocked(const std::string& id);
  std::shared_ptr<Session> oldestUnstartedLocked(const std::vector<Session*>& among);

  WebConfig config_;
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<Session>> sessions_;
  std::map<std::string, std::vector<Session*>> byAddress_;
};

}  // namespace web
