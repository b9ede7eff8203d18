// Test forms that use every kind of control: the form tests drive them in-process and the demo server
// serves them to the browser tests.
#pragma once

#include <memory>
#include <string>

#include "platform/web/button.h"
#include "platform/web/check_box.h"
#include "platform/web/combo_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/db_label.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/file_upload.h"
#include "platform/web/form.h"
#include "platform/web/image.h"
#include "platform/web/label.h"
#include "platform/web/lookup_combo.h"
#include "platform/web/memo.h"
#include "platform/web/memory_grid_source.h"
#include "platform/web/page_control.h"
#include "platform/web/panel.h"
#include "platform/web/popup_menu.h"
#include "platform/web/radio_group.h"
#include "platform/web/speed_button.h"
#include "platform/web/timer.h"
#include "platform/web/tree_view.h"
#include "platform/web/url_frame.h"

namespace demo {

// A modal pick-list: the caller's callback reads SelectedKey and SelectedText on OK.
class TPickDialog : public web::Form {
 public:
  explicit TPickDialog(web::Session& s);
  std::string SelectedKey, SelectedText;

  web::DbGrid* GValueList;
  web::Button* btnOk;
  web::Button* btnCancel;

 private:
  void btnOkClick();
  web::MemoryGridSource list_;
};

// A modal prompt for one whole number within bounds.
class TAskValue : public web::Form {
 public:
  explicit TAskValue(web::Session& s);
  web::Label* Prompt_1;
  web::Edit* F1;
  web::Button* btnOk;
  web::Button* btnCancel;
  long long MinValue = 1, MaxValue = 100;

 private:
  void btnOkClick();
};

class TDemoMain : public web::Form {
 public:
  explicit TDemoMain(web::Session& s);

  web::Panel* FormCap;
  web::SpeedButton* btnAdd;
  web::SpeedButton* btnDelete;
  web::SpeedButton* btnSave;
  web::SpeedButton* btnLanguage;
  web::SpeedButton* btnRestart;
  web::SpeedButton* btnDiscount;
  web::PageControl* Pages;
  web::Edit* edtName;
  web::Edit* edtAge;
  web::Edit* edtAmount;
  web::Edit* edtDate;
  web::Edit* edtTime;
  web::Edit* edtPhone;
  web::Button* btnPickClinic;
  web::Memo* memRemarks;
  web::CheckBox* chkActive;
  web::RadioGroup* rgGender;
  web::ComboBox* cbCity;
  web::LookupCombo* lkClinic;
  web::Panel* pnlOptions;
  web::DbGrid* GPatients;
  web::DbLabel* lblPatientName;
  web::PopupMenu* pmGrid;
  web::TreeView* tvGroups;
  web::Label* lblTreeChoice;
  web::Image* imgPhoto;
  web::UrlFrame* frmDoc;
  web::Button* btnShowDoc;
  web::FileUpload* fuDatabase;
  web::Label* lblStatus;
  web::Timer* tmrRefresh;
  int ticks = 0;
  int saves = 0;

  web::MemoryGridSource patients;
  web::MemoryGridSource clinics;

 private:
  void btnAddClick();
  void btnDeleteClick();
  void btnSaveClick();
  void btnLanguageClick();
  void btnPickClinicClick();
  void btnShowDocClick();
  void GPatientsKey(web::DbGrid*, const std::string& key);
  void pmGridClick(web::PopupMenu*, const std::string& item);
  void tvGroupsChange();
  void chkActiveChange();
  void tmrRefreshTimer();
};

// The start hook the demo server and the tests share: language from the client, then the main form.
void startDemoSession(web::Session& s);

}  // namespace demo
