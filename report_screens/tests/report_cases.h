// What the report screen tests share: one report run as a table row, and the open dialog the run fills in.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/code_combos.h"
#include "platform/web/combo_box.h"
#include "platform/web/session.h"

namespace report_screens::test {

// One report run: how to open it, what to enter before Ok (nothing for the printouts without dialog),
// and texts its English PDF must hold (totals and names) or must not.
struct ReportCase {
  std::string name;
  std::string opener;
  std::function<void(web::Session&)> enter;  // null: the opener prints at once
  std::vector<std::string> expected;
  std::vector<std::string> absent = {};
};

template <class T>
T& Dialog(web::Session& s) {
  T* f = s.find<T>();
  if (!f) throw std::runtime_error("the dialog is not open");
  return *f;
}

inline void Pick(web::ComboBox& combo, const char* code) {
  core::SelectComboCode(combo, code);
}

}  // namespace report_screens::test
