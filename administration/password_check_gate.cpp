#include "administration/password_check_gate.h"

#include <algorithm>
#include <utility>

namespace admin {

PasswordCheckGate::PasswordCheckGate(int places, int waiting, std::chrono::milliseconds patience)
    : places_(places < 1 ? 1 : places), waitingMax_(waiting < 0 ? 0 : waiting), patience_(patience) {}

PasswordCheckGate& PasswordCheckGate::Instance() {
  // Four checks use four processors; twelve more wait for them. With the web layer's sixteen request
  // threads that keeps the logins from every other request, and a check of a few hundredths of a second
  // clears the whole queue well within the patience.
  static PasswordCheckGate gate(4, 12, std::chrono::seconds(10));
  return gate;
}

bool PasswordCheckGate::MayEnter(uint64_t ticket) const {
  if (inUse_ >= places_) return false;
  for (const Waiter& w : queue_) {
    const bool free = w.turn.empty() || !turns_.count(w.turn);
    if (w.ticket == ticket) return free;
    if (free) return false;  // an earlier waiter goes first
  }
  return false;
}

bool PasswordCheckGate::Enter(const std::string& turn) {
  std::unique_lock lock(mutex_);
  const uint64_t ticket = nextTicket_++;
  queue_.push_back({ticket, turn});
  // One that would have to wait behind a full queue goes at once.
  const bool full = static_cast<int>(queue_.size()) > waitingMax_;
  const bool entered =
      full ? MayEnter(ticket) : changed_.wait_for(lock, patience_, [&] { return MayEnter(ticket); });
  queue_.erase(
      std::find_if(queue_.begin(), queue_.end(), [&](const Waiter& w) { return w.ticket == ticket; }));
  if (entered) {
    ++inUse_;
    if (!turn.empty()) turns_.insert(turn);
  }
  lock.unlock();
  // Whoever was waiting behind may go now (a place left free, or this one gave up its place in the queue).
  changed_.notify_all();
  return entered;
}

void PasswordCheckGate::Leave(const std::string& turn) {
  {
    std::lock_guard lock(mutex_);
    --inUse_;
    if (!turn.empty()) turns_.erase(turn);
  }
  changed_.notify_all();
}

int PasswordCheckGate::inUse() const {
  std::lock_guard lock(mutex_);
  return inUse_;
}

int PasswordCheckGate::waiting() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(queue_.size());
}

PasswordCheckGate::Place::Place(PasswordCheckGate& gate, std::string turn)
    : gate_(gate), turn_(std::move(turn)), held_(gate.Enter(turn_)) {}

PasswordCheckGate::Place::~Place() {
  if (held_) gate_.Leave(turn_);
}

}  // namespace admin
