// Edits, check boxes and lookup drop-downs bound to fields of a dataset's current record: the detail panels
// of the master-data screens (a doctor, a laboratory, a contract, a class's terms) are made of them.
//
//   core::FieldControls links_{db1};          // a member of the form, next to its dataset
//   links_.Bind(*edtName_e, "Name_e");        // text and numeric edits, memos
//   links_.Bind(*chIs_active, "Is_active");   // a check box: a Boolean column or a 0/1 integer flag
//   links_.Bind(*cmNational, "National_id");  // a lookup combo: the field keeps the chosen key
//   links_.BindDate(*xDate_Start, "Date_Start");  // an integer date (yyyymmdd) in the session's calendar
//
// Showing: every bound control shows its field of the current record (its display text; an integer date
// column declared as lib::Tx11DateField or a time column as lib::Tx11TimeField shows as that field shows it)
// and follows the dataset: opening and closing, scrolling, Edit, Insert, Cancel, Post and changes that code
// makes to a field. Without a current record (closed, or browsing no rows) a control shows empty.
//
// Writing: what the user types, ticks or picks goes through the field, never around it. A browsing dataset
// is put into Edit at the first keystroke in a bound box (so the screen's Save is there before the user
// leaves it) or when the value comes, so its Edit right check and BeforeEdit decide (and an empty one
// inserts, as the dataset's Edit does, with its Add check); a refused edit shows the record again and the
// refusal goes on to the event's handler. A value the field does not take ("abc" for a number, a date that is
// none) stays in the control as typed, marked with the field's message as its hint, and the error goes on to
// the handler (the session shows it); the record keeps its previous value. Empty text stores null.
//
// Read-only: while the dataset or the field is read-only (lib::Tx60ADODataSet::ReadOnly,
// lib::TField::ReadOnly) the control is made read-only (a lookup combo disabled) and nothing is written; the
// control goes back to how the screen had it when the lock is lifted, so core::SetControlsEditable and a
// screen's own setReadOnly keep working alongside.
//
// The controls must live as long as this object (both belong to the same form). Destroying it first is safe:
// the controls' handlers that it connected then do nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "library/tx60_ado_dataset.h"

namespace web {
class CheckBox;
class Control;
class Edit;
class LookupCombo;
struct Text;
}  // namespace web

namespace core {

// How an edit shows its number. Limits and terms of the contract tables keep 0 or -1 for "not set": such
// an edit shows any value of 0 or below as an empty box.
enum class UnsetShown { AsStored, EmptyAtZeroOrBelow };

class FieldControls : private lib::DataSetObserver {
 public:
  explicit FieldControls(lib::Tx60ADODataSet& dataset);
  ~FieldControls() override;
  FieldControls(const FieldControls&) = delete;
  FieldControls& operator=(const FieldControls&) = delete;

  // Text and numeric edits (and memos). A field name the dataset does not have shows empty and writes
  // nothing.
  void Bind(web::Edit& edit, std::string fieldName, UnsetShown unset = UnsetShown::AsStored);
  // A check box: checked for True or any number other than 0; writes True/False, or 1/0 to an integer column.
  void Bind(web::CheckBox& box, std::string fieldName);
  // A lookup combo over a list whose keys are the field's values; clearing the choice stores null.
  void Bind(web::LookupCombo& combo, std::string fieldName);
  // An integer date column (yyyymmdd) shown in the session's calendar: "dd/mm/yyyy" in a text edit, or the
  // edit's own date format in a date edit. A typed date is checked; a Hijri date typed in a session that
  // shows Hijri dates is stored as its Gregorian date, as the columns keep them.
  void BindDate(web::Edit& edit, std::string fieldName);

  // Shows the current record again in every bound control (the dataset's notifications do this by
  // themselves; for screens that change what a control shows by other means).
  void Refresh();
  // Whether the control shows a value its field refused (marked; the record does not hold it). A post of the
  // record is refused meanwhile, with the field's message: it would store the value the user no longer sees.
  bool Refused(const web::Control& control) const;

 private:
  enum class Kind { Text, Date, Check, Lookup };
  struct Binding;

  void Add(std::shared_ptr<Binding> binding);
  void Show(Binding& b);
  void Put(Binding& b);
  void StartTyping(Binding& b);
  void Write(Binding& b, lib::TField& field);
  void Mark(Binding& b, const web::Text& message);
  void Unmark(Binding& b);
  void LockIfReadOnly(Binding& b, lib::TField* field);
  lib::TField* CurrentField(const Binding& b) const;

  void StateChanged(lib::Tx60ADODataSet&) override { Refresh(); }
  void DataSetChanged(lib::Tx60ADODataSet&) override { Refresh(); }
  void DataSetScrolled(lib::Tx60ADODataSet&) override { Refresh(); }
  void RecordChanged(lib::Tx60ADODataSet&, lib::TField* field) override;
  void DataSetDestroyed(lib::Tx60ADODataSet&) override { dataset_ = nullptr; }
  // A post while a control shows a value its field refused is refused with that field's message.
  void PostAsked(lib::Tx60ADODataSet&) override;

  lib::Tx60ADODataSet* dataset_;
  std::vector<std::shared_ptr<Binding>> bindings_;
  Binding* writing_ = nullptr;  // the control whose value is being written keeps what the user gave
};

// The dataset has a current record to show: one being edited or inserted, or a row it is browsing.
bool HasCurrentRecord(const lib::Tx60ADODataSet& dataset);
// Puts a browsing dataset with a current record into Edit (its rights check and BeforeEdit run and may
// refuse by throwing). False, and nothing done, when there is no record to edit.
bool StartEditing(lib::Tx60ADODataSet& dataset);

}  // namespace core
