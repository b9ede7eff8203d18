// A timer of a form: the browser sends a tick every interval while the timer is enabled and its form is
// shown. Ticks run OnTimer like any event but do not count as the user's activity (an idle session still
// ends).
#pragma once

#include "platform/web/control.h"
#include "platform/web/signal.h"

namespace web {

class Timer : public Control {
 public:
  explicit Timer(std::string name, int intervalMs = 1000);
  const char* kind() const override { return "timer"; }

  void setInterval(int ms);
  int interval() const { return interval_; }

  Signal<Timer*> OnTimer;

  std::string handleEvent(const std::string& event, const Json& args) override;

 protected:
  void writeProps(Json& props, bool arabic) const override;
  void listEvents(std::vector<std::string>& events) const override;

 private:
  int interval_;
};

}  // namespace web
