/*
 * Runs the modal service picker from opening to callback. SelectService takes the session's
 * picker, resets what it holds, loads the list through OpenServices and then shows the dialog; a
 * choice by the user reaches Choose, which stores the result and closes. The callback reads the
 * chosen values from the picker itself, so they have to be set before Close.
 */
#include "billing/pickers/select_service_item.h"

#include <utility>

#include "core/data_access.h"
#include "core/field_values.h"
#include "core/form_setup.h"
#include "core/kit/dialog_launcher.h"
#include "core/messages.h"
#include "platform/web/check_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace billing {

TUniFormSelectService::TUniFormSelectService(web::Session& session)
    : core::TSearchPicker(session, "UniFormSelectService", {.en = "Select Service", .ar = "اختيار خدمة"}) {
  xUseOfferPrice = pnlButtons->add<web::CheckBox>(
      "xUseOfferPrice", web::Text{.en = "Use Offer Price", .ar = "استخدم سعر العرض"});
  xUseOfferPrice->setHint({.en = "Use Offer Price", .ar = "استخدم سعر العرض"});
  // The names in the session's language: the box searches them too.
  G->addColumn("Proc_id", {.en = "Service ID", .ar = "رقم الخدمة"}, 80);
  G->addNameColumn("Name_e", "Name_a", {.en = "Service Name", .ar = "اسم الخدمة"}, 320);
  G->addColumn("Offer_cost", {.en = "Offer", .ar = "العرض"}, 80);
  core::SetupForm(*this);
}

// Group_id is settled before LoadRows because the query reads it. It is cleared first so that a
// clinic of 0 does not keep the group of an earlier opening.
bool TUniFormSelectService::OpenServices(int ClinicId, bool ShowOffer) {
  Clinic_id = ClinicId;
  ShowOfferColumn = ShowOffer;
  Group_id = 0;
  if (Clinic_id > 0) Group_id = ClinicServiceGroup(Clinic_id);
  G->setColumnVisible("Offer_cost", ShowOfferColumn);
  LoadRows();
  if (HasRows()) return true;
  core::ShowMsg(nullptr, Fx.GetItem(core::kPickerNoRecords));
  return false;
}

void TUniFormSelectService::LoadRows() {
  OpenRows(ServicePickerQuery(Group_id, SearchText(), owner().isArabic(), Sort));
}

void TUniFormSelectService::Choose() {
  // CurrentId gives 0 on an empty list, and the picker still closes with OK, so callers test
  // Proc_id as well as the result.
  Proc_id = CurrentId("Proc_id");
  UseOfferPrice = xUseOfferPrice->Checked();
  Close(web::mrOk);
}

void SelectService(std::function<void(TUniFormSelectService& Picker, int ModalResult)> Callback,
                   int Clinic_id, bool UseOfferPrice, bool ShowOfferColumn) {
  auto& picker = web::CurrentSession().get<TUniFormSelectService>();
  picker.Proc_id = 0;
  picker.UseOfferPrice = UseOfferPrice;
  picker.xUseOfferPrice->setChecked(UseOfferPrice);
  // The && skips the look-up and the query when there is no session connection.
  const bool listed = picker.UseSessionConnection() && picker.OpenServices(Clinic_id, ShowOfferColumn);
  core::ShowDialog(picker, std::move(Callback));
  // Nothing to pick, or nobody logged in: the picker closes as it opens and the caller gets Cancel.
  if (!listed) picker.Close(web::mrCancel);
}

}  // namespace billing
