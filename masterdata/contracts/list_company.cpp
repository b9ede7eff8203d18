/*
 * Runs the screen of companies and their contracts as a master and detail pair: db holds the
 * companies, db1 the contracts of the current one, and Q4 the insurers for the combo. Scrolling,
 * saving or cancelling a company reopens db1 through OpenContracts. The row hooks fill in defaults
 * and check a record before it is written. Buttons that need a stored contract post pending edits
 * first, then run their SQL through RunInTransaction and read the rows again, since the datasets
 * do not see those writes. pendingPrices_ carries the order to seed prices from a company's insert
 * to a later contract save.
 */
#include "masterdata/contracts/list_company.h"

#include <functional>
#include <utility>

#include "core/calendar_form.h"
#include "core/date_texts.h"
#include "core/field_values.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/navigator_buttons.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "library/tx11_ado_connection.h"
#include "masterdata/contract_classes/contract_classes_open.h"
#include "masterdata/contracts/contract_copy.h"
#include "masterdata/contracts/contract_records.h"
#include "masterdata/contracts/contract_rules.h"
#include "masterdata/contracts/select_contract.h"
#include "masterdata/lists/list_opener.h"
#include "platform/web/button.h"
#include "platform/web/check_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/lookup_combo.h"
#include "platform/web/memo.h"
#include "platform/web/panel.h"
#include "platform/web/required_boxes.h"
#include "platform/web/session.h"
#include "platform/web/silent_abort.h"
#include "platform/web/speed_button.h"

