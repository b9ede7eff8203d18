// A framed group of mutually exclusive choices.
#pragma once

#include <vector>

#include "platform/web/signal.h"
#include "platform/web/value_control.h"

namespace web {

// Holds the items' captions and the index of the chosen one, which starts at -1, so nothing is
// chosen until setItemIndex or acceptValue sets it. Replacing the items can clear the choice
// again. The column count is written only when above 1.
class RadioGroup : public ValueControl<RadioGroup> {
 public:
  RadioGroup(std::string name, Text caption = {}, std::vector<Text> items = {});
  const char* kind() const override { return "radiogroup"; }

  int ItemIndex() const { return index_; }
  void setItemIndex(int i);
  void setItems(std::vector<Text> items);
  const std::vector<Text>& items() const { return items_; }
  void setCaption(Text caption);
  void setColumns(int columns);

  std::string acceptValue(const Json& value) override;

 protected:
  void writeProps(Json& props, bool arabic) const override;

 private:
  Text caption_;
  std::vector<Text> items_;
  int index_ = -1;
  int columns_ = 1;
};

}  // namespace web
