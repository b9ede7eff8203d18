// The server-wide settings of the web layer, fixed at start.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/web/capacity.h"

namespace web {

class Session;

struct WebConfig {
  std::string title = "Sorvaldinet";
  // Holds client/ (the browser code) and imgs/ (button pictures); nothing else of it is served.
  std::filesystem::path programFolder;
  // The browser code; empty: programFolder / "client".
  std::filesystem::path clientFolder;
  // Per-session folders for uploads and generated files are made under this one.
  std::filesystem::path sessionFilesRoot = std::filesystem::temp_directory_path() / "sorvaldi-web";
  std::chrono::seconds idleTimeout{600};
  std::size_t maxUploadBytes = 10 * 1024 * 1024;
  std::size_t maxRequestBytes = 1024 * 1024;
  // In all: a session per open page (DescriptorCapacity).
  std::size_t maxSessions = DescriptorCapacity().sessions;
  // One client address holds at most this many sessions: a flood of first pages from one address takes
  // the place of its own sessions that no page ever started, never the sessions of other addresses.
  std::size_t maxSessionsPerAddress = 200;
  // A session whose page never started it (a first page fetched and dropped) ends after this.
  std::chrono::seconds unstartedTimeout{60};
  // Runs in a new session's first request (under its lock): set the language, show the main form.
  std::function<void(Session&)> onSessionStart;
  // Wraps every request of a session (and its start and end), on the request's thread: the core installs
  // here what must be in place while screens run, such as the library's message sink. Must call run().
  std::function<void(Session&, const std::function<void()>& run)> aroundRequest;
  // Runs when a session ends (idle, restart or server stop), before its forms are released.
  std::function<void(Session&)> onSessionEnd;
  // Writes one line to the system's log, on the request's thread (the core: the data folder's log). The
  // detail of every failure shown to a user goes here under its reference (and to standard error).
  std::function<void(Session&, const std::string& line)> log;
};

}  // namespace web
