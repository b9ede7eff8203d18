// A drop-down list of texts. A list-only combo takes an item number; an editable one also takes free text.
#pragma once

#include <vector>

#include "platform/web/signal.h"
#include "platform/web/value_control.h"

namespace web {

class ComboBox : public ValueControl<ComboBox> {
 public:
  explicit ComboBox(std::string name, std::vector<web::Text> items = {});
  const char* kind() const override { return "combo"; }

  int ItemIndex() const { return index_; }
  void setItemIndex(int i);
  void setItems(std::vector<web::Text> items);
  const std::vector<web::Text>& items() const { return items_; }
  // The shown text: the chosen item in the session's language, or the typed text of an editable combo.
  std::string Text() const;
  void setEditable(bool v);
  void setText(std::string text);  // editable combos only

  std::string acceptValue(const Json& value) override;

 protected:
  void writeProps(Json& props, bool arabic) const override;

 private:
  std::vector<web::Text> items_;
  int index_ = -1;
  bool editable_ = false;
  std::string text_;
};

}  // namespace web
