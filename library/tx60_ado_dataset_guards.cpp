// Tx60ADODataSet: the design-time switches that can refuse an insert, edit or delete before the dataset's
// own Before events run.
#include "library/message_boxes.h"
#include "library/text_routines.h"
#include "library/tx11_ado_connection.h"
#include "library/tx60_ado_dataset.h"
#include "library/tx60_security.h"
#include "library/words.h"
#include "platform/web/silent_abort.h"

namespace lib {

void Tx60ADODataSet::SecurityGuard(bool (Tx60Security::*right)()) {
  if (auto security = _Security.lock(); security && !((*security).*right)()) web::Abort();
}

void Tx60ADODataSet::DoBeforeInsert() {
  if (!_AllowAdd) web::Abort();
  SecurityGuard(&Tx60Security::CanAdd);
  Fire(BeforeInsert);
}

// A check that cannot run (a configuration message, a blank key value) refuses nothing, and the screen's own
// BeforeEdit/BeforeDelete handler still runs, so its own checks are never skipped.
void Tx60ADODataSet::DoBeforeEdit() {
  if (!_AllowEdit) web::Abort();
  SecurityGuard(&Tx60Security::CanEdit);
  CheckPosted();
  if (_CheckMode == Tx60CheckModeType::cm_Edit || _CheckMode == Tx60CheckModeType::cm_All) CheckRelatedData();
  Fire(BeforeEdit);
}

void Tx60ADODataSet::DoBeforeDelete() {
  if (!_AllowDel) web::Abort();
  SecurityGuard(&Tx60Security::CanDel);
  if (_CheckMode == Tx60CheckModeType::cm_Delete || _CheckMode == Tx60CheckModeType::cm_All)
    CheckRelatedData();
  CheckPosted();
  if (_ConfirmDel && !delete_confirmed_ && !ConfirmDelete()) web::Abort();
  Fire(BeforeDelete);
}

void Tx60ADODataSet::CheckPosted() {
  if (IsBlank(_PostedField) || !FieldByName(_PostedField).AsBoolean()) return;
  if (_PostedMsg_a.empty() && _PostedMsg_e.empty()) {
    ErrorBoxLangAbort("لايمكن إلغاء أو تعديل بيانات السجل الحالي لأنه مرحل.",
                      "Can't edit or delete record because it is posted.", BiDi);
  }
  ErrorBoxLangAbort(_PostedMsg_a, _PostedMsg_e, BiDi);
}

// Refuses (message, then silent abort) when the current row has related rows; returns False when the check
// could not be made (and says why for a configuration fault), True when no related row exists. The key
// values are bound as parameters; the database's errors reach the caller rather than letting the change
// through unchecked.
bool Tx60ADODataSet::CheckRelatedData() {
  if (_CheckMode == Tx60CheckModeType::cm_None) return true;
  std::string who = OwnerName + "." + Name;
  if (IsBlank(_CheckSQL)) {
    ErrorBox(who + ".CheckSQL : not specified !.");
    return false;
  }
  if (IsBlank(_CheckFields)) {
    ErrorBox(who + ".CheckFields : not specified !.");
    return false;
  }
  std::string table = _CheckTable.substr(0, _CheckTable.find('.'));
  std::string rest = _CheckFields, criteria;
  std::vector<db::Variant> params;
  while (!IsBlank(rest)) {
    std::string name = NextToken(rest, ";");
    while (!name.empty() && name.back() == ' ') name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    if (name.empty()) continue;
    TField& field = FieldByName(name);
    if (field.DataType() == db::ColumnType::Blob) {
      ErrorBox(table + "." + name + " : unhandled field data type.");
      return false;
    }
    if (field.IsNull() || IsBlank(field.AsString())) return false;
    if (!criteria.empty()) criteria += " And ";
    criteria += "(" + name + "=?)";
    db::Variant value = field.AsVariant();
    params.push_back(value.Type() == db::VarType::Bool ? db::Variant(int64_t{value.GetBool() ? 1 : 0})
                                                       : value);
  }
  if (criteria.empty()) {
    ErrorBox(who + ".CheckFields : incorrect fields.");
    return false;
  }
  db::Result r = Database().Query(
      "Select Count (*) From " + table + " Where " + criteria + " And Exists (" + _CheckSQL + ")", params);
  if (!r.rows.empty() && r.rows[0][0].AsInt() > 0) {
    ErrorBoxLangAbort("لايمكن إلغاء أو تعديل بيانات السجل الحالي لوجود بيانات أخرى مرتبطة به.",
                      "Can't edit or delete current record because there is related data exists.", BiDi);
  }
  return true;
}

// Asks before a delete. The question never holds the request: the row is captured now, and on Yes the delete
// runs again on that row (if it is still there) without asking. Returns False: the delete asked for now
// stops.
bool Tx60ADODataSet::ConfirmDelete() {
  bool rtl = BiDi == BiDiMode::RightToLeft;
  std::string msg = rtl ? "سيتم إلغاء بيانات السجل الحالي: " : "Current record will be deleted: ";
  const std::string& column = rtl ? _ConfirmFieldA : _ConfirmFieldE;
  if (!IsBlank(column)) msg += FieldByName(column).GetText(true);
  std::weak_ptr<Tx60ADODataSet*> alive = self_;
  db::Row row = rows_[static_cast<size_t>(current_)];
  ConfirmSure(msg, false, [alive, row](bool yes) {
    auto self = alive.lock();
    if (!yes || !self || !*self) return;
    Tx60ADODataSet& ds = **self;
    if (!ds.Active()) return;
    for (size_t r = 0; r < ds.rows_.size(); ++r) {
      if (ds.rows_[r] != row) continue;
      ds.SetRecNo(static_cast<int>(r) + 1);
      ds.delete_confirmed_ = true;
      try {
        ds.Delete();
      } catch (...) {
        ds.delete_confirmed_ = false;
        throw;
      }
      ds.delete_confirmed_ = false;
      return;
    }
  });
  return false;
}

}  // namespace lib
