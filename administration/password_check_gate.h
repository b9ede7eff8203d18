// PasswordCheckGate: a bound on the password checks running at once in this process. Each Argon2id check
// holds 64 MiB while it runs, so forty logins at once would take 2.5 GB: an attempt waits briefly for one
// of the few places and is turned away (the user is asked to try again) when none frees in time.
//
//   PasswordCheckGate::Place place(PasswordCheckGate::Instance());
//   if (!place) return busy;   // nothing was counted or checked
//   ... check the password ...
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace admin {

class PasswordCheckGate {
 public:
  PasswordCheckGate(int places, std::chrono::milliseconds patience);

  // The process's gate: four places, two seconds' patience.
  static PasswordCheckGate& Instance();

  // A place held until destroyed; false when none freed within the gate's patience.
  class Place {
   public:
    explicit Place(PasswordCheckGate& gate);
    ~Place();
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;
    explicit operator bool() const { return held_; }

   private:
    PasswordCheckGate& gate_;
    bool held_ = false;
  };

  int inUse() const;

 private:
  bool Enter();
  void Leave();

  const int places_;
  const std::chrono::milliseconds patience_;
  mutable std::mutex mutex_;
  std::condition_variable freed_;
  int inUse_ = 0;
};

}  // namespace admin
