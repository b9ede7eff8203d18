#include "administration/login_throttle.h"

#include <gtest/gtest.h>

namespace {

using admin::LoginThrottle;
using namespace std::chrono_literals;

// A clock the test moves by hand: no test waits for real time to pass.
struct ManualClock {
  LoginThrottle::Clock::time_point now{};
  LoginThrottle make(LoginThrottle::Limits limits = {}) {
    return LoginThrottle(limits, [this] { return now; });
  }
};

TEST(LoginThrottle, ThreeFailuresOnAnAccountBlockItForTheWindow) {
  ManualClock clock;
  LoginThrottle t = clock.make();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(t.Allowed("layla", "10.0.0.1")) << i;
    t.Failed("layla", "10.0.0.1");
  }
  EXPECT_FALSE(t.Allowed("layla", "10.0.0.1"));
  EXPECT_FALSE(t.Allowed("LAYLA", "10.0.0.2")) << "the account is blocked from any address, in any letter case";
  EXPECT_TRUE(t.Allowed("omar", "10.0.0.1")) << "the address has not reached its own limit";
  clock.now += 14min;
  EXPECT_FALSE(t.Allowed("layla", "10.0.0.1"));
  clock.now += 1min;
  EXPECT_TRUE(t.Allowed("layla", "10.0.0.1"));
}

TEST(LoginThrottle, AddressLimitCountsFailuresOnEveryAccount) {
  ManualClock clock;
  LoginThrottle t = clock.make({3, 5, 15min});
  const char* names[] = {"a", "b", "c", "d", "e"};
  for (const char* n : names) t.Failed(n, "10.0.0.9");
  EXPECT_FALSE(t.Allowed("fresh", "10.0.0.9"));
  EXPECT_TRUE(t.Allowed("fresh", "10.0.0.8"));
}

TEST(LoginThrottle, SuccessClearsTheAccountButNotTheAddress) {
  ManualClock clock;
  LoginThrottle t = clock.make({3, 4, 15min});
  t.Failed("layla", "10.0.0.1");
  t.Failed("layla", "10.0.0.1");
  t.Succeeded("Layla");
  t.Failed("layla", "10.0.0.1");
  EXPECT_TRUE(t.Allowed("layla", "10.0.0.2")) << "two failures were forgotten at the success";
  t.Failed("layla", "10.0.0.1");
  EXPECT_FALSE(t.Allowed("someone", "10.0.0.1")) << "four failures from the address in all";
}

}  // namespace
