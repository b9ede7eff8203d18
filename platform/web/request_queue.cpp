#include "platform/web/request_queue.h"

#include <utility>
#include <vector>

namespace web {

struct RequestQueue::Lane {
  std::mutex mutex;
  std::deque<std::pair<Kind, Job>> jobs;
  // A job of the lane runs or the lane waits for a handler: a new job then only joins the lane. Never
  // true with no job left.
  bool busy = false;
};

RequestQueue::RequestQueue(std::size_t handlers, std::size_t opens, Elsewhere elsewhere)
    : handlers_(handlers < 1 ? 1 : handlers),
      opens_(opens < 1 ? 1 : opens),
      elsewhere_(std::move(elsewhere)) {}

std::shared_ptr<RequestQueue::Lane> RequestQueue::NewLane() {
  return std::make_shared<Lane>();
}

bool RequestQueue::mayStartLocked(Kind kind) const {
  if (running_ >= handlers_ || (opens(kind) && runningOpens_ >= opens_)) return false;
  // Nothing waits before it: none of its kind, none of a kind served first.
  for (std::size_t k = 0; k <= static_cast<std::size_t>(kind); ++k)
    if (!waiting_[k].empty()) return false;
  return true;
}

void RequestQueue::takeLocked(Kind kind) {
  ++running_;
  if (opens(kind)) ++runningOpens_;
}

void RequestQueue::submit(const std::shared_ptr<Lane>& lane, Kind kind, Job job) {
  {
    std::lock_guard lock(lane->mutex);
    lane->jobs.emplace_back(kind, std::move(job));
    if (lane->busy) return;  // its turn comes after the jobs before it
    lane->busy = true;
  }
  {
    std::unique_lock lock(mutex_);
    if (stopping_) {
      lock.unlock();  // a lane's lock is never taken under the queue's
      std::lock_guard laneLock(lane->mutex);
      lane->jobs.clear();
      lane->busy = false;
      return;
    }
    if (!mayStartLocked(kind)) {
      waitingFor(kind).push_back(lane);
      return;
    }
    takeLocked(kind);
  }
  run(lane);
}

void RequestQueue::run(const std::shared_ptr<Lane>& lane) {
  Kind kind;
  Job job;
  {
    std::lock_guard lock(lane->mutex);
    kind = lane->jobs.front().first;
    job = std::move(lane->jobs.front().second);
    lane->jobs.pop_front();
  }
  if (!stopping_) job();
  job = nullptr;  // what it holds goes before its handler is given back
  finished(lane, kind);
}

void RequestQueue::finished(const std::shared_ptr<Lane>& lane, Kind kind) {
  bool more = false;
  Kind next = Kind::Event;
  {
    std::lock_guard lock(lane->mutex);
    more = !lane->jobs.empty();
    if (more)
      next = lane->jobs.front().first;
    else
      lane->busy = false;
  }
  bool drop = false;
  std::vector<std::shared_ptr<Lane>> start;
  {
    std::lock_guard lock(mutex_);
    --running_;
    if (opens(kind)) --runningOpens_;
    if (stopping_) {
      drop = more;
      if (running_ == 0) idle_.notify_all();
    } else {
      // The lane takes its turn behind the others: a session's burst does not keep a handler.
      if (more) waitingFor(next).push_back(lane);
      for (std::size_t k = 0; k < kKinds && running_ < handlers_; ++k) {
        auto kindK = static_cast<Kind>(k);
        auto& waiting = waiting_[k];
        while (!waiting.empty() && running_ < handlers_ && (!opens(kindK) || runningOpens_ < opens_)) {
          start.push_back(std::move(waiting.front()));
          waiting.pop_front();
          takeLocked(kindK);
        }
      }
    }
  }
  if (drop) {
    std::lock_guard lock(lane->mutex);
    lane->jobs.clear();
    lane->busy = false;
  }
  for (auto& l : start) elsewhere_([this, l] { run(l); });
}

void RequestQueue::stop() {
  std::vector<std::shared_ptr<Lane>> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (auto& waiting : waiting_) {
      for (auto& l : waiting) dropped.push_back(std::move(l));
      waiting.clear();
    }
  }
  for (auto& l : dropped) {
    std::lock_guard lock(l->mutex);
    l->jobs.clear();
    l->busy = false;
  }
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return running_ == 0; });
}

std::size_t RequestQueue::running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

std::size_t RequestQueue::waiting() const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (auto& waiting : waiting_) n += waiting.size();
  return n;
}

}  // namespace web
