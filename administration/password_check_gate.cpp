#include "administration/password_check_gate.h"

namespace admin {

PasswordCheckGate::PasswordCheckGate(int places, std::chrono::milliseconds patience)
    : places_(places < 1 ? 1 : places), patience_(patience) {}

PasswordCheckGate& PasswordCheckGate::Instance() {
  static PasswordCheckGate gate(4, std::chrono::seconds(2));
  return gate;
}

bool PasswordCheckGate::Enter() {
  std::unique_lock lock(mutex_);
  if (!freed_.wait_for(lock, patience_, [this] { return inUse_ < places_; })) return false;
  ++inUse_;
  return true;
}

void PasswordCheckGate::Leave() {
  {
    std::lock_guard lock(mutex_);
    --inUse_;
  }
  freed_.notify_one();
}

int PasswordCheckGate::inUse() const {
  std::lock_guard lock(mutex_);
  return inUse_;
}

PasswordCheckGate::Place::Place(PasswordCheckGate& gate) : gate_(gate), held_(gate.Enter()) {}

PasswordCheckGate::Place::~Place() {
  if (held_) gate_.Leave();
}

}  // namespace admin
