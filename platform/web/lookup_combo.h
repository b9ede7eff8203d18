// A drop-down that picks a key from a list: it shows the list field of the session's language
// (Name_a or Name_e, say; a record with no name in that language shows the other, as PickName says) and
// holds the key field's value.
#pragma once

#include "platform/web/grid_source.h"
#include "platform/web/signal.h"
#include "platform/web/value_control.h"

namespace web {

class LookupCombo : public ValueControl<LookupCombo>, private GridObserver {
 public:
  explicit LookupCombo(std::string name);
  ~LookupCombo() override;
  const char* kind() const override { return "lookup"; }

  // The list: its key field and the list field for each language (empty Arabic: the English one).
  void setListSource(GridSource* source, std::string keyField, std::string listFieldEn,
                     std::string listFieldAr = {});
  const std::string& KeyValue() const { return key_; }  // empty when nothing is chosen
  void setKeyValue(std::string key);
  std::string ListText() const;  // the chosen row's list text
  // A row of the list is chosen: a key naming none (the 0 a record may hold for "no doctor") shows nothing.
  bool HasChoice() const { return !key_.empty() && rowOfKey(key_) >= 0; }
  // Whether the user may clear the choice.
  void setAllowEmpty(bool v);

  std::string acceptValue(const Json& value) override;

 protected:
  void writeProps(Json& props, bool arabic) const override;

 private:
  void gridSourceChanged(GridChange) override { changed(); }
  void gridSourceDestroyed(GridSource*) override { source_ = nullptr; }
  int rowOfKey(const std::string& key) const;
  std::string listText(int row, bool arabic) const;

  GridSource* source_ = nullptr;
  std::string keyField_, listEn_, listAr_;
  std::string key_;
  bool allowEmpty_ = true;
};

}  // namespace web
