// A label showing a field of the current record of a GridSource: the Arabic field in Arabic sessions
// and the English one otherwise (Name_a / Name_e; an empty one gives way to the other, as PickName says),
// refreshed when the record or its data changes.
#pragma once

#include <string>

#include "platform/web/control.h"
#include "platform/web/grid_source.h"

namespace web {

class DbLabel : public Control, private GridObserver {
 public:
  explicit DbLabel(std::string name, GridSource* source = nullptr, std::string fieldEn = {},
                   std::string fieldAr = {});
  ~DbLabel() override;
  const char* kind() const override { return "label"; }

  // An empty Arabic field name keeps the English one for both languages.
  void bind(GridSource* source, std::string fieldEn, std::string fieldAr = {});
  std::string Caption() const;

 protected:
  void writeProps(Json& props, bool arabic) const override;

 private:
  void gridSourceChanged(GridChange) override { changed(); }
  void gridSourceDestroyed(GridSource*) override { source_ = nullptr; }
  std::string textFor(bool arabic) const;

  GridSource* source_ = nullptr;
  std::string fieldEn_, fieldAr_;
};

}  // namespace web
