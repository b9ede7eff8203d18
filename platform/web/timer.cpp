/*
 * Keeps a form timer's interval at 100 ms or more, so that 0 or 20 becomes 100, and passes the
 * browser's "timer" event on to OnTimer.
 */
#include "platform/web/timer.h"

#include <algorithm>

namespace web {

Timer::Timer(std::string name, int intervalMs)
    : Control(std::move(name)), interval_(std::max(100, intervalMs)) {}

void Timer::setInterval(int ms) {
  interval_ = std::max(100, ms);
  changed();
}

std::string Timer::handleEvent(const std::string& event, const Json&) {
  if (event != "timer") return "unknown event '" + event + "'";
  OnTimer.emit(this);
  return {};
}

void Timer::writeProps(Json& props, bool arabic) const {
  Control::writeProps(props, arabic);
  props["interval"] = interval_;
}

void Timer::listEvents(std::vector<std::string>& events) const {
  // Listed even when nothing is connected to OnTimer.
  events.push_back("timer");
}

}  // namespace web
