/*
 * Checks how group names are matched against a comma-separated list and how TADSI looks up and
 * authenticates accounts. The first two tests need no directory server: one calls a plain
 * function, the other is refused before any question is asked. The last one uses the test
 * directory, first reading accounts with the configured login and then binding as the account
 * itself.
 */
#include "administration/LDAP/adsi.h"

#include <gtest/gtest.h>

#include "tests/support/test_directory.h"

namespace {

using admin::IsInGroupList;
using admin::TADSI;
using admin::TADSIUserInfo;

// The group asked for is trimmed but the list entries are not: " cashiers " matches the entry
// "cashiers", while "Doctors, cashiers" holds the entry " cashiers" and does not match "Cashiers".
// Case is ignored and only whole entries count, so "doc" is not found in "Doctors".
TEST(DirectoryGroups, IsInGroupList) {
  struct Case {
    const char* group;
    const char* groups;
    bool expected;
  } cases[] = {
      {"Cashiers", "Doctors,cashiers", true},
      {"Cashiers", "Doctors, cashiers", false},
      {"Cashiers", "", false},
      {"", "Doctors", false},
      {"DOCTORS", "doctors", true},
      {"doc", "Doctors,cashiers", false},
      {" cashiers ", "Doctors,cashiers", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsInGroupList(c.group, c.groups), c.expected) << c.group << " in " << c.groups;
}

TEST(DirectoryAccounts, NoAccountOrForeignDomainAsksNothing) {
  directory::DirectorySettings s;
  s.uri = "ldap://127.0.0.1:1/";  // nothing listens: any question would fail loudly in LastError
  s.baseDn = "dc=clinic,dc=test";
  s.domain = "clinic";
  TADSI adsi(s);
  TADSIUserInfo info;
  EXPECT_FALSE(adsi.GetUser("elsewhere", "layla", info));
  EXPECT_EQ(adsi.LastError(), "unknown domain");
  EXPECT_TRUE(info.Disabled && info.LockedOut);
}

TEST(DirectoryAccounts, AuthenticateFollowsTheAccountState) {
  SORVALDI_REQUIRE_TEST_DIRECTORY();
  const auto& t = testdir::TestDirectory::Get();
  auto settings = t.settings();
  // The password flags are whatever filters the site sets; here both name omar.
  settings.passwordNeverExpiresFilter = "(uid=omar)";
  settings.passwordCannotChangeFilter = "(uid=omar)";
  TADSI adsi(settings);
  TADSIUserInfo info;
  ASSERT_TRUE(adsi.GetUser("", "omar", info));
  EXPECT_EQ(info.UID, "omar");
  EXPECT_EQ(info.UserName, "Omar Saleh");
  EXPECT_TRUE(info.Disabled);
  EXPECT_TRUE(info.Password.NeverExpires && info.Password.CannotChange);
  EXPECT_FALSE(info.Password.Expired);
  ASSERT_TRUE(adsi.GetUser("", "layla", info));
  EXPECT_FALSE(info.Password.NeverExpires || info.Password.CannotChange);
  // Only the length is compared, 16 characters, so the directory may return the two groups in
  // either order.
  EXPECT_EQ(info.Groups.size(), std::string("doctors,cashiers").size());
  EXPECT_FALSE(adsi.Authenticate("clinic", "omar", ""));
  EXPECT_FALSE(adsi.Authenticate("clinic", "sami", "")) << "locked out";
  // The domain is compared without regard to case, and an empty group name asks for no membership.
  EXPECT_TRUE(adsi.Authenticate("CLINIC", "layla", ""));
  EXPECT_TRUE(adsi.Authenticate("clinic", "layla", "Cashiers"));
  EXPECT_FALSE(adsi.Authenticate("clinic", "layla", "nurses"));

  // Bound as the account itself: the directory checks the password.
  adsi.LoginUserName = "layla";
  // One added character makes the password wrong, so the refusal here and the success below differ
  // in nothing but the password.
  adsi.LoginPassword = t.password("layla") + "x";
  EXPECT_FALSE(adsi.Authenticate("clinic", "layla", ""));
  adsi.LoginPassword = t.password("layla");
  EXPECT_TRUE(adsi.Authenticate("clinic", "layla", ""));
}

}  // namespace
