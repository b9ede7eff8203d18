// How the boxes of the general options screen map onto fields of the settings record: one small table per
// kind of box, so loading, checking and storing walk the same list and a box cannot be shown but forgotten on
// save.
//
// Numbers are checked before anything is stored: a box that does not hold a whole number in its range gives
// a message naming the box, and the save stops with every typed value still in place.
// Secret boxes (service passwords) are write-only: they are always shown empty, with a hint saying whether a
// value is stored; an empty box keeps the stored value, and a "clear" box beside it removes it on purpose.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/app_setup_data_rec.h"
#include "platform/web/text.h"

namespace web {
class CheckBox;
class Edit;
}  // namespace web

namespace admin {

template <class T>
using SetupField = T& (*)(core::TAppSetupDataRec&);

struct TextBinding {
  web::Edit* edit;
  SetupField<std::string> field;
};

struct FlagBinding {
  web::CheckBox* box;
  SetupField<bool> field;
};

struct NumberBinding {
  web::Edit* edit;
  SetupField<int32_t> field;
  web::Text caption;  // names the box in messages
  int64_t min = 0;
  int64_t max = INT32_MAX;
  bool raiseToMin = false;  // a value below min is taken as min (and shown so) instead of refused
};

struct SecretBinding {
  web::Edit* edit;
  SetupField<std::string> field;
  // "Clear the saved password": ticked, the stored value is removed on save (whatever the box holds), since
  // an empty box keeps it. Enabled only while a value is stored.
  web::CheckBox* clear = nullptr;
};

struct OptionBindings {
  std::vector<TextBinding> texts;
  std::vector<FlagBinding> flags;
  std::vector<NumberBinding> numbers;
  std::vector<SecretBinding> secrets;

  // Shows the record's values in the boxes (secret boxes empty, with their hint).
  void Show(core::TAppSetupDataRec& data) const;
  // The first box that cannot be stored, as a message in both languages; raises a low value to its minimum
  // in the box first where the box allows it. Nothing is stored.
  std::optional<web::Text> Check() const;
  // Stores the boxes into data; Check must have passed. An empty secret box leaves its field alone, unless
  // its clear box is ticked.
  void Store(core::TAppSetupDataRec& data) const;
  // Empties the secret boxes and unticks their clear boxes, so a typed password does not linger in the
  // open form.
  void ClearSecrets() const;
};

// The whole number a box holds, or nullopt; surrounding blanks are allowed, an empty box is no number.
std::optional<int64_t> WholeNumber(const std::string& text);

}  // namespace admin
