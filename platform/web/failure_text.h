// What a user is told of a failure: one plain sentence per kind of failure (failure::Kind) in both
// languages, ending with the reference under which the log keeps the detail. The failure's own text (SQL,
// paths, a library's words) never appears in it; Session::reportFailure pairs the two.
#pragma once

#include <string>
#include <string_view>

#include "platform/failure/failure.h"
#include "platform/web/text.h"

namespace web {

// unexpected, when given, is the sentence for an Unexpected failure: what could not be done ("The data could
// not be read."), said by a caller that knows.
Text FailureText(failure::Kind kind, std::string_view reference, const Text& unexpected = {});
// The sentence alone, for a mark beside the box whose value failed (the box's hint).
Text FailureSentence(failure::Kind kind);

// A fresh reference for one failure: six digits, easy to read out over the telephone and to find in the log.
std::string NewFailureReference();

// The log line of a failure: "Error <reference>: <where>: <detail>" (where may be empty), on one line.
std::string FailureLogLine(std::string_view reference, std::string_view where, std::string_view detail);

}  // namespace web
