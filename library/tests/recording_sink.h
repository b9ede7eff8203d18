// A message sink for tests: keeps every box and answers questions when the test says so.
#pragma once

#include <vector>

#include "library/message_boxes.h"

namespace lib::test {

class RecordingSink : public MessageSink {
 public:
  RecordingSink() : guard_(this) {}
  void Deliver(MessageBox box) override { boxes.push_back(std::move(box)); }
  // Answers the last box (a question) as the user would.
  void Answer(bool yes) { boxes.back().answer(yes); }

  std::vector<MessageBox> boxes;

 private:
  ScopedMessageSink guard_;
};

}  // namespace lib::test
