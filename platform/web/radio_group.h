// A framed group of mutually exclusive choices.
#pragma once

#include <vector>

#include "platform/web/control.h"
#include "platform/web/signal.h"

namespace web {

class RadioGroup : public Control {
 public:
  RadioGroup(std::string name, Text caption = {}, std::vector<Text> items = {});
  const char* kind() const override { return "radiogroup"; }

  int ItemIndex() const { return index_; }
  void setItemIndex(int i);
  void setItems(std::vector<Text> items);
  const std::vector<Text>& items() const { return items_; }
  void setCaption(Text caption);
  void setColumns(int columns);

  Signal<RadioGroup*> OnChange;

  bool takesValue() const override { return true; }
  std::string acceptValue(const Json& value) override;
  std::string handleEvent(const std::string& event, const Json& args) override;

 protected:
  void writeProps(Json& props, bool arabic) const override;
  void listEvents(std::vector<std::string>& events) const override;

 private:
  Text caption_;
  std::vector<Text> items_;
  int index_ = -1;
  int columns_ = 1;
};

}  // namespace web
