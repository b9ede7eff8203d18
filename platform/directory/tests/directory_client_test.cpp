/*
 * Exercises the directory client: filter escaping, login by search and bind, and reading accounts
 * and groups. The first two tests need no directory server; the rest begin with the macro that
 * asks for the test directory and take their settings, and where needed their passwords, from
 * TestDirectory. Their expected names, flags and memberships are the contents of that directory,
 * so a change to its entries has to be matched here.
 */
#include "platform/directory/directory_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/test_directory.h"

namespace {

using directory::AuthResult;
using directory::DirectoryClient;
using testdir::TestDirectory;

// Returns the names sorted, because the client hands entries back in the order the server or the
// group gives them and a comparison must not depend on that.
std::vector<std::string> Names(const auto& list) {
  std::vector<std::string> out;
  for (const auto& e : list) out.push_back(e.name);
  std::sort(out.begin(), out.end());
  return out;
}

// Backslashes are doubled for C++, so "\\2A" is the three characters \2A. The last case pins that
// a backslash in the input is escaped once, to \5C, and that the backslashes the escaping itself
// adds are not escaped again.
TEST(DirectoryFilter, EscapesEveryFilterCharacter) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"layla", "layla"}, {"*", "\\2A"}, {"a*b)c", "a\\2Ab\\29c"}, {"(x)", "\\28x\\29"}, {"a\\b", "a\\5Cb"}};
  for (const auto& c : cases) EXPECT_EQ(DirectoryClient::EscapeFilterValue(c.in), c.out) << c.in;
}

TEST(DirectoryLogin, EmptyPasswordOrNameIsRefusedBeforeAnyBind) {
  // Nothing listens on port 1: any attempt to reach the server would answer Unavailable, not Refused.
  directory::DirectorySettings s;
  s.uri = "ldap://127.0.0.1:1/";
  s.baseDn = "dc=clinic,dc=test";
  s.timeoutSeconds = 1;
  DirectoryClient dir(s);
  EXPECT_EQ(dir.Authenticate("layla", ""), AuthResult::Refused);
  EXPECT_EQ(dir.Authenticate("", "secret"), AuthResult::Refused);
  // With both fields filled the client does try the server, which proves that the two refusals
  // above were decided without it.
  EXPECT_EQ(dir.Authenticate("layla", "secret"), AuthResult::Unavailable);
  EXPECT_FALSE(dir.lastError().empty());
}

TEST(DirectoryLogin, SearchThenBind) {
  SORVALDI_REQUIRE_TEST_DIRECTORY();
  auto& t = TestDirectory::Get();
  // One client serves all the cases in turn, so a refused bind must not spoil the search made for
  // the next name.
  DirectoryClient dir(t.settings());
  struct Case {
    std::string name, password;
    AuthResult expected;
  } cases[] = {
      {"layla", t.password("layla"), AuthResult::Accepted},
      {"LAYLA", t.password("layla"), AuthResult::Accepted},  // the directory matches uid without case
      {"layla", t.password("layla") + "x", AuthResult::Refused},
      {"layla", t.password("omar"), AuthResult::Refused},
      {"layla", "", AuthResult::Refused},
      {"nobody", t.password("layla"), AuthResult::Refused},
      {"a*b)c", t.password("a*b)c"), AuthResult::Accepted},
      // Hostile names find nothing, so even a real password is refused.
      {"*", t.password("layla"), AuthResult::Refused},
      {"lay*", t.password("layla"), AuthResult::Refused},
      {"*)(uid=*", t.password("layla"), AuthResult::Refused},
      {"layla)(|(uid=*", t.password("layla"), AuthResult::Refused},
  };
  for (const auto& c : cases) EXPECT_EQ(dir.Authenticate(c.name, c.password), c.expected) << c.name;
}

TEST(DirectoryLookUp, AccountPropertiesFlagsAndGroups) {
  SORVALDI_REQUIRE_TEST_DIRECTORY();
  DirectoryClient dir(TestDirectory::Get().settings());
  auto layla = dir.FindAccount("layla");
  ASSERT_TRUE(layla);
  EXPECT_EQ(layla->fullName, "Layla Haddad");
  EXPECT_EQ(layla->description, "Layla Haddad of the test clinic");
  EXPECT_FALSE(layla->disabled);
  EXPECT_FALSE(layla->lockedOut);
  std::vector<std::string> groups = layla->groups;
  std::sort(groups.begin(), groups.end());
  EXPECT_EQ(groups, (std::vector<std::string>{"cashiers", "doctors"}));

  auto omar = dir.FindAccount("omar");
  ASSERT_TRUE(omar);
  EXPECT_TRUE(omar->disabled);
  EXPECT_FALSE(omar->lockedOut);
  auto sami = dir.FindAccount("sami");
  ASSERT_TRUE(sami);
  EXPECT_TRUE(sami->lockedOut);
  EXPECT_FALSE(sami->disabled);

  // Unescaped, "la*" would match layla and "a*" would match the account a*b)c, so these cases fail
  // if escaping is lost.
  for (const char* hostile : {"*", "la*", "*)(uid=*", "a*", "(uid=layla)"})
    EXPECT_FALSE(dir.FindAccount(hostile)) << hostile;
  ASSERT_TRUE(dir.FindAccount("a*b)c"));
}

TEST(DirectoryLookUp, ListsAccountsGroupsAndMembers) {
  SORVALDI_REQUIRE_TEST_DIRECTORY();
  DirectoryClient dir(TestDirectory::Get().settings());
  // The disabled omar and the locked sami are listed too: flags describe an account and do not
  // filter it out.
  EXPECT_EQ(Names(dir.ListAccounts()), (std::vector<std::string>{"a*b)c", "layla", "omar", "sami"}));
  auto groups = dir.ListGroups();
  ASSERT_EQ(groups.size(), 2u);
  for (const auto& g : groups) {
    if (g.name == "doctors") {
      EXPECT_EQ(g.type, 2);
      EXPECT_EQ(Names(dir.GroupMembers(g.dn)), (std::vector<std::string>{"layla", "omar"}));
    } else {
      EXPECT_EQ(g.name, "cashiers");
      EXPECT_EQ(g.type, 4);
      EXPECT_EQ(Names(dir.GroupMembers(g.dn)), (std::vector<std::string>{"layla", "sami"}));
    }
  }
}

TEST(DirectoryLookUp, WrongServicePasswordMakesTheDirectoryUnavailable) {
  SORVALDI_REQUIRE_TEST_DIRECTORY();
  auto s = TestDirectory::Get().settings();
  // This changes a copy of the settings, so the other tests keep the working password.
  s.servicePassword += "x";
  DirectoryClient dir(s);
  EXPECT_EQ(dir.Authenticate("layla", TestDirectory::Get().password("layla")), AuthResult::Unavailable);
  EXPECT_THROW(dir.ListAccounts(), directory::DirectoryError);
  s.servicePassword.clear();  // a DN without a password is never tried
  DirectoryClient noPassword(s);
  EXPECT_THROW(noPassword.ListAccounts(), directory::DirectoryError);
}

}  // namespace
