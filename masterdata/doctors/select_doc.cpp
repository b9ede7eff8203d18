/*
 * Fills a drop-down with the doctors and builds up a comma-separated text of their numbers, by the
 * Add button or by typing. The drop-down and doctorIds_ are filled in one pass, so an item's
 * position turns a choice back into a number. The text box holds the selection itself, and
 * Result() reads it after the dialog has closed.
 */
#include "masterdata/doctors/select_doc.h"

#include <algorithm>
#include <memory>

#include "core/data_access.h"
#include "core/field_values.h"
#include "core/form_setup.h"
#include "core/kit/dialog_launcher.h"
#include "library/tx60_ado_dataset.h"
#include "masterdata/doctors/doctor_records.h"
#include "platform/db/ascii_text.h"
#include "platform/web/button.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace masterdata {

TSelectDoc::TSelectDoc(web::Session& session) : web::Form(session, "SelectDoc") {
  setCaption({.en = "Select Doctor", .ar = "اختيار طبيب"});
  auto* g = add<web::FieldGrid>("gDocs", 1);
  g->setAlign(web::Align::Client);
  Docs = g->addField<web::ComboBox>({.en = "Doctor :", .ar = "الطبيب :"}, "Docs");
  btn_Add = g->add<web::Button>("btn_Add", web::Text{.en = "Add", .ar = "إضافة"});
  btn_Add->OnClick.connect([this](web::Button*) { btn_AddClick(); });
  txtDocIDs = g->addField<web::Edit>({.en = "Doctors :", .ar = "الأطباء :"}, "txtDocIDs");
  txtDocIDs->OnChange.connect([this](web::Edit*) { txtDocIDsChange(); });

  auto* bar = add<web::Panel>("pnlButtons", web::Align::Bottom);
  bar->setStyle(web::Panel::Style::Toolbar);
  btnOk = bar->add<web::Button>("btnOk", web::Text{.en = "Ok", .ar = "موافق"});
  btnOk->setModalResult(web::mrOk);
  btnOk->setDefault(true);
  btnCancel = bar->add<web::Button>("btnCancel", web::Text{.en = "Cancel", .ar = "إلغاء"});
  btnCancel->setModalResult(web::mrCancel);
  btnCancel->setCancel(true);
  LoadDoctors();
  core::SetupForm(*this);
}

void TSelectDoc::LoadDoctors() {
  std::vector<web::Text> items;
  doctorIds_.clear();
  std::unique_ptr<lib::Tx60ADODataSet> q;
  // When the query cannot be opened, both lists stay empty and Add does nothing, but numbers can
  // still be typed.
  if (core::OpenDataSet(q, masterdata::kDoctorNamesSql, true) && q) {
    q->ForEachRow([&](const lib::DataSetRow& row) {
      int id = static_cast<int>(core::VarAsInt(row[0]));
      std::string number = std::to_string(id) + ": ";
      items.push_back(web::Text{.en = number + row[2].AsText(), .ar = number + row[1].AsText()});
      doctorIds_.push_back(id);
    });
  }
  Docs->setItems(std::move(items));
}

void TSelectDoc::btn_AddClick() {
  int index = Docs->ItemIndex();
  // The index is negative while nothing is chosen; the upper check keeps it inside doctorIds_.
  if (index < 0 || index >= static_cast<int>(doctorIds_.size())) return;
  std::string list = txtDocIDs->Text();
  // With "4" in the box, adding doctor 5 gives "4,5"; the first number gets no comma before it.
  if (!list.empty()) list += ",";
  txtDocIDs->setText(list + std::to_string(doctorIds_[static_cast<size_t>(index)]));
}

// The list holds only digits and commas, whatever a browser sends.
void TSelectDoc::txtDocIDsChange() {
  std::string text = txtDocIDs->Text();
  std::erase_if(text, [](char c) { return !(c == ',' || (c >= '0' && c <= '9')); });
  // Text is written back only when something was stripped: "4, 5x" becomes "4,5", and a repeated
  // change event would then find nothing left to do.
  if (text != txtDocIDs->Text()) txtDocIDs->setText(text);
}

std::string TSelectDoc::Result() const {
  // Ok with an empty box also gives an empty string, so a caller that must tell it from Cancel
  // uses the modal result.
  if (ModalResult() != web::mrOk) return {};
  return std::string(db::detail::Trim(txtDocIDs->Text()));
}

void SelectDoctors(std::function<void(TSelectDoc& Form, int ModalResult)> Callback) {
  TSelectDoc& form = web::CurrentSession().get<TSelectDoc>();
  core::ShowDialog(form, std::move(Callback));
}

}  // namespace masterdata
