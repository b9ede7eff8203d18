// What every box that takes typed text refuses, whatever the browser sent: text that is not valid UTF-8,
// and control characters (NUL and the other C0 codes, DEL, the C1 codes), which no one types into a name or
// a remark and which the databases either refuse or keep as binary data. A multi-line box keeps its line
// breaks and tabs.
#pragma once

#include <string>
#include <string_view>

namespace web {

// Why text cannot be taken (in plain English, for the refusal), or empty when it can.
std::string TypedTextProblem(std::string_view text, bool multiLine);

}  // namespace web
