/*
 * Checks the error and question boxes by catching what they would show. A RecordingSink on the
 * test's thread collects the boxes with their caption, text, buttons and direction; a question
 * returns at once, and its callback runs when the test calls Answer. The aborting variants end in
 * SilentAbort, which the tests expect as an exception. Without a sink the text goes to the trace
 * log and a question is answered with its default before the call returns.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "library/message_boxes.h"
#include "library/program_paths.h"
#include "library/tests/recording_sink.h"
#include "library/tests/temp_folder.h"
#include "platform/web/silent_abort.h"

namespace {

using namespace lib;

// Keeps the order of the buttons, since the tests compare reading order and not position on the
// screen.
std::vector<std::string> Captions(const MessageBox& box) {
  std::vector<std::string> captions;
  for (const auto& b : box.buttons) captions.push_back(b.caption);
  return captions;
}

// The program direction outlives a test, so it is set back after each one; otherwise a
// right-to-left test would change the captions in the next. The sink registers itself when the
// fixture is built.
class MessageBoxes : public ::testing::Test {
 protected:
  void TearDown() override { SetProgramBiDiMode(BiDiMode::LeftToRight); }
  test::RecordingSink sink;
};

TEST_F(MessageBoxes, ShowErrorFollowsTheProgramDirection) {
  // The callback runs once with its box. If it throws, as in the second call, the exception goes
  // no further and the box is still delivered.
  int focused = 0;
  ShowError("Bad value", [&] { ++focused; });
  SetProgramBiDiMode(BiDiMode::RightToLeft);
  ShowError("قيمة خاطئة", [] { throw std::runtime_error("control is gone"); });  // ignored
  ASSERT_EQ(sink.boxes.size(), 2u);
  // References into sink.boxes are taken after the last box has arrived, because a further
  // push_back may move the vector's storage.
  const MessageBox& ltr = sink.boxes[0];
  EXPECT_EQ(ltr.kind, MessageKind::Error);
  EXPECT_EQ(ltr.caption, "Error");
  EXPECT_EQ(ltr.text, "Bad value");
  EXPECT_FALSE(ltr.rightToLeft);
  EXPECT_FALSE(ltr.boldText);
  EXPECT_EQ(Captions(ltr), std::vector<std::string>{"Ok"});
  EXPECT_EQ(focused, 1);
  const MessageBox& rtl = sink.boxes[1];
  EXPECT_EQ(rtl.caption, "خطأ");
  EXPECT_TRUE(rtl.rightToLeft);
  EXPECT_TRUE(rtl.boldText);
  EXPECT_EQ(Captions(rtl), std::vector<std::string>{"موافق"});
}

// This one text, matched without case, suppresses both the box and the focus callback.
// ShowErrorAbort still throws, so the caller's work stops even though nothing is shown.
TEST_F(MessageBoxes, OperationAbortedShowsNothing) {
  int focused = 0;
  ShowError("OPERATION ABORTED", [&] { ++focused; });
  ShowError("operation aborted");
  EXPECT_TRUE(sink.boxes.empty());
  EXPECT_EQ(focused, 0);
  EXPECT_THROW(ShowErrorAbort("Operation aborted"), web::SilentAbort);
  EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(MessageBoxes, AbortingBoxesShowThenAbort) {
  EXPECT_THROW(ShowErrorAbort("a"), web::SilentAbort);
  EXPECT_THROW(ErrorBoxAbort("b"), web::SilentAbort);
  // The direction passed in picks the text: the first one for right to left, the second for left
  // to right. ErrorBoxLang shows its box in the same way but returns to the caller.
  EXPECT_THROW(ErrorBoxLangAbort("ج", "c", BiDiMode::RightToLeft), web::SilentAbort);
  ErrorBoxLang("د", "d", BiDiMode::LeftToRight);
  ASSERT_EQ(sink.boxes.size(), 4u);
  EXPECT_EQ(sink.boxes[0].text, "a");
  EXPECT_EQ(sink.boxes[1].text, "b");
  EXPECT_EQ(sink.boxes[2].text, "ج");
  EXPECT_EQ(sink.boxes[3].text, "d");
}

TEST_F(MessageBoxes, SelectYes) {
  // The optional keeps "not answered yet" apart from an answer of No.
  std::optional<bool> answer;
  SelectYes("Delete?", false, [&](bool yes) { answer = yes; });
  const MessageBox& ltr = sink.boxes.back();
  EXPECT_EQ(ltr.kind, MessageKind::Question);
  EXPECT_EQ(ltr.caption, "Alert");
  EXPECT_EQ(Captions(ltr), (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(ltr.defaultButton, MessageButton::No);
  EXPECT_FALSE(answer);  // nothing happens until the user answers
  sink.Answer(true);
  EXPECT_EQ(answer, true);

  SetProgramBiDiMode(BiDiMode::RightToLeft);
  // ltr must not be used after this call, since the new box may move the vector it refers to.
  SelectYes("حذف؟", true, [](bool) {});
  const MessageBox& rtl = sink.boxes.back();
  EXPECT_EQ(rtl.caption, "تنبيه");
  // In reading order, so a right-to-left box shows Yes on the right and No on the left.
  EXPECT_EQ(Captions(rtl), (std::vector<std::string>{"نعم", "لا"}));
  EXPECT_TRUE(rtl.rightToLeft);
  EXPECT_EQ(rtl.defaultButton, MessageButton::Yes);
}

// One Arabic letter among Latin ones is enough to turn the whole box Arabic. The captions here
// have a space on both sides, unlike those of ShowError and SelectYes.
TEST_F(MessageBoxes, Q60BoxesChooseLanguageByTheText) {
  SetProgramBiDiMode(BiDiMode::RightToLeft);  // not what decides these
  ErrorBox("Patient not found");
  ErrorBox("Patient ف not found");
  EXPECT_EQ(sink.boxes[0].caption, " Error ");
  EXPECT_FALSE(sink.boxes[0].rightToLeft);
  EXPECT_EQ(sink.boxes[1].caption, " خطأ ");
  EXPECT_TRUE(sink.boxes[1].rightToLeft);

  std::optional<bool> answer;
  ConfirmSure("Delete record", false, [&](bool yes) { answer = yes; });
  EXPECT_EQ(sink.boxes[2].caption, " Alert ");
  // ConfirmSure adds its question on a new line in the language of the text; Confirm leaves the
  // text as it is.
  EXPECT_EQ(sink.boxes[2].text, "Delete record\r\nAre you sure ?");
  EXPECT_EQ(sink.boxes[2].defaultButton, MessageButton::No);
  sink.Answer(sink.boxes[2].defaultButton == MessageButton::Yes);  // Enter at once
  EXPECT_EQ(answer, false);

  ConfirmSure("حذف السجل", true, [](bool) {});
  EXPECT_EQ(sink.boxes[3].caption, " تنبيه ");
  EXPECT_EQ(sink.boxes[3].text, "حذف السجل\r\nهل أنت متأكد ؟");
  EXPECT_EQ(Captions(sink.boxes[3]), (std::vector<std::string>{"نعم", "لا"}));
  Confirm("Replace?", true, [](bool) {});
  EXPECT_EQ(sink.boxes[4].text, "Replace?");
  EXPECT_EQ(sink.boxes[4].defaultButton, MessageButton::Yes);
}

// The set is not the same as the Arabic block of Unicode: the multiplication sign counts as
// Arabic, while an Arabic-Indic digit and a vowel mark do not.
TEST(HasArabicChar, Letters) {
  const std::pair<const char*, bool> cases[] = {
      {"abc", false}, {"", false}, {"3 × 4", true},     {"ـ", true},
      {"ء", true},    {"ي", true}, {"\xD9\x8B", false},  // U+064B, a vowel mark, is not in the set
      {"٣", false},                                      // Arabic-Indic digit
      {"é", false},
  };
  for (auto [text, arabic] : cases) EXPECT_EQ(HasArabicChar(text), arabic) << text;
}

TEST(MessageSinks, WithoutSinkBoxesGoToTheTraceLogAndQuestionsTakeTheirDefault) {
  test::TempFolder dir;
  const std::string saved = LogFile();
  SetLogFile(dir.File("trace.LOG"));

  // A sink left over on this thread would take the boxes, and the log would stay empty.
  ASSERT_EQ(CurrentMessageSink(), nullptr);
  ErrorBox("First line\r\nsecond line");
  std::optional<bool> answer;
  Confirm("Replace?", false, [&](bool yes) { answer = yes; });
  EXPECT_EQ(answer, false);
  SelectYes("Go on?", true, [&](bool yes) { answer = yes; });
  EXPECT_EQ(answer, true);
  SetLogFile(saved);

  std::ifstream in(dir.File("trace.LOG"));
  std::stringstream text;
  text << in.rdbuf();
  // A box becomes one line, the caption in brackets and then the text, with \r\n turned into a
  // space. The captions keep their own spaces, so Confirm logs "[ Alert ]" and SelectYes
  // "[Alert]".
  EXPECT_EQ(text.str(), "[ Error ] First line second line\n[ Alert ] Replace?\n[Alert] Go on?\n");
}

TEST(MessageSinks, EachThreadHasItsOwn) {
  test::RecordingSink sink;
  // Starts out non-null, so that the null found later must have been stored by the thread.
  MessageSink* seen = &sink;
  std::thread([&] { seen = CurrentMessageSink(); }).join();
  EXPECT_EQ(seen, nullptr);
  {
    // An inner sink takes over while it lives, and its destructor brings the outer one back. Sinks
    // on one thread therefore have to end in the reverse order of their creation.
    test::RecordingSink inner;
    EXPECT_EQ(CurrentMessageSink(), &inner);
  }
  EXPECT_EQ(CurrentMessageSink(), &sink);
}

}  // namespace
