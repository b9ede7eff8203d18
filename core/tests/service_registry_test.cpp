#include "core/service_registry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"

namespace core {
namespace {

constexpr Service<int(int Value, const std::string& Suffix)> Measure{"RegistryTest.Measure", "Measure",
                                                                     "قياس", ServiceCheck::None};
constexpr Service<bool(int Id)> Quiet{"RegistryTest.Quiet", "", "", ServiceCheck::None};
constexpr Service<void()> Ward{"RegistryTest.Ward", "Ward", "جناح", ServiceCheck::OpenRight, "Front_Desk"};
constexpr Service<bool(int Id)> Ledger{"RegistryTest.Ledger", "Ledger", "دفتر", ServiceCheck::Silent,
                                       "Cash_Book"};
constexpr Service<void()> Lists{"RegistryTest.Lists", "Lists", "قوائم", ServiceCheck::Guard, "List_Clinic"};
// Declared again under a name already taken, as a careless copy would be.
constexpr Service<int(int Value, const std::string& Suffix)> MeasureAgain{"RegistryTest.Measure", "", "",
                                                                          ServiceCheck::None};
constexpr Service<void()> WardByOtherSignature{"RegistryTest.Measure", "", "", ServiceCheck::None};

// A provider of another signature does not compile.
template <class Key, class Routine>
concept Providable = requires(const Key& key, Routine routine) {
  Provide(key, routine);
};
static_assert(Providable<decltype(Measure), int (*)(int, const std::string&)>);
static_assert(!Providable<decltype(Measure), int (*)(const std::string&)>);
static_assert(!Providable<decltype(Measure), void (*)(int, const std::string&)>);
static_assert(!Providable<decltype(Quiet), void (*)(int)>);

class ServiceRegistryTest : public testing::Test {
 protected:
  void TearDown() override {
    Withdraw(Measure);
    Withdraw(Quiet);
    Withdraw(Ward);
    Withdraw(Ledger);
    Withdraw(Lists);
    UnregisterOpener("RegistryTest.Report");
  }
  // The session's user: nobody (id 0), or a user of an ordinary group holding the Open right of keys.
  void LogIn(int32_t id, std::vector<std::string> keys = {}) {
    d.run([&] {
      TUniMainModule* m = UniMainModule();
      m->UserInfo.User_id = id;
      m->UserInfo.Parent_ID = 10;
      m->ScreenRights.clear();
      for (const auto& k : keys) m->ScreenRights.push_back({k, "", "", true, false, false, false});
    });
  }
  // The texts of the boxes shown since the last call, each answered.
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& b : d.boxes()) {
      texts.push_back(b.text);
      d.answer(web::mrOk);
    }
    return texts;
  }
  coretest::AppFolder app;
  web::TestDriver d{app.config()};
};

TEST_F(ServiceRegistryTest, AProviderAnswersUntilReplacedOrWithdrawn) {
  Provide(Measure,
          [](int value, const std::string& suffix) { return value + static_cast<int>(suffix.size()); });
  EXPECT_TRUE(Measure.Provided());
  EXPECT_EQ(Measure(40, "ab"), 42);
  {
    ScopedProvider twice(Measure, [](int value, const std::string&) { return value * 2; });
    EXPECT_EQ(Measure(40, "ab"), 80);
    {
      ScopedProvider inner(Measure, [](int, const std::string&) { return -1; });
      EXPECT_EQ(Measure(40, "ab"), -1);
    }
    EXPECT_EQ(Measure(40, "ab"), 80);
  }
  EXPECT_EQ(Measure(40, "ab"), 42);  // the start-up provider is back
  Withdraw(Measure);
  EXPECT_FALSE(Measure.Provided());
  {
    ScopedProvider temporary(Measure, [](int, const std::string&) { return 7; });
    EXPECT_EQ(Measure(1, ""), 7);
  }
  EXPECT_FALSE(Measure.Provided());  // restoring "none" removes the temporary one
}

TEST_F(ServiceRegistryTest, WithoutAProviderTheDefaultAnswers) {
  d.startSession();
  int result = -1;
  d.run([&] { result = Measure(40, "ab"); });
  EXPECT_EQ(result, 0);
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text, "The screen \"Measure\" is not available yet in this version.");
  d.answer(web::mrOk);

  // A service declared without texts says nothing; nobody logged in, a checked one meets its rights check.
  bool quiet = true;
  d.run([&] { quiet = Quiet(3); });
  EXPECT_FALSE(quiet);
  EXPECT_TRUE(d.boxes().empty());
  d.run([] { Ward(); });
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text, "You do not have permission to do this task");
}

