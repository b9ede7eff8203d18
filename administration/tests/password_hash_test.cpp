#include "administration/password_hash.h"

#include <gtest/gtest.h>

#include "library/letter_encoding.h"

namespace {

using admin::PasswordMatch;

TEST(PasswordHash, HashesVerifyOnlyTheirOwnPassword) {
  std::string h = admin::HashPassword("Sesame 1");
  EXPECT_TRUE(admin::IsPasswordHash(h));
  EXPECT_NE(h, admin::HashPassword("Sesame 1"));  // salted: never the same text twice
  struct Case {
    const char* typed;
    PasswordMatch expected;
  } cases[] = {{"Sesame 1", PasswordMatch::Yes},
               {"sesame 1", PasswordMatch::No},
               {"Sesame 1 ", PasswordMatch::No},
               {"", PasswordMatch::No}};
  for (const auto& c : cases) EXPECT_EQ(admin::VerifyPassword(h, c.typed), c.expected) << c.typed;
  EXPECT_TRUE(admin::VerifyPasswordHash(h, "Sesame 1"));
  EXPECT_FALSE(admin::VerifyPasswordHash(h, "other"));
}

// New hashes take OWASP's minimum in its four-pass form; a hash of other limits (the library's interactive
// ones, which cost a login several times as much) still matches and asks to be replaced.
TEST(PasswordHash, HashesOfOtherLimitsMatchAndAskForANewOne) {
  EXPECT_EQ(admin::HashPassword("Sesame 1").rfind("$argon2id$v=19$m=9216,t=4,p=1$", 0), 0u);
  const char* interactive =
      "$argon2id$v=19$m=65536,t=2,p=1$2C5uplTa8812fx/AZG7RwA$TA2jCh4tlLijUx8KQNswxNMwa7dNX1RtSwzT95V4JGI";
  const char* owaspTwoPasses =
      "$argon2id$v=19$m=19456,t=2,p=1$1ENh+D6zDN8pJpvmOe+3Ag$+YMvJqJXVo+vVmNWJuhN5MNoPJ7ub39LfhaE1iJrO/M";
  for (const char* stored : {interactive, owaspTwoPasses}) {
    EXPECT_EQ(admin::VerifyPassword(stored, "Sesame 1"), PasswordMatch::YesRehash) << stored;
    EXPECT_EQ(admin::VerifyPassword(stored, "Sesame 2"), PasswordMatch::No) << stored;
  }
  EXPECT_EQ(admin::VerifyPassword(admin::HashPassword("Sesame 1"), "Sesame 1"), PasswordMatch::Yes);
}

TEST(PasswordHash, LegacyLetterEncodingMatchesOnceForRehash) {
  std::string legacy = lib::EncodeLetters("كلمة123");
  EXPECT_FALSE(admin::IsPasswordHash(legacy));
  EXPECT_EQ(admin::VerifyPassword(legacy, "كلمة123"), PasswordMatch::YesRehash);
  EXPECT_EQ(admin::VerifyPassword(legacy, "كلمة124"), PasswordMatch::No);
  EXPECT_FALSE(admin::VerifyPasswordHash(legacy, "كلمة123"));
  // The encoding of "ABC" must not be mistaken for a password equal to the stored text itself.
  EXPECT_EQ(admin::VerifyPassword(legacy, legacy), PasswordMatch::No);
}

TEST(PasswordHash, EmptyOrForeignStoredValuesNeverMatch) {
  for (const char* stored : {"", "plain", "abc", "$argon2i$v=19$m=4096,t=3,p=1$c29tZXNhbHQ$aGFzaA", "ABC"})
    for (const char* typed : {"", "plain", "abc", "ABC"})
      EXPECT_EQ(admin::VerifyPassword(stored, typed), PasswordMatch::No) << stored << " / " << typed;
}

}  // namespace
