// A check box; also made at run time (a list of options from data): parent->add<CheckBox>(name, caption).
#pragma once

#include "platform/web/signal.h"
#include "platform/web/value_control.h"

namespace web {

class CheckBox : public ValueControl<CheckBox> {
 public:
  CheckBox(std::string name, Text caption = {}, bool checked = false);
  const char* kind() const override { return "checkbox"; }

  bool Checked() const { return checked_; }
  void setChecked(bool v);
  const Text& Caption() const { return caption_; }
  void setCaption(Text caption);
  void setReadOnly(bool v);

  std::string acceptValue(const Json& value) override;

 protected:
  void writeProps(Json& props, bool arabic) const override;

 private:
  Text caption_;
  bool checked_;
  bool readOnly_ = false;
};

}  // namespace web
