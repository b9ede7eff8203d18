// The report catalogue: a small form with a tree of report categories, each holding its reports; a
// double-click on a report opens it through the core opener of its name (core::RunOpener), so the catalogue
// itself checks no right: each report's opener checks "Open" on its own screen key and refuses as it always
// does (most parameter reports silently, some printouts with "You do not have permission to do this task").
//
//   report_screens::catalogue::ShowReportCatalogue("");   // the main form's "Reports" button
//
// One form per session, found again on each opening; the tree is rebuilt every time it is shown. Without a
// logged-in user the form closes at once.
#pragma once

#include <string>
#include <string_view>

#include "platform/web/form.h"

namespace web {
class Button;
class Edit;
class Panel;
class TreeView;
}  // namespace web

namespace report_screens::catalogue {

class TRepGenric : public web::Form {
 public:
  explicit TRepGenric(web::Session& session);

  // Empties the tree and adds every category with its reports, named in the session's language.
  void FillTree();
  // The report of the current key (the chosen node's key in upper case, or the key kept from before when
  // no node is chosen): shown in Edit1 and the toolbar, then opened; a category or a design entry opens
  // nothing.
  void OpenChosenReport();

  const std::string& CurrentKey() const { return currentKey_; }
  void SetCurrentKey(std::string key) { currentKey_ = std::move(key); }

  web::Panel* FormCap = nullptr;
  web::Edit* Edit1 = nullptr;
  web::Panel* Toolbar = nullptr;
  web::Button* btnOk = nullptr;
  web::Button* btnPRint = nullptr;
  web::Button* btn_design = nullptr;
  web::TreeView* tv1 = nullptr;

 private:
  void FormCreate();
  std::string currentKey_;
};

// The tree's node id of a report (its key) and of a category (its position, from 1).
std::string CategoryNodeId(int position);

// Gets the session's catalogue (created on first use), keeps key as the current key, fills the tree and
// shows the form.
void ShowReportCatalogue(std::string_view key);

}  // namespace report_screens::catalogue