namespace masterdata {

namespace {
// The items of the screen's message holder, by what they say.
enum CompanyItem {
  // Must stay 2: ContractDatesMessage returns the item number itself, and ValidateContract looks
  // it up in Fx unchanged.
  kNeedContractDates = 2,
  kCompanyRecordInUse = 11,
  kBadContractDates = 17,
  kAskDeleteCompany = 21,
  kAskDeleteContract = 22,
  kAskEndContractToday = 23,
  kContractInUse = 24,
  kAskReplaceContractTerms = 25,
  kContractCopied = 26,
  kContractExtended = 27
};
}  // namespace

namespace {

// A row being inserted counts as well, so callers post it, or keep off it, just as they do a
// changed one.
bool Editing(const lib::Tx60ADODataSet& ds) {
  return ds.State() == lib::DataSetState::Edit || ds.State() == lib::DataSetState::Insert;
}

int IntOf(const lib::Tx60ADODataSet& ds, const char* field) {
  return static_cast<int>(core::FieldAsInt(ds, field));
}

db::Connection& Database() {
  return core::UniMainModule()->Conn.Database();
}

}  // namespace

TListCompany::TListCompany(web::Session& session)
    : core::TListForm(session, "ListCompany",
                      {.en = "  Contracted companies", .ar = "الشركات المتعاقد معها"}) {
  Fx.Add(1, "من فضلك أدخل الإسم العربي أو الأجنبي.", "Please enter Arabic or English name.");
  Fx.Add(kNeedContractDates, "يجب إدخال تاريخ بداية ونهاية العقد.",
         "You must enter the start and end dates of contract.");
  // Items 3, 18 and 19 have no name in CompanyItem: 3 comes back from ContractDatesMessage, and
  // ValidateContract and ValidateCompany pass 18 and 19 to RefuseTakenKey.
  Fx.Add(3, "تاريخ النهاية غير صحيح. يجب أن يكون بعد تاريخ البداية.",
         "Incorrect \"end date\". It must be greater than \"start date\".");
  Fx.Add(kCompanyRecordInUse, "لايمكن إلغاء هذا السجل لأنه مستخدم في البيانات الأخرى.",
         "Can't delete this record because it is already deployed.");
  Fx.Add(kBadContractDates, "تواريخ غير صحيحة.", "Incorrect dates.");
  Fx.Add(18, "رقم العقد موجود بالفعل.", "Contract Id exists.");
  Fx.Add(19, "رقم الشركة موجود بالفعل.", "Company id exists.");
  Fx.Add(kAskDeleteCompany, "سيتم حذف الشركة وجميع العقود والفئات التابعة لها.",
         "Company will be deleted and delete all contracts and classes related to this company.");
  Fx.Add(kAskDeleteContract, "سيتم حذف العقد وجميع الفئات التابعة له.",
         "Contract will be deleted and all classes related to it.");
  Fx.Add(kAskEndContractToday, "سيكون اليوم آخر يوم في العقد. سيتوقف العقد غداً.",
         "Today will be the last day in the contract. The Contract will stop tomorro.");
  Fx.Add(kContractInUse, "لا يمكن تعديل العقد لأنه مستخدم.", "Can't edit contract because it is used.");
  Fx.Add(kAskReplaceContractTerms, "سيتم حذف تفاصيل العقد واستبدالها بتفاصيل العقد المختار",
         "Contract Details will be deleted and replaced by the new selected contract details");
  Fx.Add(kContractCopied, "تم نسخ العقد.", "Contract has been Copied.");
  Fx.Add(kContractExtended, "تم تمديد العقد.", "Contract has been extended.");

  AddList(db, "db",
          {.ScreenKey = core::rights::List_Company,
           .Table = "Company",
           .KeyField = "Company_id",
           .NamesItem = 1});
  // The name columns of this table are not called Name_a and Name_e, so they are given here, where
  // the company list leaves them out.
  AddList(db1, "db1",
          {.ScreenKey = core::rights::List_Company,
           .Table = "company_Contracts",
           .KeyField = "Contract_id",
           .NameA = "Contract_Name_a",
           .NameE = "Contract_Name_e",
           .NamesItem = 1});
  AddLookupList(Q4, "Q4");
  // Moving to another company while its contract is being edited saves the contract first; a refused save
  // keeps the user on the company.
  db.BeforeScroll = [this](lib::Tx60ADODataSet&) {
    if (Editing(db1)) db1.Post();
  };

  BuildCompanyPanel();
  BuildContractPanel();
}

TListCompany::~TListCompany() {
  // The combo holds a pointer to q4Source_, a member of this form, so it is unlinked while both
  // still exist.
  xIC_id->setListSource(nullptr, "", "");
}

void TListCompany::BuildCompanyPanel() {
  web::Panel* bar = AddToolbar(*this);
  AddNavigatorButton(*bar, "btn_Save_db", {.en = "Save", .ar = "تخزين"});
  AddNavigatorButton(*bar, "btn_Cancel_db", {.en = "Cancel", .ar = "إهمال"});
  AddNavigatorButton(*bar, "btn_Add_db", {.en = "Add", .ar = "إضافة"});
  // The deletes cascade to everything below a company or a contract, so they do not go through the navigator.
  core::AddAction(*bar, "btn_Del_db", {.en = "Delete", .ar = "إلغاء"}, [this] { DeleteCompanyClick(); });
  AddCloseButton(*bar);

  auto* left = add<web::Panel>("pnlCompanies", web::Align::Left);
  G1 = AddListGrid(*left, "G1", db, false);
  G1->addNameColumn("Name_e", "Name_a", {.en = "Company name", .ar = "اسم الشركة"}, 240);

  // Caption and field pairs, two to a row: the number beside its Active box, the two names on the next row.
  auto* company = add<web::FieldGrid>("pnlCompany", 2);
  company->setAlign(web::Align::Top);
  xCompany_id = company->addField<web::Edit>({.en = "Company no. :", .ar = "رقم الشركة :"}, "xCompany_id");
  xIs_active = company->addField<web::CheckBox>({.en = "", .ar = ""}, "xIs_active",
                                                web::Text{.en = "Active", .ar = "فعال"});
  xName_a = company->addField<web::Edit>({.en = "Arabic name :", .ar = "الاسم عربي :"}, "xName_a");
  xName_a->setRightToLeft(true);
  xName_a->setMaxLength(100);
  xName_e = company->addField<web::Edit>({.en = "Company name :", .ar = "اسم الشركة :"}, "xName_e");
  xName_e->setMaxLength(100);
  companyFields_.Bind(*xCompany_id, "Company_id");
  xCompany_id->setKeyFilter(web::KeyFilter::Digits);
  // Starts locked; ShowNumberBoxes unlocks it while a new company is being inserted.
  xCompany_id->setReadOnly(true);
  companyFields_.Bind(*xName_a, "Name_a");
  companyFields_.Bind(*xName_e, "Name_e");
  companyFields_.Bind(*xIs_active, "Is_active");
  RequireNameBoxes(db, {xName_a, xName_e});
}

// The control names are built from the field name: "Date_Start" gives the panel pnlDate_Start, the
// edit xDate_Start and the button btnDate_Start.
web::Edit* TListCompany::AddDateField(web::FieldGrid& fields, web::Text caption, const std::string& field,
                                      bool withButton) {
  // The date fills the box and its "..." button keeps its own width at the end of the same line.
  auto* box = fields.addField<web::Panel>(std::move(caption), "pnl" + field);
  auto* edit = box->add<web::Edit>("x" + field);
  edit->setAlign(web::Align::Client);
  // Dates are not typed: they come from the button's calendar or from code, and Date_Stop has no
  // button at all because the save rules and StopContract set it.
  edit->setReadOnly(true);
  contractFields_.BindDate(*edit, field);
  if (withButton) {
    auto* button = box->add<web::SpeedButton>("btn" + field, web::Text{.en = "...", .ar = "..."});
    button->setAlign(web::Align::Right);
    // The field name is captured by value, since the handler runs long after the caller's string
    // is gone.
    button->OnClick.connect([this, field](web::Button*) { DateButtonClick(field); });
  }
  return edit;
}

void TListCompany::BuildContractPanel() {
  auto* contracts = add<web::Panel>("pnlContracts", web::Align::Client,
                                    web::Text{.en = "Company contracts", .ar = "عقود الشركة"});
  contracts->setStyle(web::Panel::Style::Card);
  auto* bar = contracts->add<web::Panel>("ToolbarContracts", web::Align::Top);
  bar->setStyle(web::Panel::Style::Toolbar);
  const std::pair<const char*, web::Text> navs[] = {
      {"btn_Save_db1", {.en = "Save", .ar = "تخزين"}},  {"btn_Cancel_db1", {.en = "Cancel", .ar = "إهمال"}},
      {"btnFirst_db1", {.en = "First", .ar = "الأول"}}, {"btnPrior_db1", {.en = "Prior", .ar = "السابق"}},
      {"btnNext_db1", {.en = "Next", .ar = "التالي"}},  {"btnLast_db1", {.en = "Last", .ar = "الأخير"}},
      {"btn_Add_db1", {.en = "Add", .ar = "إضافة"}}};
  for (const auto& [name, caption] : navs) AddNavigatorButton(*bar, name, caption);
  core::AddAction(*bar, "btn_Del_db1", {.en = "Delete", .ar = "إلغاء"}, [this] { DeleteContractClick(); });

  auto* fields = contracts->add<web::FieldGrid>("gContract", 2);
  fields->setAlign(web::Align::Top);
  // The contract's number with the in-force mark beside it: one grid cell whether the mark shows or not, so
  // the pairs after it stay in their columns.
  auto* number =
      fields->addField<web::Panel>({.en = "Contract no. :", .ar = "رقم العقد :"}, "pnlContract_id");
  xContract_id = number->add<web::Edit>("xContract_id");
  xContract_id->setWidth(120);
  contractFields_.Bind(*xContract_id, "Contract_id");
  xContract_id->setKeyFilter(web::KeyFilter::Digits);
  xContract_id->setReadOnly(true);
  lblActive = number->add<web::Label>("lblActive", web::Text{.en = "Active", .ar = "فعال"});
  lblActive->setStyle(web::Label::Style::Strong);
  xIC_id = fields->addField<web::LookupCombo>({.en = "Insurance co. :", .ar = "شركة التأمين :"}, "xIC_id");
  xIC_id->setListSource(&q4Source_, "IC_id", "name_e", "name_a");
  contractFields_.Bind(*xIC_id, "IC_id");
  xPolicy_id = fields->addField<web::Edit>({.en = "Policy no. :", .ar = "رقم البوليصة :"}, "xPolicy_id");
  xPolicy_id->setMaxLength(20);
  contractFields_.Bind(*xPolicy_id, "Policy_id");
  xDate_Contract =
      AddDateField(*fields, {.en = "Contract date :", .ar = "تاريخ العقد :"}, "Date_Contract", true);
  xDate_Start = AddDateField(*fields, {.en = "Start date :", .ar = "تاريخ البداية :"}, "Date_Start", true);
  xDate_End = AddDateField(*fields, {.en = "End date :", .ar = "تاريخ النهاية :"}, "Date_End", true);
  // These are the two dates that ContractDatesMessage asks for when the contract is saved; the
  // contract date is not among its tests.
  for (web::Edit* date : {xDate_Start, xDate_End})
    web::RequireBox(*date, Fx.GetText(kNeedContractDates), SaveButtonName(db1));
  // The two responsible names share the first column, one under the other, the stop date beside them.
  xResponsible_Name_a = fields->addField<web::Edit>(
      {.en = "Responsible name (Arabic) :", .ar = "اسم المسؤول :"}, "xResponsible_Name_a");
  xResponsible_Name_a->setRightToLeft(true);
  xResponsible_Name_a->setMaxLength(100);
  contractFields_.Bind(*xResponsible_Name_a, "Responsible_Name_a");
  xDate_Stop = AddDateField(*fields, {.en = "Stop date :", .ar = "تاريخ التوقف :"}, "Date_Stop", false);
  xResponsible_Name_e = fields->addField<web::Edit>(
      {.en = "Responsible name (English) :", .ar = "اسم المسؤول انجليزي :"}, "xResponsible_Name_e");
  xResponsible_Name_e->setMaxLength(100);
  contractFields_.Bind(*xResponsible_Name_e, "Responsible_Name_e");
  xNotes = fields->addWide<web::Memo>({.en = "Remarks :", .ar = "ملاحظات :"}, "xNotes", 2);
  contractFields_.Bind(*xNotes, "Notes");
  // The special-prices box and its button share a line of their own under the remarks.
  auto* prices = fields->addWide<web::Panel>({}, "pnlSpecialCost");
  xHasSpecialCost =
      prices->add<web::CheckBox>("xHasSpecialCost", web::Text{.en = "Services Cost", .ar = "أسعار الخدمات"});
  contractFields_.Bind(*xHasSpecialCost, "HasSpecialCost");
  // The button follows the box at once, before the record is saved; ShowContractState sets it
  // again from the field after a scroll, save or cancel. The handler uses btnSpecialCost, which is
  // created just below, so nothing may change the box in between.
  xHasSpecialCost->OnChange.connect(
      [this](web::CheckBox* box) { btnSpecialCost->setEnabled(box->Checked()); });
  btnSpecialCost = core::AddAction(*prices, {.Name = "btnSpecialCost",
                                             .Caption = {.en = "Special Cost", .ar = "أسعار خاصة"},
                                             .Plain = true,
                                             .OnClick = [this] { SpecialCostClick(); }});

  auto* actions = contracts->add<web::Panel>("pnlContractActions", web::Align::Top);
  actions->setStyle(web::Panel::Style::Toolbar);
  btnClasses = core::AddAction(*actions, {.Name = "btnClasses",
                                          .Caption = {.en = "Classes", .ar = "الفئات"},
                                          .Plain = true,
                                          .OnClick = [this] { ClassesClick(); }});
  btnStop = core::AddAction(*actions, {.Name = "btnStop",
                                       .Caption = {.en = "Stop contract", .ar = "إيقاف العقد"},
                                       .Plain = true,
                                       .OnClick = [this] { StopContractClick(); }});
  btnExtend = core::AddAction(*actions, {.Name = "btnExtend",
                                         .Caption = {.en = "Extend Contract", .ar = "تمديد العقد"},
                                         .Plain = true,
                                         .OnClick = [this] { ExtendContractClick(); }});
  btnCopy = core::AddAction(*actions, {.Name = "btnCopy",
                                       .Caption = {.en = "Copy Contract", .ar = "نسخ العقد"},
                                       .Plain = true,
                                       .OnClick = [this] { CopyContractClick(); }});
}

// --- loading and showing ---

void TListCompany::OpenListData() {
  // Insurers are opened first, so the combo has its list when a contract is shown; the contracts
  // come last because they are read for the current company.
  OpenListRows(Q4, kInsurerNamesSql);
  OpenListRows(db, kCompaniesSql);
  OpenContracts();
}

void TListCompany::OpenContracts() {
  // Without a current company 0 is bound and db1 is opened all the same, so contracts of the
  // company shown before do not stay on the screen.
  const int companyId = core::HasCurrentRow(db) ? IntOf(db, "Company_id") : 0;
  const db::Variant values[] = {companyId};
  OpenListRows(db1, kCompanyContractsSql, values);
  ShowContractState();
}

int TListCompany::CurrentContractId() const {
  // A contract being inserted gives 0 even if a number was typed, because no row stands behind it
  // yet. One being edited gives its stored number, so callers that need saved values must post
  // first.
  if (!db1.Active() || db1.RecNo() <= 0 || db1.State() == lib::DataSetState::Insert) return 0;
  return IntOf(db1, "Contract_id");
}

void TListCompany::ShowContractState() {
  const bool shown = core::HasCurrentRow(db1);
  // During an edit the mark keeps its last state, as the dates in the record buffer may still be
  // cancelled. A contract whose stop day is today still shows as active.
  if (!Editing(db1))
    lblActive->setVisible(
        shown && ContractInForce(IntOf(db1, "Date_Start"), IntOf(db1, "Date_Stop"), core::TodayInt()));
  btnSpecialCost->setEnabled(db1.Active() && db1.RecNo() > 0 && core::FieldAsBool(db1, "HasSpecialCost"));
}

// A number may be typed for a new company or contract (left empty or 0 it is numbered on save; a number
// already held is refused with "Company id exists." or "Contract Id exists."). A saved one keeps its number:
// contracts, classes, prices, memberships and invoices refer to it, and renumbering would cut them off.
void TListCompany::ShowNumberBoxes() {
  xCompany_id->setReadOnly(db.State() != lib::DataSetState::Insert);
  xContract_id->setReadOnly(db1.State() != lib::DataSetState::Insert);
}

void TListCompany::AfterScrollRow(lib::Tx60ADODataSet& ds) {
  ShowNumberBoxes();
  // Another company needs its own contracts read, and OpenContracts then refreshes the marks as
  // well; moving between contracts needs only the marks.
  if (&ds == &db) {
    OpenContracts();
  } else {
    ShowContractState();
  }
}

bool TListCompany::RowInUse(lib::Tx60ADODataSet& ds) {
  // A company or contract that invoices refer to keeps its delete button disabled: the cascade would leave
  // those invoices pointing at a contract that no longer exists.
  if (!core::HasCurrentRow(ds)) return false;
  try {
    return &ds == &db ? CompanyHasInvoices(Database(), IntOf(db, "Company_id"))
                      : ContractHasInvoices(Database(), IntOf(db1, "Contract_id"));
  } catch (const std::exception&) {
    // A failed count reports the row as not in use. Both delete buttons count the invoices
    // themselves before asking, and once more inside their transaction.
    return false;
  }
}

// --- rows ---

void TListCompany::BeforeInsertRow(lib::Tx60ADODataSet& ds) {
  if (&ds == &db) {
    // Set when the insert begins and kept through the company's own save, until a contract is
    // saved or cancelled.
    pendingPrices_ = true;
    return;
  }
  // A contract belongs to a saved company.
  if (Editing(db)) db.Post();
  // With no company to own the contract, the insert is stopped without a message.
  if (!core::HasCurrentRow(db)) web::Abort();
}

void TListCompany::NewRow(lib::Tx60ADODataSet& ds) {
  // The base class goes first, so the values set below are the ones that stand.
  core::TListForm::NewRow(ds);
  ShowNumberBoxes();
  if (&ds == &db) {
    db.FieldByName("Is_active").SetAsBoolean(true);
    return;
  }
  // Only the contract and start dates get a default. The end date is left for the user, and a save
  // without it is refused with message 2; Date_Stop is worked out at the save.
  const int today = core::TodayInt();
  db1.FieldByName("Company_id").SetAsInteger(IntOf(db, "Company_id"));
  db1.FieldByName("Date_Contract").SetAsInteger(today);
  db1.FieldByName("Date_Start").SetAsInteger(today);
  // The contract carries its own copy of the company's names; RenameCompanyContracts keeps the
  // copies in step when the company is saved later.
  db1.FieldByName("Contract_Name_a").SetAsString(db.FieldByName("Name_a").AsString());
  db1.FieldByName("Contract_Name_e").SetAsString(db.FieldByName("Name_e").AsString());
  db1.FieldByName("Responsible_Name_a").SetAsString("");
  db1.FieldByName("Responsible_Name_e").SetAsString("");
  db1.FieldByName("Payment_type").SetAsInteger(0);
  db1.FieldByName("Bear_Type").SetAsInteger(0);
  db1.FieldByName("HasSpecialCost").SetAsBoolean(false);
  db1.FieldByName("ShowWarning").SetAsBoolean(true);
  // -1 stands for not extended: ExtendContract replaces it with the follower's number, and
  // DeleteContract puts it back when that follower is deleted.
  db1.FieldByName("ExtendedContract_id").SetAsInteger(-1);
}

void TListCompany::BeforePostRow(lib::Tx60ADODataSet& ds) {
  if (&ds == &db) {
    ValidateCompany();
  } else {
    ValidateContract();
  }
}

void TListCompany::ValidateCompany() {
  // The order matters: a blank name is filled and the key assigned before both are used in the
  // rename below, so contracts get the completed pair of names.
  RequireNames(db);
  FillBlankName(db);
  AssignNewKey(db);
  RefuseTakenKey(db, 19);
  // In the save's transaction: the company and its contracts' names change together or not at all.
  RenameCompanyContracts(Database(), IntOf(db, "Company_id"), db.FieldByName("Name_a").AsString(),
                         db.FieldByName("Name_e").AsString());
}

void TListCompany::ValidateContract() {
  // The stop date is settled first, because the overlap check further down reads Date_Stop and not
  // Date_End.
  lib::TField& end = db1.FieldByName("Date_End");
  lib::TField& stop = db1.FieldByName("Date_Stop");
  stop.SetAsInteger(AdjustedDateStop(db1.State() == lib::DataSetState::Insert, core::FieldAsInt(&end, true),
                                     core::FieldAsInt(&stop, true), end.AsInteger(), stop.AsInteger()));
  // The number must be known before the overlap check, which leaves this contract out by it, and
  // before the price rows are written under it.
  AssignNewKey(db1);
  RefuseTakenKey(db1, 18);
  RequireNames(db1);
  FillBlankName(db1);
  lib::TField& respA = db1.FieldByName("Responsible_Name_a");
  lib::TField& respE = db1.FieldByName("Responsible_Name_e");
  // One responsible name fills in for the other; unlike the contract names, both may stay blank.
  if (core::FieldAsTrimmedText(&respA).empty()) {
    respA.SetAsString(respE.AsString());
  } else if (core::FieldAsTrimmedText(&respE).empty()) {
    respE.SetAsString(respA.AsString());
  }
  const int start = IntOf(db1, "Date_Start");
  // Any result but 0 is itself the number of the message to show, 2 or 3.
  if (int message = ContractDatesMessage(start, static_cast<int>(end.AsInteger())))
    core::ShowMsgAndAbort(Fx.GetItem(message), this);
  // The save runs in one transaction with the write; under the contracts' key lock no other session can
  // save an overlapping period between this check and the write.
  Database().LockKeys("company_Contracts");
  // The stop date is compared, so days given up by stopping a contract early are free for another
  // one. Leaving out its own number lets a saved contract be saved again without meeting itself.
  if (CountContractOverlaps(Database(), IntOf(db1, "Company_id"), IntOf(db1, "Contract_id"), start,
                            static_cast<int>(stop.AsInteger())) > 0)
    core::ShowMsgAndAbort(Fx.GetItem(kBadContractDates), this);
  // The first contract saved after a new company was started gets every service's list price as its own,
  // written with the contract.
  if (pendingPrices_) AddMissingContractServices(Database(), IntOf(db1, "Contract_id"));
}

void TListCompany::AfterPostRow(lib::Tx60ADODataSet& ds) {
  ShowNumberBoxes();
  if (&ds == &db) {
    // Saving a company also renames its contracts by SQL, so db1 is read again to show the new
    // names; for a new company it comes back empty.
    OpenContracts();
    return;
  }
  // Cleared only after the contract is written: a save refused by ValidateContract does not get
  // here, so the next try still seeds the prices.
  pendingPrices_ = false;
  ShowContractState();
}

void TListCompany::AfterCancelRow(lib::Tx60ADODataSet& ds) {
  ShowNumberBoxes();
  if (&ds == &db1) {
    pendingPrices_ = false;
    ShowContractState();
    return;
  }
  // Cancelling the insert of the very first company leaves nothing to show, so the screen closes.
  if (db.IsEmpty()) {
    Close();
    return;
  }
  OpenContracts();
}

// A refused save aborts through here, so the caller's action does not start on values that were
// never stored. The flag says whether the company's edit is saved too.
void TListCompany::PostPendingEdits(bool company) {
  if (company && Editing(db)) db.Post();
  if (Editing(db1)) db1.Post();
}

// --- buttons ---

void TListCompany::DateButtonClick(const std::string& field) {
  if (!db1.Active()) return;
  core::PickStoredDate([this, field](int date) {
    // The edit is opened only once a date has been picked, so leaving the calendar without one
    // does not change the record's state.
    if (!Editing(db1)) db1.Edit();
    db1.FieldByName(field).SetAsInteger(date);
  });
}

namespace {

// Runs one user action's statements in one transaction; a failure undoes them all and is shown.
bool RunInTransaction(web::Form* form, const std::function<void(db::Connection&)>& action) {
  // False tells the caller to leave out its success message, as the failure has been shown here.
  // An action that returns early on its own still commits and gives true, which is why the deletes
  // carry a separate refused flag.
  try {
    db::Transaction tx(Database());
    action(Database());
    tx.Commit();
    return true;
  } catch (const std::exception& e) {
    core::ShowFailure(form, e, "Companies and contracts");
    return false;
  }
}

}  // namespace

void TListCompany::DeleteCompanyClick() {
  if (!core::CheckPermission(core::rights::List_Company, "Delete"))
    core::ShowMsgAndAbort(Fx.GetItem(kCompanyRecordInUse), this);
  if (!core::HasCurrentRow(db)) return;
  // Taken before the question, so the answer acts on the company that was asked about, wherever
  // the list stands by then.
  const int companyId = IntOf(db, "Company_id");
  if (CompanyHasInvoices(Database(), companyId)) core::ShowMsgAndAbort(Fx.GetItem(kCompanyRecordInUse), this);
  owner().Confirm(web::Text::Same(Fx.GetItem(kAskDeleteCompany)), [this, companyId] {
    bool refused = false;
    RunInTransaction(this, [&](db::Connection& conn) {
      // Counted again under the transaction: an invoice made while the question was open still counts.
      if (CompanyHasInvoices(conn, companyId)) {
        refused = true;
        return;
      }
      DeleteCompany(conn, companyId);
    });
    // The flag carries the finding out of the action, so the message comes after the transaction
    // has ended.
    if (refused) core::ShowMsg(this, Fx.GetItem(kCompanyRecordInUse));
    // The cascade runs as SQL outside the datasets, so both lists are read again; this happens
    // after a refusal or failure as well.
    OpenListRows(db, kCompaniesSql);
    OpenContracts();
    SetToolbarState();
  });
}

void TListCompany::DeleteContractClick() {
  if (!core::CheckPermission(core::rights::List_Company, "Delete"))
    core::ShowMsgAndAbort(Fx.GetItem(kCompanyRecordInUse), this);
  const int contractId = core::HasCurrentRow(db1) ? CurrentContractId() : 0;
  // An unsaved contract gives 0 and is left to the Cancel button. Contracts of a company marked
  // inactive are not deleted here.
  if (contractId == 0 || !core::HasCurrentRow(db) || !core::FieldAsBool(db, "Is_active")) return;
  if (ContractHasInvoices(Database(), contractId))
    core::ShowMsgAndAbort(Fx.GetItem(kCompanyRecordInUse), this);
  owner().Confirm(web::Text::Same(Fx.GetItem(kAskDeleteContract)), [this, contractId] {
    bool refused = false;
    RunInTransaction(this, [&](db::Connection& conn) {
      // Counted a second time, since an invoice may have been made under the contract while the
      // question was open.
      if (ContractHasInvoices(conn, contractId)) {
        refused = true;
        return;
      }
      DeleteContract(conn, contractId);
    });
    if (refused) core::ShowMsg(this, Fx.GetItem(kCompanyRecordInUse));
    OpenContracts();
    SetToolbarState();
  });
}

void TListCompany::ClassesClick() {
  const int contractId = CurrentContractId();
  if (contractId == 0) return;
  // The second argument is true from the stop day on, although lblActive still shows the contract
  // as active on that day.
  OpenContractClasses(contractId, core::TodayInt() >= IntOf(db1, "Date_Stop"));
}

void TListCompany::StopContractClick() {
  const int contractId = CurrentContractId();
  // A contract being edited is left alone, since the Requery after the stop would read over its
  // unsaved changes. The date test is the one StopContract makes in SQL, done early to spare a
  // pointless question.
  if (contractId == 0 || Editing(db1) || core::TodayInt() >= IntOf(db1, "Date_Stop")) return;
  // The stop day is what pricing and claims read: changing it is an edit of the contract.
  core::RequireRight({core::rights::List_Company, "Edit"});
  owner().Confirm(web::Text::Same(Fx.GetItem(kAskEndContractToday)), [this, contractId] {
    // Today is read again when the answer comes, and StopContract tests it against the stored stop
    // day, so a contract that ran out meanwhile keeps its date.
    RunInTransaction(this, [&](db::Connection& conn) { StopContract(conn, contractId, core::TodayInt()); });
    db1.Requery();
    ShowContractState();
  });
}

void TListCompany::SpecialCostClick() {
  // A new contract gives 0 here but is let through, because the post below stores it and gives it
  // a number.
  if (CurrentContractId() == 0 && !Editing(db1)) return;
  PostPendingEdits(false);
  // Asked again after the post: only now does a newly inserted contract have a number.
  if (const int contractId = CurrentContractId()) OpenContractPrices(contractId);
}

void TListCompany::CopyContractClick() {
  if (CurrentContractId() == 0 && !Editing(db1)) return;
  if (!core::CheckPermission(core::rights::List_Company, "Edit"))
    core::ShowMsgAndAbort(Fx.GetItem(kContractInUse), this);
  PostPendingEdits(true);
  const int targetId = CurrentContractId();
  if (targetId == 0) return;
  // The target is held by value, since the question and the picker both answer later, when the
  // list may stand on another contract.
  auto pick = [this, targetId] {
    // Keeps the target out of the picker: ReplaceContractDetails does nothing for a contract
    // copied onto itself, yet the copy would be reported as done.
    core::TSqlCriteria others{"Contract_id <> ?", {targetId}};
    SelectContract(
        [this, targetId](TSelectContracTUniForm& dialog, int result) {
          if (result != web::mrOk || dialog.PickedContractId <= 0) return;
          const int sourceId = dialog.PickedContractId;
          const bool copyPatients = dialog.CopyPatients;
          if (!RunInTransaction(this, [&](db::Connection& conn) {
                ReplaceContractDetails(conn, sourceId, targetId, copyPatients);
              }))
            return;
          // The copy may have changed the target's HasSpecialCost in the database, which the
          // record and the special prices button must now follow.
          db1.Requery();
          ShowContractState();
          owner().ShowMessage(web::Text::Same(Fx.GetItem(kContractCopied)));
        },
        others);
  };
  // The question comes only when memberships, classes or class terms would be replaced. Special
  // prices alone do not bring it up, though the copy replaces them too.
  if (ContractHasDetails(Database(), targetId)) {
    owner().Confirm(web::Text::Same(Fx.GetItem(kAskReplaceContractTerms)), pick);
  } else {
    pick();
  }
}

void TListCompany::ExtendContractClick() {
  // Extending creates a contract, so it asks for the Add right, where copying into an existing one
  // asks for Edit.
  if (!core::CheckPermission(core::rights::List_Company, "Add")) return;
  if (CurrentContractId() == 0 && !Editing(db1)) return;
  PostPendingEdits(false);
  const int contractId = CurrentContractId();
  if (contractId == 0) return;
  ExtendResult result;
  if (!RunInTransaction(this, [&](db::Connection&) {
        // The whole connection object is passed because ExtendContract takes the new key from it;
        // its Database() is the one the transaction was begun on, so the work belongs to that
        // transaction.
        result = ExtendContract(core::UniMainModule()->Conn, contractId, core::TodayInt());
      }))
    return;
  // Also set when the old contract has no real start and stop days. Nothing was written in either
  // case, so the rows need no reading again.
  if (result.Overlaps) core::ShowMsgAndAbort(Fx.GetItem(kBadContractDates), this);
  // Brings in the new contract and the old one's changed ExtendedContract_id and ShowWarning, both
  // written by SQL.
  db1.Requery();
  ShowContractState();
  SetToolbarState();
  owner().ShowMessage(web::Text::Same(Fx.GetItem(kContractExtended)));
}

void OpenListCompany() {
  OpenListForm<TListCompany>(core::rights::List_Company, core::ListShow::NonModal);
}

}  // namespace masterdata
