// The sessions of the current line in the two periodic invoice screens: a panel beside the lines with the
// line's service, its sessions (number, day, state) and "Completed" for a single-unit line that is not
// finished. A double click or Enter on a planned session picks its new day (the screen's "Edit" right).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "billing/periodic/periodic_sessions.h"

namespace web {
class Button;
class Control;
class DbGrid;
class Form;
class Label;
class MemoryGridSource;
class Panel;
}  // namespace web

namespace billing {

class TLineSessionsPanel {
 public:
  // EditKey: the screen key whose "Edit" right a new day needs.
  TLineSessionsPanel(web::Form& form, std::string EditKey);
  ~TLineSessionsPanel();

  // Shows the sessions of the line (none: Line nullptr) of bill (Bill_type, Bill_id).
  void Show(int32_t Bill_type, int32_t Bill_id, const BillLine* Line, const std::string& ServiceName);

  web::Panel* Panel = nullptr;
  web::Label* ServiceName = nullptr;
  web::Button* btnCompleteProc = nullptr;
  web::DbGrid* G2 = nullptr;

 private:
  int CurrentSession() const;
  void Complete();
  void Reschedule();
  void Reload();

  web::Form& form_;
  std::string editKey_;
  LineKey line_;
  std::string service_;
  bool lineOpen_ = false;
  std::unique_ptr<web::MemoryGridSource> rows_;
  std::vector<Session> sessions_;
};

}  // namespace billing
