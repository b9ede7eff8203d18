/*
 * Checks the joining of conditions into a Where text, the clock text made from a count of minutes,
 * and the choice of language when no session is current.
 */
#include "core/shared_routines.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(AddCondition, BuildsWhereText) {
  std::string where;
  AddCondition("A=1", where, true);
  EXPECT_EQ(where, "(A=1)");
  AddCondition("B=2", where, true);
  EXPECT_EQ(where, "(A=1) And (B=2)");
  // A condition of blanks and tabs leaves the text as it was, so no empty pair of brackets and no
  // dangling "And" or "Or" appears.
  AddCondition(" \t", where, false);
  EXPECT_EQ(where, "(A=1) And (B=2)");
  AddCondition("C=3", where, false);
  EXPECT_EQ(where, "(A=1) And (B=2) Or (C=3)");

  std::string blank = "  ";
  AddCondition("X", blank, true);
  EXPECT_EQ(blank, "  (X)");  // a blank Where takes no joining word
}

TEST(MinutesToTimeText, TwentyFourAndTwelveHourForms) {
  // In the twelve-hour form 780 minutes is 13:00, written "01:00p", while 30 minutes stays
  // "00:30a" and not "12:30a". Zero gives an empty text, as negative values do.
  struct Case {
    int minutes;
    bool twelve;
    bool arabic;
    const char* text;
  } cases[] = {
      {0, true, false, ""},          {-5, false, false, ""},      {750, true, false, "12:30p"},
      {780, true, false, "01:00p"},  {30, true, false, "00:30a"}, {780, false, false, "13:00"},
      {5, false, false, "00:05"},    {780, true, true, "01:00م"}, {690, true, true, "11:30ص"},
      {1439, true, false, "11:59p"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MinutesToTimeText(c.minutes, c.twelve, c.arabic), c.text) << c.minutes;
  }
}

TEST(LangText, EnglishOutsideASession) {
  EXPECT_EQ(LangText("نعم", "Yes"), "Yes");
  std::string r;
  MinutesToTimeText(780, true, r);  // no session: no twelve-hour setting
  EXPECT_EQ(r, "13:00");
}

}  // namespace
}  // namespace core
