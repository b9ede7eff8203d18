/*
 * Edits the classes of one contract as nested lists: classes in db, the current class's groups in
 * dbG and services in dbServ. Before an outer list moves, pending changes of the inner ones are
 * saved; after the move the details are shown for the new row. A class is validated before it is
 * saved, and a new one gets its terms rows within that save. SetContract must run before the lists
 * open, because queries, new rows and deletion all use contractId_. newClass_ spans an insert from
 * its start to its save or cancellation.
 */
#include "masterdata/contract_classes/list_company_classes.h"

#include <vector>

#include "core/data_access.h"
#include "core/field_controls.h"
#include "core/field_values.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "masterdata/class_members/class_members_open.h"
#include "masterdata/contract_classes/contract_class_records.h"
#include "masterdata/contract_classes/contract_class_terms.h"
#include "masterdata/contracts/contract_records.h"
#include "masterdata/services/service_records.h"
#include "platform/db/connection.h"
#include "platform/web/check_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/label.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"
#include "platform/web/speed_button.h"

namespace masterdata {

namespace {

// A pending change of a detail is saved before its master moves on, so it is neither lost nor shown under
// another class or group; a refused save keeps the master where it is.
void PostPending(lib::Tx60ADODataSet& ds) {
  // Post is called only in the two editing states, so callers may use this freely on a list that
  // is just being browsed.
  if (ds.State() == lib::DataSetState::Edit || ds.State() == lib::DataSetState::Insert) ds.Post();
}

// Lookup pairs of a grid column: the key of each row and its English and Arabic names.
std::vector<std::pair<std::string, web::Text>> NamesByKey(const lib::Tx60ADODataSet& ds, const char* key) {
  std::vector<std::pair<std::string, web::Text>> names;
  // An unopened list gives no pairs, which leaves the column without choices instead of reading
  // rows that are not there.
  if (!ds.Active()) return names;
  ds.ForEachRow([&](const lib::DataSetRow& row) {
    names.emplace_back(row.Value(key).AsText(),
                       web::Text{.en = row.Value("Name_e").AsText(), .ar = row.Value("Name_a").AsText()});
  });
  return names;
}

}  // namespace

TListCompanyClasses::TListCompanyClasses(web::Session& session)
    : core::TListForm(session, "ListCompanyClasses", {.en = "  Company classes", .ar = "فئات الشركات"}),
      MSG1("MSG1", "ListCompanyClasses") {
  RegisterMsgHolder(MSG1);
  AddMessages();
  core::TListRules classes;
  classes.ScreenKey = core::rights::List_Company_Classes;
  classes.Table = "Contract_Classes";
  classes.KeyField = "Class_id";
  classes.NamesItem = 1;
  // Classes are numbered within their contract.
  classes.KeyScope = [this](lib::Tx60ADODataSet&) {
    core::TSqlCriteria scope;
    scope.Text = "Contract_id = ?";
    scope.Params = {contractId_};
    return scope;
  };
  AddList(db, "db", std::move(classes));
  // Both terms lists use the rights key of the classes. Their rows are known by group and service
  // numbers, so the name fields of the default rules are cleared.
  for (auto [ds, name, table] : {std::tuple{&dbG, "dbG", "Classes_Group_Info"},
                                 std::tuple{&dbServ, "dbServ", "Classes_Service_Info"}}) {
    core::TListRules terms;
    terms.ScreenKey = core::rights::List_Company_Classes;
    terms.Table = table;
    terms.NameA.clear();
    terms.NameE.clear();
    AddList(*ds, name, std::move(terms));
  }
  AddLookupList(db1, "db1");
  AddLookupList(Q, "Q");
  // Services are saved before groups, from the innermost list outwards, while the class they
  // belong to is still current.
  db.BeforeScroll = [this](lib::Tx60ADODataSet&) {
    PostPending(dbServ);
    PostPending(dbG);
  };
  dbG.BeforeScroll = [this](lib::Tx60ADODataSet&) { PostPending(dbServ); };

  setWidth(980);
  BuildClassPanel(*this);
  auto* body = add<web::Panel>("pnlBody", web::Align::Client);
  auto* groupArea = body->add<web::Panel>("pnlGroupArea", web::Align::Top);
  groupArea->setHeight(330);
  BuildGroupPanel(*groupArea);
  auto* serviceArea = body->add<web::Panel>("pnlServiceArea", web::Align::Client);
  BuildServicePanel(*serviceArea);
}

TListCompanyClasses::~TListCompanyClasses() = default;

// Only stores the values; OpenListData reads the contract later, so a call after the lists are
// open would not reload them.
void TListCompanyClasses::SetContract(int32_t ContractId, bool ContractEnded) {
  contractId_ = ContractId;
  contractEnded_ = ContractEnded;
}

void TListCompanyClasses::OpenListData() {
  // The names of services and groups are loaded before the classes, so the grids can already show
  // names when the first terms arrive.
  if (OpenListRows(Q, kServiceNamesSql)) FillServiceNames();
  if (OpenListRows(db1, kServiceGroupsAsStoredSql)) FillGroupNames();
  const db::Variant contract[] = {contractId_};
  CompanyName->setCaption(ContractNames(contractId_));
  OpenListRows(db, kContractClassesSql, contract);
}

void TListCompanyClasses::FillGroupNames() {
  // The column is addressed by its position, here and in FillServiceNames; reordering the grid
  // columns means changing these indexes too.
  G1->columns().at(0).lookup = NamesByKey(db1, "Item_id");
  G1->columnsChanged();
}

void TListCompanyClasses::FillServiceNames() {
  G2->columns().at(1).lookup = NamesByKey(Q, "Proc_id");
  G2->columnsChanged();
}

// --- the class ---

void TListCompanyClasses::BeforeInsertRow(lib::Tx60ADODataSet& ds) {
  if (&ds != &db) return;
  // Refused before anything is saved or flagged, so an ended contract leaves the pending terms and
  // newClass_ as they were.
  if (contractEnded_) core::ShowMsgAndAbort(Fx.GetItem(kContractEndedNoNewClass), this);
  PostPending(dbServ);
  PostPending(dbG);
  // Stays set until the insert is saved or cancelled; AfterPostRow needs it to tell a new class
  // from an edited one.
  newClass_ = true;
}

void TListCompanyClasses::NewRow(lib::Tx60ADODataSet& ds) {
  // The base class sets its own defaults first; the contract fields below are for classes only,
  // not for group or service rows.
  core::TListForm::NewRow(ds);
  if (&ds != &db) return;
  db.FieldByName("Contract_id").SetAsInteger(contractId_);
  db.FieldByName("Must_pay").SetAsBoolean(false);
  db.FieldByName("IsMaxdayBear").SetAsBoolean(false);
  // The terms shown belong to no class until the new one is saved.
  ShowClass();
}

void TListCompanyClasses::BeforePostRow(lib::Tx60ADODataSet& ds) {
  if (&ds == &db) {
    ValidateClass();
  } else if (&ds == &dbG) {
    ValidateGroupTerms();
  } else if (&ds == &dbServ) {
    ValidateServiceTerms();
  }
}

void TListCompanyClasses::ValidateClass() {
  RequireNames(db);
  FillBlankName(db);
  for (TTermControl& term : C) {
    const bool chosen = term.Box->Checked();
    // The maximum-per-day flag belongs to the term at C[3] and must not stay on once that term is
    // switched off.
    if (!chosen && &term == &C[3]) db.FieldByName("IsMaxdayBear").SetAsBoolean(false);
    // An unticked box stores -1 whatever was typed before; a ticked one with an empty or
    // out-of-range value ends the save here.
    ApplyTerm(chosen, db.FieldByName(term.Field), term.Range, Fx.GetItem(term.Item), this);
  }
  // The number has to be assigned before the duplicate check and the seeding below, since both
  // read Class_id.
  AssignNewKey(db);
  // An unchanged number is not looked up, because the count would find the class's own row and
  // refuse each ordinary edit.
  if (KeyChanged(db)) {
    if (ContractClassExists(db.FieldByName("Class_id").Value(), contractId_))
      core::ShowMsgAndAbort(Fx.GetItem(kClassIdExists), this);
  }
  // The new class's terms go in with the class, inside the save's transaction: a class is never left
  // without them, and a refused insert leaves none behind.
  if (db.State() == lib::DataSetState::Insert) {
    SeedClassTerms(core::UniMainModule()->Conn.Database(), contractId_,
                   static_cast<int32_t>(db.FieldByName("Class_id").AsInteger()));
  }
}

void TListCompanyClasses::AfterPostRow(lib::Tx60ADODataSet& ds) {
  if (&ds == &db) {
    // A new class has just received its terms rows, so they must be loaded. After an edit only the
    // controls are refreshed, which leaves the group list where it was.
    if (newClass_) {
      newClass_ = false;
      ShowClass();
    } else {
      RefreshClassPanel();
    }
  } else if (&ds == &dbG) {
    RefreshGroupPanel();
  } else if (&ds == &dbServ) {
    RefreshServicePanel();
  }
}

void TListCompanyClasses::AfterCancelRow(lib::Tx60ADODataSet& ds) {
  if (&ds == &db) {
    newClass_ = false;
    // Cancelling the first class of a contract leaves nothing to show, so the dialog closes; the
    // return keeps the code from refreshing a closed form.
    if (db.IsEmpty()) {
      Close();
      return;
    }
    ShowClass();
  } else if (&ds == &dbG) {
    RefreshGroupPanel();
  } else if (&ds == &dbServ) {
    RefreshServicePanel();
  }
}

void TListCompanyClasses::AfterScrollRow(lib::Tx60ADODataSet& ds) {
  if (&ds == &db) {
    ShowClass();
  } else if (&ds == &dbG) {
    ShowGroup();
  } else if (&ds == &dbServ) {
    ShowService();
  }
}

void TListCompanyClasses::ShowClass() {
  // A class being inserted has no terms yet.
  int32_t classId = db.State() == lib::DataSetState::Browse && db.RecNo() > 0
                        ? static_cast<int32_t>(core::FieldAsInt(db, "Class_id"))
                        : 0;
  // Reopening dbG replaces its rows, so changes still pending in either detail are saved first.
  PostPending(dbServ);
  PostPending(dbG);
  // While a class is being inserted this asks for class 0, not for the terms of the class shown
  // before.
  const db::Variant key[] = {contractId_, classId};
  OpenListRows(dbG, kClassGroupTermsSql, key);
  RefreshClassPanel();
}

void TListCompanyClasses::RefreshClassPanel() {
  const bool record = core::HasCurrentRecord(db);
  for (TTermControl& term : C) {
    // Only a value above zero counts as set: a stored 20 ticks the box and enables its edit, while
    // -1, the mark for not set, leaves both off.
    const bool set = record && core::FieldAsCurr(db.FindField(term.Field)) > db::Currency();
    term.Box->setChecked(set);
    term.Edit->setEnabled(set);
  }
  classFields_.Refresh();
  // Read after the loop, which has just set this box from the current row.
  const bool visitBear = C[3].Box->Checked();
  xIsMaxDayBear->setEnabled(visitBear);
  if (!visitBear) xIsMaxDayBear->setChecked(false);
}

void TListCompanyClasses::ClassBoxClicked(TTermControl& term) {
  const bool checked = term.Box->Checked();
  ChangeTerms(
      db,
      [&] {
        // Cleared on ticking and on unticking alike. A newly ticked term therefore starts blank
        // and must be filled before the save, while an unticked one becomes -1 in ValidateClass.
        db.FieldByName(term.Field).Clear();
        term.Edit->setEnabled(checked);
        if (&term == &C[3]) {
          xIsMaxDayBear->setEnabled(checked);
          if (!checked) {
            xIsMaxDayBear->setChecked(false);
            db.FieldByName("IsMaxdayBear").SetAsBoolean(false);
          }
        }
      },
      [this] { RefreshClassPanel(); });
}

// Guarded as the contracts screen guards a company or a contract: not while invoices carry the class, and
// only after a question; the count is taken again when the answer comes.
void TListCompanyClasses::DeleteClassClicked() {
  if (!core::CheckPermission(core::rights::List_Company_Classes, "Delete"))
    core::ShowMsgAndAbort(Fx.GetItem(kClassInUse), this);
  // Only a saved class can be deleted; during an edit or insert the click does nothing.
  if (db.State() != lib::DataSetState::Browse || db.RecNo() <= 0) return;
  const auto classId = static_cast<int32_t>(core::FieldAsInt(db, "Class_id"));
  db::Connection& conn = core::UniMainModule()->Conn.Database();
  if (ContractClassHasInvoices(conn, contractId_, classId))
    core::ShowMsgAndAbort(Fx.GetItem(kClassInUse), this);
  web::Session& session = owner();
  // The answer comes later, when the dialog may be gone or show another contract. The callback
  // therefore keeps the form's id and copies of both numbers instead of this.
  const std::string formId = id();
  const int32_t contractId = contractId_;
  session.Confirm({.en = Fx.GetStrE(kDeleteClassItem), .ar = Fx.GetStrA(kDeleteClassItem)},
                  [&session, formId, contractId, classId] {
                    auto* form = dynamic_cast<TListCompanyClasses*>(session.formById(formId));
                    db::Connection& conn = core::UniMainModule()->Conn.Database();
                    bool refused = false;
                    try {
                      db::Transaction tx(conn);
                      // The invoice count and the deletion share one transaction. When an invoice
                      // has appeared since the question, nothing is deleted and the commit has no
                      // change to write.
                      refused = ContractClassHasInvoices(conn, contractId, classId);
                      if (!refused) DeleteContractClass(conn, contractId, classId);
                      tx.Commit();
                    } catch (const std::exception& e) {
                      core::ShowFailure(form, e, "Delete contract class");
                      return;
                    }
                    // The deletion does not depend on the form; a dialog closed in the meantime
                    // only means that there is nothing to refresh.
                    if (!form) return;
                    if (refused) core::ShowMsg(form, form->Fx.GetItem(kClassInUse));
                    // The list follows at once: a deleted class left on screen could still be edited.
                    form->db.Requery();
                    // The terms on screen may belong to the deleted class, so they are loaded
                    // again for the row that is now current, or for class 0 when none is left.
                    form->ShowClass();
                    form->SetToolbarState();
                  });
}

bool TListCompanyClasses::RowInUse(lib::Tx60ADODataSet& ds) {
  // Group and service rows keep the general rule; only classes are judged by their invoices, with
  // the same count as DeleteClassClicked uses.
  if (&ds != &db) return core::TListForm::RowInUse(ds);
  if (!core::HasCurrentRow(db)) return false;
  return ContractClassHasInvoices(core::UniMainModule()->Conn.Database(), contractId_,
                                  static_cast<int32_t>(core::FieldAsInt(db, "Class_id")));
}

void TListCompanyClasses::ShowClassPatients() {
  // A class still being typed is saved first (a refused save tells why and stays), so its members can be
  // entered at once.
  if (db.State() != lib::DataSetState::Browse) db.Post();
  // Checked after the save, as the members list needs a stored class number.
  if (!core::HasCurrentRecord(db)) return;
  ShowContractClassPatients(contractId_, static_cast<int32_t>(core::FieldAsInt(db, "Class_id")));
}

// --- opener ---

void ShowListCompanyClasses(int32_t ContractId, bool ContractEnded) {
  auto& form = web::CurrentSession().get<TListCompanyClasses>();
  // Returning before SetContract matters: a new contractId_ under an open dialog would make its
  // next save or deletion work on a contract other than the one shown.
  if (form.Showing()) return;  // one dialog for one contract at a time
  form.SetContract(ContractId, ContractEnded);
  form.ShowModal();
}

}  // namespace masterdata
