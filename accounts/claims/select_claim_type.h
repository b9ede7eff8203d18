// TSelectClaimType: the claim types of TCliamType, to choose which claim screen the main form opens. An
// empty table is seeded with the paper and the e-claims types first.
#pragma once

#include <functional>

#include "platform/web/form.h"
#include "platform/web/memory_grid_source.h"

namespace web {
class Button;
class DbGrid;
class Session;
}  // namespace web

namespace accounts {

class TSelectClaimType : public web::Form {
 public:
  explicit TSelectClaimType(web::Session& session);
  ~TSelectClaimType() override;

  // Reads the types once per instance (seeding an empty table); false when they cannot be read.
  bool LoadTypes();
  // The current row's Item_id; -1 when the list is empty.
  int ClaimType() const;

  web::MemoryGridSource Q;  // Item_id, Name_e
  web::DbGrid* G = nullptr;
  web::Button *btnOk = nullptr, *btnCancel = nullptr;

 private:
  bool loaded_ = false;
};

// Shows the chooser modally; the callback receives the modal result (1 OK) and the chosen type (-1 none).
void SelectClaimType(std::function<void(int ModalResult, int ClaimType)> Callback);

}  // namespace accounts
