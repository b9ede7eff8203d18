// One entry of a screen's own message table, in both languages, as the screen adds it to its message holder.
#pragma once

namespace care {

struct ScreenMessage {
  int id;
  const char* arabic;
  const char* english;
};

}  // namespace care
