// A multi-line text edit.
#pragma once

#include "platform/web/edit.h"

namespace web {

// Turns Edit into a multi-line field by overriding its kind and multiLine, with four rows unless
// told otherwise.
class Memo : public Edit {
 public:
  explicit Memo(std::string name, int rows = 4);
  const char* kind() const override { return "memo"; }
  void setRows(int rows);

 protected:
  void writeProps(Json& props, bool arabic) const override;
  bool multiLine() const override { return true; }

 private:
  int rows_;
};

}  // namespace web
