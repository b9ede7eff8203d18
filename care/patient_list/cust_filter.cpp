/*
 * Collects search values for the patients list and turns them into one SQL condition with bound
 * values. ShowCustFilter runs Reset before each show, so nothing of an earlier search is left.
 * While the dialog is open, a change of company refills the classes and calendar picks build up
 * the registration date text. OkClick gathers the boxes into a TPatientFilterInput, has
 * BuildPatientFilter make the condition and stores it for the caller's callback.
 */
#include "care/patient_list/cust_filter.h"

#include <algorithm>

#include "care/patient_list/patient_file_records.h"
#include "care/patient_list/patient_filter.h"
#include "core/calendar_form.h"
#include "core/code_combos.h"
#include "core/date_texts.h"
#include "core/form_setup.h"
#include "core/kit/dialog_launcher.h"
#include "core/messages.h"
#include "library/text_routines.h"
#include "platform/db/connection.h"
#include "platform/web/button.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace care {

namespace {
// The items of the screen's message holder, by what they say.
enum CustFilterItem { kFilterNoFileType = 1 };
}  // namespace

namespace {

// The selected item's code as a number; 0 stands for no choice, as in FileTypeValue.
int Code(const web::ComboBox& combo) {
  return lib::TextToInt(core::ComboCode(combo));
}

}  // namespace

TCustFilter::TCustFilter(web::Session& session) : core::TDataForm(session, "CustFilter") {
  setCaption({.en = "  Patients filter", .ar = "  تصفية المرضى"});
  Fx.Add(kFilterNoFileType, "من فضلك حدد نوع الملف.", "Please specify file type.");
  Fx.Add(2, "من فضلك حدد رقم (أرقام) الملفات.", "Please specify file number(s).");
  RegisterMsgHolder(Fx);

  auto* fields = add<web::FieldGrid>("gFilter", 2);
  fields->setAlign(web::Align::Client);
  File_type = fields->addField<web::ComboBox>({.en = "File type", .ar = "نوع الملف"}, "File_type");
  File_id = fields->addField<web::Edit>({.en = "File numbers :", .ar = "أرقام الملفات :"}, "File_id");
  File_id->setHint({.en = "Numbers and ranges: 3, 7-9", .ar = "أرقام ومدى: 3, 7-9"});
  Cust_name = fields->addField<web::Edit>({.en = "Patient name", .ar = "اسم المريض"}, "Cust_name");
  National_id = fields->addField<web::ComboBox>({.en = "Nationality", .ar = "الجنسية"}, "National_id");
  Company_id = fields->addField<web::ComboBox>({.en = "Company", .ar = "الشركة"}, "Company_id");
  // The class list depends on the company, so it must follow each change of it.
  Company_id->OnChange.connect([this](web::ComboBox*) { CompanyChanged(); });
  Class_id = fields->addField<web::ComboBox>({.en = "Class", .ar = "الفئة"}, "Class_id");
  Reg_date =
      fields->add<web::Button>("Reg_date", web::Text{.en = "Registration date", .ar = "تاريخ التسجيل"});
  Reg_date->OnClick.connect([this](web::Button*) {
    core::ShowCalendar(
        [this](core::TTUniFormCalendar& calendar, int result) {
          // A calendar closed without OK, or with no date, leaves the picked dates as they are. A
          // date of 0 must not get through, since AddRegDate reads a firstRegDate_ of 0 as nothing
          // picked yet.
          if (result == web::mrOk && calendar.Date != 0) AddRegDate(core::StoredDate(calendar.Date));
        },
        false);
  });
  lblReg_date = fields->add<web::Label>("lblReg_date", web::Text{.en = "", .ar = ""});

  auto* bar = add<web::Panel>("pnlButtons", web::Align::Bottom);
  bar->setStyle(web::Panel::Style::Toolbar);
  btnOk = bar->add<web::Button>("btnOk", web::Text{.en = "Ok", .ar = "موافق"});
  btnOk->OnClick.connect([this](web::Button*) { OkClick(); });
  btnCancel = bar->add<web::Button>("btnCancel", web::Text{.en = "Cancel", .ar = "إلغاء"});
  btnCancel->OnClick.connect([this](web::Button*) { Close(web::mrCancel); });
  core::SetupForm(*this);
}

// Runs before each show. The lists are filled first and the selections cleared after, so every
// combo starts with no choice.
void TCustFilter::Reset() {
  core::FillCodeComboLang(*File_type, kFilterFileTypesSql, "Item_id", "Name_a", "Name_e");
  core::FillCodeComboLang(*National_id, kFilterNationalitiesSql, "Item_id", "Name_a", "Name_e");
  core::FillCodeComboLang(*Company_id, kFilterCompaniesSql, "Company_id", "Name_a", "Name_e");
  FillClasses(0);
  for (web::ComboBox* combo : {File_type, National_id, Company_id, Class_id}) combo->setItemIndex(-1);
  File_id->setText("");
  Cust_name->setText("");
  // The text and the first date are cleared together: with an old firstRegDate_ left in place, the
  // first pick of the new search would form a range with a day from the previous one.
  regDates_.clear();
  firstRegDate_ = 0;
  lblReg_date->setCaption(web::Text{.en = "", .ar = ""});
  Condition = {};
  FileTypeValue = 0;
}

void TCustFilter::FillClasses(int Company) {
  core::FillCodeComboLang(*Class_id, kFilterClassesSql, "Class_id", "Name_a", "Name_e", db::Row{Company});
}

// A class chosen for the previous company must not stay in the search, so the selection is dropped
// after the refill.
void TCustFilter::CompanyChanged() {
  FillClasses(Code(*Company_id));
  Class_id->setItemIndex(-1);
}

// The first pick stays one end of the range and a later pick replaces the other end. Picking day
// 10 and then day 5 gives 5 to 10; picking day 20 after that gives 10 to 20, not 5 to 20. Dates
// are compared as integers, so they must come in the stored form, where a later day is the larger
// number.
void TCustFilter::AddRegDate(int Date) {
  if (firstRegDate_ == 0) {
    firstRegDate_ = Date;
    regDates_ = core::IntDateToStr(Date);
  } else {
    // The range always runs from the earlier day, whichever was picked first.
    const int from = std::min(firstRegDate_, Date), to = std::max(firstRegDate_, Date);
    regDates_ = core::IntDateToStr(from) + " " + core::IntDateToStr(to);
  }
  lblReg_date->setCaption(web::Text::Same(regDates_));
}

// Nothing is stored until the input has passed: a refused OK aborts with the dialog open and
// Condition still empty from Reset.
void TCustFilter::OkClick() {
  TPatientFilterInput in;
  in.File_type = Code(*File_type);
  in.File_numbers = File_id->Text();
  in.Reg_dates = regDates_;
  in.Name = Cust_name->Text();
  in.National_id = Code(*National_id);
  in.Company_id = Code(*Company_id);
  in.Class_id = Code(*Class_id);
  TPatientFilter filter = BuildPatientFilter(in);
  // The same file number can exist under several types, so numbers say nothing without a type.
  if (filter.Error == TPatientFilterError::NumbersWithoutType)
    core::ShowMsgAndAbort(Fx.GetItem(kFilterNoFileType), this);
  Condition = std::move(filter.Criteria);
  FileTypeValue = in.File_type;
  Close(web::mrOk);
}

void ShowCustFilter(std::function<void(TCustFilter& Dialog, int ModalResult)> Callback) {
  auto& dialog = web::CurrentSession().get<TCustFilter>();
  dialog.Reset();
  core::ShowDialog(dialog, std::move(Callback));
}

}  // namespace care
