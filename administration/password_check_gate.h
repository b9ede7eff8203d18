// PasswordCheckGate: the password checks of this process, let in a few at a time and in the order they
// came. Each Argon2id check keeps a processor busy (and a block of memory) while it runs, so a crowd of
// logins waits its turn in a queue instead of slowing every check down; attempts on one account from one
// address enter one after another, so a burst of them meets the attempt counts as a series would (each right
// password clears the count before the next is counted) instead of counting the others in flight as
// failures. An attempt waits at most the gate's patience, and one that finds the queue full is turned away
// at once (the user is asked to try again), so waiting logins never take every request thread.
//
//   PasswordCheckGate::Place place(PasswordCheckGate::Instance(), "layla\n10.0.0.5");
//   if (!place) return busy;   // nothing was counted or checked
//   ... count and check the password ...
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <set>
#include <string>

namespace admin {

class PasswordCheckGate {
 public:
  // places: checks running at once; waiting: attempts queued beyond them; patience: how long one waits.
  PasswordCheckGate(int places, int waiting, std::chrono::milliseconds patience);

  // The process's gate: four places, twelve waiting, ten seconds' patience.
  static PasswordCheckGate& Instance();

  // A place held until destroyed; false when none came free within the gate's patience, or when the queue
  // was full. Places of one non-empty turn are held one at a time.
  class Place {
   public:
    explicit Place(PasswordCheckGate& gate, std::string turn = {});
    ~Place();
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;
    explicit operator bool() const { return held_; }

   private:
    PasswordCheckGate& gate_;
    std::string turn_;
    bool held_ = false;
  };

  int inUse() const;
  int waiting() const;

 private:
  struct Waiter {
    uint64_t ticket;
    std::string turn;
  };
  bool Enter(const std::string& turn);
  void Leave(const std::string& turn);
  // The waiter of this ticket may go in: a place is free, its turn is, and no earlier waiter could go.
  bool MayEnter(uint64_t ticket) const;

  const int places_;
  const int waitingMax_;
  const std::chrono::milliseconds patience_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  int inUse_ = 0;
  uint64_t nextTicket_ = 0;
  std::deque<Waiter> queue_;     // in arrival order
  std::set<std::string> turns_;  // the turns with a place held
};

}  // namespace admin
