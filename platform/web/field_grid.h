// Label and input pairs in columns, the standard way a screen lays out its fields: no pixel positions,
// so every screen looks alike and mirrors cleanly for Arabic.
//   auto* g = panel->add<web::FieldGrid>("gFields", 2);
//   edtName = g->addField<web::Edit>({"Name", "الاسم"}, "edtName");
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/web/control.h"
#include "platform/web/label.h"

namespace web {

class FieldGrid : public Control {
 public:
  explicit FieldGrid(std::string name, int columns = 1);
  const char* kind() const override { return "fieldgrid"; }
  bool acceptsChildren() const override { return true; }

  void setColumns(int columns);
  int columns() const { return columns_; }

  // Adds a caption (named "lbl_" + the field's name) and the field after it.
  template <class T, class... Args>
  T* addField(Text caption, std::string name, Args&&... args) {
    add<Label>("lbl_" + name, std::move(caption));
    return add<T>(std::move(name), std::forward<Args>(args)...);
  }
  // A field spanning the whole row (a memo, a grid), with or without a caption.
  template <class T, class... Args>
  T* addWide(Text caption, std::string name, Args&&... args) {
    if (!caption.empty()) {
      wide_.push_back("lbl_" + name);
      add<Label>("lbl_" + name, std::move(caption));
    }
    wide_.push_back(name);
    return add<T>(std::move(name), std::forward<Args>(args)...);
  }

 protected:
  void writeProps(Json& props, bool arabic) const override;

 private:
  int columns_;
  std::vector<std::string> wide_;
};

}  // namespace web