TEST_F(ServiceRegistryTest, AVoidServiceIsAnOpenerByName) {
  int opened = 0;
  Provide(Ward, [&] { ++opened; });
  d.startSession();
  LogIn(5, {"Front_Desk"});
  d.run([] { RunOpener("RegistryTest.Ward"); });
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(IsOpenerRegistered("RegistryTest.Ward"));
  // A service with arguments is no opener: by name it is an unknown procedure.
  Provide(Measure, [](int, const std::string&) { return 0; });
  EXPECT_FALSE(IsOpenerRegistered("RegistryTest.Measure"));
  d.run([] { RunOpener("RegistryTest.Measure"); });
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text, "The specified procedure [RegistryTest.Measure] not registered.");
}

TEST_F(ServiceRegistryTest, TwoServicesUnderOneNameAreRefused) {
  Provide(Measure, [](int, const std::string&) { return 0; });
  EXPECT_THROW(Provide(MeasureAgain, [](int, const std::string&) { return 1; }), std::logic_error);
  EXPECT_THROW(MeasureAgain(1, ""), std::logic_error);
  EXPECT_THROW(Provide(WardByOtherSignature, [] {}), std::logic_error);
  EXPECT_THROW(RegisterOpener("RegistryTest.Measure", ServiceCheck::None, "", [] {}), std::logic_error);
  EXPECT_EQ(Measure(1, ""), 0);  // the first stays
  // A right is a check with its key, or no check and no key.
  EXPECT_THROW(RegisterOpener("RegistryTest.Report", ServiceCheck::Silent, "", [] {}), std::logic_error);
  EXPECT_THROW(RegisterOpener("RegistryTest.Report", ServiceCheck::None, "Rep_402", [] {}), std::logic_error);
  EXPECT_FALSE(IsOpenerRegistered("RegistryTest.Report"));
}

// The right is part of the declaration: the registry checks it before the provider runs, however the
// service is reached (called, run by name, or provided by name), so a provider that checks nothing itself
// still opens nothing for a user without the right.
TEST_F(ServiceRegistryTest, TheDeclaredRightIsCheckedBeforeTheProviderRuns) {
  std::vector<std::string> ran;
  Provide(Ward, [&] { ran.push_back("Ward"); });
  Provide(Lists, [&] { ran.push_back("Lists"); });
  Provide(Ledger, [&](int) {
    ran.push_back("Ledger");
    return true;
  });
  RegisterOpener("RegistryTest.Report", ServiceCheck::Silent, "Rep_402", [&] { ran.push_back("Report"); });
  d.startSession();
  const std::string refusal = "You do not have permission to do this task";
  bool ledger = true;
  // Nobody logged in, then a user holding another screen's right only.
  for (int32_t user : {0, 5}) {
    LogIn(user, {"Rep_400"});
    d.run([] { Ward(); });
    d.run([] { RunOpener("RegistryTest.Ward"); });
    d.run([] { Lists(); });
    d.run([&] { ledger = Ledger(1); });
    d.run([] { RunOpener("RegistryTest.Report"); });
    EXPECT_TRUE(ran.empty()) << user;
    EXPECT_FALSE(ledger);  // a silent refusal gives the default result
    EXPECT_EQ(Boxes(), (std::vector<std::string>{refusal, refusal, refusal})) << user;
  }
  // Each right opens its own service and no other.
  const std::pair<const char*, const char*> grants[] = {
      {"Front_Desk", "Ward"}, {"List_Clinic", "Lists"}, {"Cash_Book", "Ledger"}, {"Rep_402", "Report"}};
  for (const auto& [key, service] : grants) {
    ran.clear();
    LogIn(5, {key});
    d.run([] { Ward(); });
    d.run([] { Lists(); });
    d.run([&] { Ledger(1); });
    d.run([] { RunOpener("RegistryTest.Report"); });
    Boxes();
    EXPECT_EQ(ran, std::vector<std::string>{service}) << key;
  }
}

}  // namespace
}  // namespace core
