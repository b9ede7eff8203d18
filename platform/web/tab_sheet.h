// One page of a PageControl; hiding it (setVisible(false)) removes its tab.
#pragma once

#include "platform/web/control.h"

namespace web {

class TabSheet : public Control {
 public:
  TabSheet(std::string name, Text caption = {});
  const char* kind() const override { return "tab"; }
  bool acceptsChildren() const override { return true; }
  const Text& Caption() const { return caption_; }
  void setCaption(Text caption);

 protected:
  void writeProps(Json& props, bool arabic) const override;

 private:
  Text caption_;
};

}  // namespace web
