// All sessions of the server: created at a browser's first page, found by their cookie id, ended when
// idle, restarted or when the server stops. Used by the HTTP server and by the test driver alike.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>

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

  // A new session with a fresh unguessable id and token; null when the server is full even after
  // ending the idle sessions.
  std::shared_ptr<Session> create(const std::string& clientAddress);
  std::shared_ptr<Session> find(const std::string& id) const;
  // Ends a session: it leaves the table, then its end hook runs and its objects and files go.
  // Must not be called while holding that session's mutex.
  void end(const std::string& id);
  // Ends every session idle since before now - idleTimeout; a session busy with a request is not idle.
  std::size_t expireIdle(Session::Clock::time_point now);
  // Gives the session a fresh id (the old one finds nothing afterwards) and returns it.
  std::string renewId(const std::shared_ptr<Session>& session);
  std::size_t count() const;
  void endAll();

 private:
  WebConfig config_;
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<Session>> sessions_;
};

}  // namespace web
