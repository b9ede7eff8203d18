// The queue in front of the server's handlers: the sessions' requests and the page opens wait here when
// every handler is busy, and run in their turn; none is ever refused or timed out for waiting.
//
// Each session has a lane: its requests run one at a time and in order, and a session with several waiting
// takes turns with the others (one request, then to the back). A request that finds a handler free and
// nothing waiting before it runs at once on the thread that read it: no other thread is woken for it, which
// is most of what a request costs when ten thousand open pages tick every second.
//
// Waiting requests go by kind, then in order of arrival: the events of open pages first, then the starts of
// loaded pages (each builds a whole screen), then first pages (each makes a session), so a burst of new
// pages is served in order while the open pages stay quick, and a page that has begun loading finishes
// before more begin. At most `opens` starts and first pages run at once.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace web {

class RequestQueue {
 public:
  enum class Kind { Event, Start, FirstPage };  // in the order they are served
  using Job = std::function<void()>;
  // Runs a lane's turn on another thread (the server posts it to its threads).
  using Elsewhere = std::function<void(std::function<void()>)>;
  struct Lane;  // one per session; plain data, so that a session may outlive the server

  RequestQueue(std::size_t handlers, std::size_t opens, Elsewhere elsewhere);
  RequestQueue(const RequestQueue&) = delete;
  RequestQueue& operator=(const RequestQueue&) = delete;

  static std::shared_ptr<Lane> NewLane();

  // Adds a job to the lane; it runs here and now when it may (see above), else in its turn elsewhere.
  // Refused quietly once the queue stops.
  void submit(const std::shared_ptr<Lane>& lane, Kind kind, Job job);

  // Refuses new jobs, drops the waiting ones and returns once the running ones are done. The lanes are
  // left free, so that a session that outlives this queue has its requests run by the next one.
  void stop();

  std::size_t running() const;
  std::size_t waiting() const;  // lanes waiting for a handler

 private:
  static constexpr std::size_t kKinds = 3;
  static bool opens(Kind kind) { return kind != Kind::Event; }
  std::deque<std::shared_ptr<Lane>>& waitingFor(Kind kind) {
    return waiting_[static_cast<std::size_t>(kind)];
  }
  bool mayStartLocked(Kind kind) const;
  void takeLocked(Kind kind);
  // Runs the lane's first job (unless stopping), then gives its handler back.
  void run(const std::shared_ptr<Lane>& lane);
  void finished(const std::shared_ptr<Lane>& lane, Kind kind);

  const std::size_t handlers_;
  const std::size_t opens_;
  Elsewhere elsewhere_;
  mutable std::mutex mutex_;
  std::condition_variable idle_;
  std::atomic<bool> stopping_{false};  // written under mutex_
  std::size_t running_ = 0;
  std::size_t runningOpens_ = 0;
  // Lanes waiting for a handler, oldest first, by the kind of their next job.
  std::array<std::deque<std::shared_ptr<Lane>>, kKinds> waiting_;
};

}  // namespace web
