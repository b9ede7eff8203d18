/*
 * Shows the insurance companies in a grid whose claims columns depend on two session switches. The
 * constructor registers the company dataset and its two lookup datasets, builds the columns and
 * settles once, through ICColumnsFor, which of them are visible. OpenListData later fills the
 * lookups, turns them into column choices and opens the companies last.
 */
#include "masterdata/insurance/list_ic.h"

#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "masterdata/insurance/insurance_records.h"
#include "masterdata/lists/list_opener.h"
#include "masterdata/lists/lookup_choices.h"
#include "platform/web/db_grid.h"
#include "platform/web/panel.h"

namespace masterdata {

TICColumns ICColumnsFor(bool dhsSwitchActive, bool waseelSwitchActive) {
  // Applied in this order, each switch over what the one before left.
  TICColumns c;
  if (waseelSwitchActive) {
    c.Tpa = true;
    c.PayerId = true;
    c.SwitchContracted = false;
    c.BillingPeriod = false;
  }
  // Tpa is left as it was, so with both switches on the result is Tpa, SwitchContracted and
  // BillingPeriod, without PayerId. Swapping the two blocks would give Tpa and PayerId instead.
  // With neither switch on, all four stay false.
  if (dhsSwitchActive) {
    c.SwitchContracted = true;
    c.BillingPeriod = true;
    c.PayerId = false;
  }
  return c;
}

TListIC::TListIC(web::Session& session)
    : core::TListForm(session, "ListIC", {.en = "  Insurance companies", .ar = "شركات التأمين"}) {
  Fx.Add(4, "من فضلك أدخل الإسم العربي أو الأجنبي.", "Please enter Arabic and English names.");
  AddList(db, "db",
          {.ScreenKey = core::rights::List_IC,
           .Table = "InsuranceCompany",
           .KeyField = "IC_id",
           .InUse = {{"company_Contracts", "IC_id"}}});
  AddLookupList(claimT, "claimT");
  AddLookupList(TPAList, "TPAList");

  AddListToolbar(*this, db);
  Gr = AddListGrid(*this, "Gr", db);
  // Contracts refer to a company by this number, so the grid does not let it be edited.
  Gr->addColumn("IC_id", {.en = "#", .ar = "#"}, 60).readOnly = true;
  Gr->addColumn("Name_a", {.en = "Arabic Name", .ar = "الاسم عربى"}, 200);
  Gr->addColumn("Name_e", {.en = "English name", .ar = "الاسم انجليزى"}, 200);
  // A tick for a contracted insurer, a cross for the others; the engines give a bit as 1/0 or TRUE/FALSE.
  web::GridColumn& contracted =
      Gr->addColumn("SwitchContracted", {.en = "Switch Contracted", .ar = "متعاقد مع السويتش"}, 90);
  contracted.readOnly = true;
  contracted.alignment = web::GridColumn::Alignment::Center;
  contracted.lookup = {{"1", web::Text::Same("✔")},
                       {"TRUE", web::Text::Same("✔")},
                       {"0", web::Text::Same("✘")},
                       {"FALSE", web::Text::Same("✘")}};
  // The claims administrator is kept by number; the column offers the administrators by name.
  Gr->addColumn("TPACompany_id", {.en = "TPA", .ar = "شركة إدارة المطالبات"}, 160);
  Gr->addColumn("Billing_Period", {.en = "Billing period", .ar = "فترة المطالبة"}, 90);
  Gr->addColumn("PAYERID", {.en = "Payer ID", .ar = "رمز الدافع"}, 120);
  Gr->addColumn("Claim_Type", {.en = "Claim type", .ar = "نوع المطالبة"}, 120);

  const core::TUniMainModule* module = core::UniMainModule();
  // Without a main module there are no switch settings to read, and the default leaves all four
  // optional columns hidden.
  TICColumns shown =
      module ? ICColumnsFor(module->SetupData.DHSwitchActive, module->SetupData.WaseelSwitchActive)
             : TICColumns{};
  // The columns are always added and merely hidden, so OpenListData can find them by name whatever
  // the switches say.
  Gr->column("TPACompany_id")->visible = shown.Tpa;
  Gr->column("SwitchContracted")->visible = shown.SwitchContracted;
  Gr->column("Billing_Period")->visible = shown.BillingPeriod;
  Gr->column("PAYERID")->visible = shown.PayerId;
  Gr->column("Claim_Type")->visible = false;
}

void TListIC::OpenListData() {
  // Both lookups must be open before LookupChoices reads their rows; the companies follow, so the
  // columns can already show names when the rows arrive.
  OpenListRows(claimT, kClaimTypesSql);
  OpenListRows(TPAList, kTpaCompaniesSql);
  Gr->column("Claim_Type")->lookup = LookupChoices(claimT, "Item_id", "Name_e");
  Gr->column("TPACompany_id")->lookup = LookupChoices(TPAList, "Item_id", "Name_e", "Name_a");
  // The choices were written straight into the column objects, so the grid has to be told that its
  // columns changed.
  Gr->columnsChanged();
  OpenListRows(db, kInsuranceCompaniesSql);
}

void OpenListIC() {
  OpenListForm<TListIC>(core::rights::List_IC, core::ListShow::Modal);
}

}  // namespace masterdata
