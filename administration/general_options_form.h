// TSetupOptionGeneral ("Setup options"): the clinic's program-wide options (screen key "Options_Edit"): firm
// data, transaction and display switches, invoice sizes, invoice rounding, the mail sender, SMS, the
// SharePoint connection, the e-claims provider data and VAT. It edits the Settings rows of user 0.
//
// Why it works the way it does:
// - The boxes are filled from the stored rows of user 0 when the form opens; the session's own record is left
//   alone until "Ok", so a cancelled form changes nothing, not even the per-user values the login loaded.
// - "Ok" checks every box first; then it reads the stored rows again and writes back only what this form
//   edits, in one transaction. A value written meanwhile by anything else (the day the daily mail ran, the
//   schema version) is never put back to what it was when the form opened.
// - Service passwords are never sent to the browser: their boxes stay empty and an empty box keeps the stored
//   password; what is typed is stored sealed by the settings' secret codec.
// - Values with no box here (date format, currency names, printer choices, the logo, the e-claims provider
//   data, which is shown but not editable) keep their stored values. Printouts are printed from the browser,
//   so there are no server printers to choose.
#pragma once

#include <optional>

#include "administration/general_options_bindings.h"
#include "core/app_setup_data_rec.h"
#include "platform/web/form.h"

namespace web {
class Button;
class CheckBox;
class ComboBox;
class Control;
class Edit;
class FieldGrid;
class PageControl;
class Panel;
class RadioGroup;
class Session;
class TabSheet;
}  // namespace web

namespace admin {

class TSetupOptionGeneral : public web::Form {
 public:
  explicit TSetupOptionGeneral(web::Session& session);

  // Fills every box from the stored options and shows the first page.
  void LoadGeneralOptions();
  // Enables the groups that follow their switches.
  void UpdateOptionControls();

  web::PageControl* Pages = nullptr;
  // Firm setup.
  web::Edit *FirmName = nullptr, *Address = nullptr, *FirmNameE = nullptr, *AddressE = nullptr,
            *Phone = nullptr, *Fax = nullptr;
  // TransActions.
  web::ComboBox* ConsultID = nullptr;
  web::Edit* WarnDayInc = nullptr;
  web::CheckBox* UseHijriCalender = nullptr;  // hidden; kept for the rule that disables it
  // Printing.
  web::Edit *xInv_width = nullptr, *xInv_hieght = nullptr, *xCompInvWidth = nullptr,
            *xCompInvHieght = nullptr;
  // Invoice fractions: items 0 to 4 store 0 to 4 (normal) and 5 to 9 (insurance).
  web::RadioGroup *rgNormalFractions = nullptr, *rgInsuranceFractions = nullptr;
  // Mail sender.
  web::CheckBox *cAllowMailSender = nullptr, *cAllowAutomaticMail = nullptr;
  web::Panel* pnl1 = nullptr;
  web::Edit *edtPort = nullptr, *edtPassword = nullptr, *edtExpireDay = nullptr, *FSendTime = nullptr;
  web::CheckBox* cClearMailPassword = nullptr;  // clears the stored mail password on "Ok"
  // SMS.
  web::CheckBox *ChSendSMS = nullptr, *chHeader = nullptr, *ChFooter = nullptr;
  web::Panel* gbSMSConfig = nullptr;
  web::Edit *txtHeader = nullptr, *txtfooter = nullptr, *txtPassword = nullptr;
  web::RadioGroup* rgSMSLang = nullptr;  // item 0 "Arabic" stores 2, item 1 "English" stores 1
  // SharePoint.
  web::CheckBox* chAllowSharePoint = nullptr;
  web::Panel* pnlSharePoint = nullptr;
  web::Edit *txtSP_PASSWORD = nullptr, *txtUpload_File_FolderName = nullptr;
  web::Button* btnTestConn = nullptr;
  // Waseel settings.
  web::CheckBox* chWaseelSwitchActive = nullptr;
  web::Panel* gbWaseel = nullptr;
  web::Edit *MohExpDate = nullptr, *CCHIExpDate = nullptr, *CRExpDate = nullptr, *Password = nullptr;
  // VAT: the first three choices are "Calculate tax", the next three "Affect tax on items".
  web::CheckBox* chUseTax = nullptr;
  web::Panel* pnlTax = nullptr;
  web::RadioGroup *rgCalculateTax = nullptr, *rgAffectTax = nullptr;
  web::Edit* txtTax_Ratio = nullptr;
  // Bottom bar.
  web::Button *btnOk = nullptr, *x11BitBtn1 = nullptr;

 private:
  web::TabSheet* BuildFirmPage();
  web::TabSheet* BuildTransactionsPage();
  web::TabSheet* BuildPrintingPage();
  web::TabSheet* BuildFractionsPage();
  web::TabSheet* BuildMailPage();
  web::TabSheet* BuildSmsPage();
  web::TabSheet* BuildSharePointPage();
  web::TabSheet* BuildWaseelPage();
  web::TabSheet* BuildVatPage();
  web::CheckBox* Switch(web::Control* parent, const char* name, web::Text caption);

  void btnOkClick();
  void btnTestConnClick();
  // The boxes' values into data; every check has passed.
  void StoreInto(core::TAppSetupDataRec& data) const;
  std::optional<web::Text> CheckBoxes() const;

  OptionBindings bindings_;
};

// The "OpenGeneralSettings" command: refuses without the "Open" right of "Options_Edit", otherwise shows the
// session's options form, freshly loaded.
void OpenGeneralSettings();

}  // namespace admin
