/*
 * Edits the prices one contract has for its services, one service group at a time. Scrolling the
 * groups in db1 runs ShowGroup, which opens the prices of that group and contractId_ in db2, while
 * Q supplies the service names for the grid. A price is checked in BeforePostRow, and an open edit
 * is posted before the group changes or the prices are applied to all contracts. The contract has
 * to be set before the form is shown, since it is a key of the price query.
 */
#include "masterdata/contract_classes/list_contract_service_cost.h"

#include "core/field_values.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/navigator_buttons.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "masterdata/contract_classes/contract_class_records.h"
#include "masterdata/contract_classes/contract_prices_apply.h"
#include "masterdata/services/service_records.h"
#include "platform/db/connection.h"
#include "platform/web/db_grid.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"
#include "platform/web/speed_button.h"

namespace masterdata {

namespace {
// The items of the screen's message holder, by what they say.
enum ServiceCostItem { kBadServiceCost = 1 };
}  // namespace

TListContractServiceCosTUniForm::TListContractServiceCosTUniForm(web::Session& session)
    : core::TListForm(session, "ListContractServiceCosTUniForm",
                      {.en = " Contract Services Cost", .ar = "أسعار خدمات العقود"}) {
  Fx.Add(kBadServiceCost, "سعر الخدمة غير صحيح.", "Invalid service cost.");
  core::TListRules prices;
  prices.ScreenKey = core::rights::List_Contact_ServiceCost;
  prices.Table = "Contract_Service_Cost";
  // A price row has no names to enter, so the list's rules are left without name fields.
  prices.NameA.clear();
  prices.NameE.clear();
  AddList(db2, "db2", std::move(prices));
  AddLookupList(db1, "db1");
  AddLookupList(Q, "Q");
  // The prices depend on the current group, so each move in db1 reopens db2.
  db1.AfterScroll = [this](lib::Tx60ADODataSet&) { ShowGroup(); };
  // Moving to another group saves the price being typed first; a refused price keeps the group.
  db1.BeforeScroll = [this](lib::Tx60ADODataSet&) {
    if (db2.State() == lib::DataSetState::Edit) db2.Post();
  };

  setWidth(760);
  web::Panel* bar = AddToolbar(*this);
  AddNavigatorButton(*bar, "btn_Save_db2", {.en = "Save", .ar = "تخزين"});
  AddNavigatorButton(*bar, "btn_Cancel_db2", {.en = "Cancel", .ar = "إهمال"});
  core::AddAction(*bar, "btnApplyForAll", {.en = "Apply For All Contracts", .ar = "تطبيق على كل العقود"},
                  [this] { ApplyForAllContracts(); });
  AddCloseButton(*bar);

  auto* groups = add<web::Panel>("pnlGroups", web::Align::Left);
  groups->setWidth(260);
  G1 = AddListGrid(*groups, "G1", db1, false);
  G1->addNameColumn("Name_e", "Name_a", {.en = "Category", .ar = "التصنيف"}, 240);
  G2 = AddListGrid(*this, "G2", db2, true);
  G2->addColumn("Proc_id", {.en = "#", .ar = "#"}, 60).readOnly = true;
  // Both leading columns hold the service number. OpenListData gives this second one a lookup that
  // turns the number into the name, leaving Cost as the one column that can be edited.
  G2->addColumn("Proc_id", {.en = "Service name", .ar = "اسم الخدمة"}, 280).readOnly = true;
  G2->addColumn("Cost", {.en = "Cost", .ar = "السعر"}, 100);
}

void TListContractServiceCosTUniForm::OpenListData() {
  if (OpenListRows(Q, kServiceNamesSql)) {
    // The name column is found by position, so inserting a column before it in the constructor
    // means changing this index.
    auto& names = G2->columns().at(1).lookup;
    names.clear();
    Q.ForEachRow([&](const lib::DataSetRow& row) {
      names.emplace_back(row.Value("Proc_id").AsText(),
                         web::Text{.en = row.Value("Name_e").AsText(), .ar = row.Value("Name_a").AsText()});
    });
    G2->columnsChanged();
  }
  // Opened after the names, so that the lookup is in place before the groups lead to any prices
  // being shown.
  OpenListRows(db1, kServiceGroupsSql);
}

void TListContractServiceCosTUniForm::ShowGroup() {
  // Group 0 stands for no current group, when the list is closed or has no row.
  const int64_t group = db1.Active() && db1.RecNo() > 0 ? core::FieldAsInt(db1, "Item_id") : 0;
  const db::Variant key[] = {contractId_, group};
  OpenListRows(db2, kContractGroupPricesSql, key);
}

void TListContractServiceCosTUniForm::BeforePostRow(lib::Tx60ADODataSet& ds) {
  // The form's other lists come through the same hook and have no Cost field to check.
  if (&ds != &db2) return;
  // An emptied price would price the service at nothing. (A price beyond the column is refused as it is
  // typed, by the field.)
  const lib::TField& cost = db2.FieldByName("Cost");
  // A cost of 0 is accepted, while an empty one or -1 stops the save with the message.
  if (cost.IsNull() || cost.AsInteger() < 0) core::ShowMsgAndAbort(Fx.GetItem(kBadServiceCost), this);
}

void TListContractServiceCosTUniForm::ApplyForAllContracts() {
  core::RequireRight({core::rights::List_Contact_ServiceCost, "Edit"}, this);
  // The prices pushed are the saved ones: a price being typed is checked and saved first.
  if (db2.State() == lib::DataSetState::Edit) db2.Post();
  int today = 0, now = 0;
  // Both parts are filled by the call, but only the date is passed on to the price update.
  core::GetNowDateTime(today, now);
  try {
    ApplyPricesToAllContracts(core::UniMainModule()->Conn.Database(), contractId_, today);
  } catch (const std::exception& e) {
    core::ShowFailure(this, e, name());
  }
}

void ShowListContractServiceCost(int32_t ContractId) {
  auto& form = web::CurrentSession().get<TListContractServiceCosTUniForm>();
  // A call for another contract while the form is open ends here, so the contract on screen and
  // any price being typed stay as they are.
  if (form.Showing()) return;  // brought to front unchanged
  // Must come before ShowModal, because ShowGroup reads the contract when the lists open.
  form.SetContract(ContractId);
  form.ShowModal();
}

}  // namespace masterdata
