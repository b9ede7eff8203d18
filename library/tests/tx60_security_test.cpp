// The rights holder: refused rights, their messages by the program's reading direction, and silence when
// ShowError is off.
#include "library/tx60_security.h"

#include <gtest/gtest.h>

#include "library/bidi_mode.h"
#include "library/tests/recording_sink.h"

namespace lib {
namespace {

// Pairs a right, as a member function pointer, with its refusal text in both languages, so one
// loop covers all four.
struct RightCase {
  bool (Tx60Security::*right)();
  const char* english;
  const char* arabic;
};

TEST(Tx60Security, RefusedRightsSayWhichRight) {
  const RightCase cases[] = {
      {&Tx60Security::CanOpen, "Sorry, you don't have permissions.",
       "عفواً ليس لديك صلاحية تشغيل هذه الوظيفة."},
      {&Tx60Security::CanAdd, "Sorry, you don't have Add permission.", "عفواً ليس لديك صلاحية الإضافة."},
      {&Tx60Security::CanEdit, "Sorry, you don't have Edit permission.", "عفواً ليس لديك صلاحية التعديل."},
      {&Tx60Security::CanDel, "Sorry, you don't have Delete permission.", "عفواً ليس لديك صلاحية الإلغاء."},
  };
  for (const auto& c : cases) {
    // A new sink and a new rights object for each case, so the box count starts at zero and every
    // right starts out granted.
    test::RecordingSink sink;
    Tx60Security rights;
    EXPECT_TRUE((rights.*c.right)()) << "everything is allowed after construction";
    rights.SetRights(false, false, false, false);
    EXPECT_FALSE((rights.*c.right)());
    EXPECT_TRUE(sink.boxes.empty()) << "ShowError is off";
    rights.ShowError = true;
    EXPECT_FALSE((rights.*c.right)());
    // Stops the test here if no box came, before boxes[0] is read and before the program-wide
    // direction is changed.
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text, c.english);
    BiDiMode saved = ProgramBiDiMode();
    SetProgramBiDiMode(BiDiMode::RightToLeft);
    (rights.*c.right)();
    // Restored before the check, so later cases again expect English. The Arabic text is in the
    // last box, after the English one.
    SetProgramBiDiMode(saved);
    EXPECT_EQ(sink.boxes.back().text, c.arabic);
  }
}

}  // namespace
}  // namespace lib
