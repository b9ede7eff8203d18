// The queue in front of the handlers: who goes first when every handler is busy, that a session's requests
// keep their order and take turns with the others', and that a burst of page opens is all served.
#include "platform/web/request_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using web::RequestQueue;
using Kind = RequestQueue::Kind;

// Turns run when the test says, on the test's thread: the order is the queue's alone.
struct ByHand {
  std::deque<std::function<void()>> turns;
  RequestQueue::Elsewhere elsewhere() {
    return [this](std::function<void()> turn) { turns.push_back(std::move(turn)); };
  }
  void runAll() {
    while (!turns.empty()) {
      auto turn = std::move(turns.front());
      turns.pop_front();
      turn();
    }
  }
};

struct Submitted {
  std::string lane;
  Kind kind;
  std::string name;
};

// With one handler busy, the jobs below are submitted; the order they then run in is the queue's.
std::vector<std::string> orderOf(const std::vector<Submitted>& jobs) {
  ByHand hand;
  RequestQueue queue(1, 1, hand.elsewhere());
  std::vector<std::string> ran;
  std::map<std::string, std::shared_ptr<RequestQueue::Lane>> lanes;
  queue.submit(RequestQueue::NewLane(), Kind::Event, [&] {
    for (const auto& job : jobs) {
      auto& lane = lanes[job.lane];
      if (!lane) lane = RequestQueue::NewLane();
      queue.submit(lane, job.kind, [&ran, name = job.name] { ran.push_back(name); });
    }
  });
  hand.runAll();
  return ran;
}

TEST(RequestQueue, WaitingRequestsRunByKindThenInTurnsOfTheirSessions) {
  struct Case {
    const char* what;
    std::vector<Submitted> jobs;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {"open pages' events before starts, starts before first pages, each kind oldest first",
       {{"a", Kind::FirstPage, "first a"},
        {"b", Kind::FirstPage, "first b"},
        {"c", Kind::Start, "start c"},
        {"d", Kind::Event, "event d"},
        {"e", Kind::Start, "start e"},
        {"f", Kind::Event, "event f"}},
       {"event d", "event f", "start c", "start e", "first a", "first b"}},
      {"a session's requests keep their order and take turns with another session's",
       {{"x", Kind::Event, "x1"},
        {"x", Kind::Event, "x2"},
        {"x", Kind::Event, "x3"},
        {"y", Kind::Event, "y1"},
        {"y", Kind::Event, "y2"}},
       {"x1", "y1", "x2", "y2", "x3"}},
      {"a session's event after its start waits for the start, however many events come",
       {{"s", Kind::Start, "start s"}, {"s", Kind::Event, "event s"}, {"t", Kind::Event, "event t"}},
       {"event t", "start s", "event s"}},
  };
  for (const auto& c : cases) EXPECT_EQ(orderOf(c.jobs), c.order) << c.what;
}

TEST(RequestQueue, ABurstOfFirstPagesIsAllServedWithinTheHandlersLimits) {
  constexpr int kOpens = 2000, kHandlers = 4, kOpening = 2;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::function<void()>> turns;
  bool closing = false;
  std::vector<std::thread> threads;
  RequestQueue queue(kHandlers, kOpening, [&](std::function<void()> turn) {
    std::lock_guard lock(mutex);
    turns.push_back(std::move(turn));
    changed.notify_one();
  });
  for (int t = 0; t < 3; ++t)
    threads.emplace_back([&] {
      for (;;) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return closing || !turns.empty(); });
        if (turns.empty()) return;
        auto turn = std::move(turns.front());
        turns.pop_front();
        lock.unlock();
        turn();
      }
    });

  std::atomic<int> served{0}, opening{0}, mostOpening{0};
  auto open = [&] {
    int now = ++opening;
    int most = mostOpening;
    while (now > most && !mostOpening.compare_exchange_weak(most, now)) {
    }
    std::this_thread::yield();
    --opening;
    ++served;
  };
  std::vector<std::thread> browsers;
  for (int b = 0; b < 4; ++b)
    browsers.emplace_back([&] {
      for (int i = 0; i < kOpens / 4; ++i) queue.submit(RequestQueue::NewLane(), Kind::FirstPage, open);
    });
  for (auto& b : browsers) b.join();
  // Liveness, not speed: a loaded machine may take long, but every open comes.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (served < kOpens && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(served, kOpens);
  EXPECT_LE(mostOpening, kOpening);
  queue.stop();
  EXPECT_EQ(queue.running(), 0u);
  {
    std::lock_guard lock(mutex);
    closing = true;
    changed.notify_all();
  }
  for (auto& t : threads) t.join();
}

TEST(RequestQueue, AStoppedQueueDropsWhatWaitsRefusesMoreAndLeavesTheSessionsToTheNextQueue) {
  ByHand hand;
  RequestQueue queue(1, 1, hand.elsewhere());
  std::vector<std::string> ran;
  auto lane = RequestQueue::NewLane();
  queue.submit(lane, Kind::Event, [&] {
    ran.push_back("running");
    queue.submit(RequestQueue::NewLane(), Kind::Event, [&] { ran.push_back("waiting"); });
    queue.submit(lane, Kind::Event, [&] { ran.push_back("behind it in its session"); });
    EXPECT_EQ(queue.waiting(), 1u);
  });
  // The stop waits for the turn already given to a handler, which then runs nothing.
  std::thread stopping([&] { queue.stop(); });
  while (queue.waiting() != 0) std::this_thread::yield();
  hand.runAll();
  stopping.join();
  queue.submit(lane, Kind::Event, [&] { ran.push_back("after the stop"); });
  EXPECT_EQ(ran, std::vector<std::string>{"running"});
  EXPECT_EQ(queue.waiting(), 0u);

  // The server started again: the session outlived the first queue.
  RequestQueue next(1, 1, hand.elsewhere());
  next.submit(lane, Kind::Event, [&] { ran.push_back("on the next queue"); });
  EXPECT_EQ(ran.back(), "on the next queue") << "the session's lane was left free by the stop";
}

}  // namespace
