#include "core/service_registry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/service_openers.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"

namespace core {
namespace {

constexpr Service<int(int Value, const std::string& Suffix)> Measure{"RegistryTest.Measure", "Measure",
                                                                     "قياس"};
constexpr Service<bool(int Id)> Quiet{"RegistryTest.Quiet"};
constexpr Service<void()> Ward{"RegistryTest.Ward", "Ward", "جناح", ServiceCheck::OpenRight, "Front_Desk"};
// Declared again under a name already taken, as a careless copy would be.
constexpr Service<int(int Value, const std::string& Suffix)> MeasureAgain{"RegistryTest.Measure"};
constexpr Service<void()> WardByOtherSignature{"RegistryTest.Measure"};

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
  d.run([] { RunOpener("RegistryTest.Ward"); });
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(FindOpener("RegistryTest.Ward"));
  // A service with arguments is no opener: by name it is an unknown procedure.
  Provide(Measure, [](int, const std::string&) { return 0; });
  EXPECT_FALSE(FindOpener("RegistryTest.Measure"));
  d.run([] { RunOpener("RegistryTest.Measure"); });
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text, "The specified procedure [RegistryTest.Measure] not registered.");
}

TEST_F(ServiceRegistryTest, TwoServicesUnderOneNameAreRefused) {
  Provide(Measure, [](int, const std::string&) { return 0; });
  EXPECT_THROW(Provide(MeasureAgain, [](int, const std::string&) { return 1; }), std::logic_error);
  EXPECT_THROW(MeasureAgain(1, ""), std::logic_error);
  EXPECT_THROW(Provide(WardByOtherSignature, [] {}), std::logic_error);
  EXPECT_THROW(RegisterOpener("RegistryTest.Measure", [] {}), std::logic_error);
  EXPECT_EQ(Measure(1, ""), 0);  // the first stays
}

}  // namespace
}  // namespace core
