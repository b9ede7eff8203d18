#include "core/field_controls.h"

#include <exception>
#include <utility>

#include "core/date_texts.h"
#include "core/field_values.h"
#include "library/bidi_mode.h"
#include "library/field.h"
#include "library/tx11_date_field.h"
#include "platform/calendar/hijri_year.h"
#include "platform/failure/failure.h"
#include "platform/web/check_box.h"
#include "platform/web/edit.h"
#include "platform/web/failure_text.h"
#include "platform/web/lookup_combo.h"
#include "platform/web/text.h"

namespace core {

namespace {

bool IsIntegerColumn(db::ColumnType type) {
  return type == db::ColumnType::SmallInt || type == db::ColumnType::Integer ||
         type == db::ColumnType::BigInt || type == db::ColumnType::AutoIncrement;
}

bool IsHijriDate(int date) {
  return calendar::IsHijriIntDate(date);
}

// What a date edit shows for a stored date: the session's calendar, empty for no date.
void ShowDate(web::Edit& edit, int stored) {
  const int shown = stored > 0 ? ToSessionCalendar(stored) : 0;
  if (edit.editKind() == web::EditKind::Date) {
    if (edit.dateValue() != shown || (shown == 0 && !edit.Text().empty())) edit.setDateValue(shown);
  } else {
    const std::string text = shown > 0 ? IntDateToStr(shown) : std::string();
    if (edit.Text() != text) edit.setText(text);
  }
}

// The stored form of a date typed in the session's calendar; raises the date field's own error for a text
// that is no date.
int TypedDate(const web::Edit& edit) {
  int typed = 0;
  if (edit.editKind() == web::EditKind::Date) {
    typed = edit.dateValue();  // the edit has checked the text against its format already
    if (typed <= 0) typed = lib::Tx11DateField::ParseDate(edit.Text());
  } else {
    typed = lib::Tx11DateField::ParseDate(edit.Text());  // day-month-year, any of the usual separators
  }
  // The session shows Hijri dates converted from the stored Gregorian ones: convert back.
  if (IsHijriDate(typed) && ToSessionCalendar(typed) != typed) return ToSessionCalendar(typed);
  return typed;
}

}  // namespace

struct FieldControls::Binding {
  Binding(Kind Kind_, web::Control* Control, std::string Field, UnsetShown Unset = UnsetShown::AsStored)
      : kind(Kind_), control(Control), field(std::move(Field)), unset(Unset) {}

  Kind kind;
  web::Control* control;
  std::string field;
  UnsetShown unset = UnsetShown::AsStored;
  // A refused value is marked by the field's message as the control's hint; the screen's own hint returns.
  bool marked = false;
  web::Text ownHint;
  // Read-only forced by a locked dataset or field, and how the screen had the control before.
  bool locked = false;
  bool wasReadOnly = false;
};

// --- the record's dataset ---

bool HasCurrentRecord(const lib::Tx60ADODataSet& dataset) {
  switch (dataset.State()) {
    case lib::DataSetState::Inactive:
      return false;
    case lib::DataSetState::Browse:
      return dataset.RecNo() > 0;
    case lib::DataSetState::Edit:
    case lib::DataSetState::Insert:
      return true;
  }
  return false;
}

bool StartEditing(lib::Tx60ADODataSet& dataset) {
  if (!HasCurrentRecord(dataset)) return false;
  if (dataset.State() == lib::DataSetState::Browse) dataset.Edit();
  return true;
}

// --- binding ---

FieldControls::FieldControls(lib::Tx60ADODataSet& dataset) : dataset_(&dataset) {
  dataset_->AddObserver(this);
}

FieldControls::~FieldControls() {
  if (dataset_) dataset_->RemoveObserver(this);
}

void FieldControls::Add(std::shared_ptr<Binding> binding) {
  // The control's handler holds the binding weakly: once this object is gone the handler does nothing.
  std::weak_ptr<Binding> weak = binding;
  auto put = [this, weak] {
    if (auto b = weak.lock()) Put(*b);
  };
  switch (binding->kind) {
    case Kind::Text:
    case Kind::Date:
      static_cast<web::Edit*>(binding->control)->OnChange.connect(put);
      static_cast<web::Edit*>(binding->control)->OnTyping.connect([this, weak] {
        if (auto b = weak.lock()) StartTyping(*b);
      });
      break;
    case Kind::Check:
      static_cast<web::CheckBox*>(binding->control)->OnChange.connect(put);
      break;
    case Kind::Lookup:
      static_cast<web::LookupCombo*>(binding->control)->OnChange.connect(put);
      break;
  }
  bindings_.push_back(binding);
  Show(*binding);
}

void FieldControls::Bind(web::Edit& edit, std::string fieldName, UnsetShown unset) {
  Add(std::make_shared<Binding>(Binding{Kind::Text, &edit, std::move(fieldName), unset}));
}

void FieldControls::Bind(web::CheckBox& box, std::string fieldName) {
  Add(std::make_shared<Binding>(Binding{Kind::Check, &box, std::move(fieldName)}));
}

void FieldControls::Bind(web::LookupCombo& combo, std::string fieldName) {
  Add(std::make_shared<Binding>(Binding{Kind::Lookup, &combo, std::move(fieldName)}));
}

void FieldControls::BindDate(web::Edit& edit, std::string fieldName) {
  Add(std::make_shared<Binding>(Binding{Kind::Date, &edit, std::move(fieldName)}));
}

bool FieldControls::Refused(const web::Control& control) const {
  for (const auto& b : bindings_)
    if (b->control == &control && b->marked) return true;
  return false;
}

void FieldControls::PostAsked(lib::Tx60ADODataSet&) {
  for (const auto& b : bindings_) {
    if (!b->marked) continue;
    b->control->SetFocus();
    throw db::Error(failure::Kind::Refusal, b->control->Hint().pick(lib::IsProgramRightToLeft()));
  }
}

// --- showing ---

lib::TField* FieldControls::CurrentField(const Binding& b) const {
  return dataset_ && HasCurrentRecord(*dataset_) ? dataset_->FindField(b.field) : nullptr;
}

void FieldControls::Refresh() {
  for (const auto& b : bindings_)
    if (b.get() != writing_) Show(*b);
}

void FieldControls::RecordChanged(lib::Tx60ADODataSet&, lib::TField* field) {
  for (const auto& b : bindings_)
    if (b.get() != writing_ && (!field || field == (dataset_ ? dataset_->FindField(b->field) : nullptr)))
      Show(*b);
}

void FieldControls::Show(Binding& b) {
  lib::TField* field = CurrentField(b);
  Unmark(b);
  switch (b.kind) {
    case Kind::Text: {
      auto& edit = *static_cast<web::Edit*>(b.control);
      std::string text;
      if (field && !field->IsNull() &&
          !(b.unset == UnsetShown::EmptyAtZeroOrBelow && FieldAsCurr(field) <= db::Currency()))
        text = field->GetText(true);
      if (edit.Text() != text) edit.setText(text);
      break;
    }
    case Kind::Date:
      ShowDate(*static_cast<web::Edit*>(b.control), field ? static_cast<int>(FieldAsInt(field)) : 0);
      break;
    case Kind::Check:
      static_cast<web::CheckBox*>(b.control)->setChecked(field && FieldAsBool(field));
      break;
    case Kind::Lookup: {
      std::string key;
      if (field && !field->IsNull())
        key = IsIntegerColumn(field->DataType()) || IsNumericType(field->DataType())
                  ? VarAsIntText(field->Value())
                  : field->AsString();
      auto& combo = *static_cast<web::LookupCombo*>(b.control);
      if (combo.KeyValue() != key) combo.setKeyValue(key);
      break;
    }
  }
  LockIfReadOnly(b, field ? field : (dataset_ ? dataset_->FindField(b.field) : nullptr));
}

void FieldControls::LockIfReadOnly(Binding& b, lib::TField* field) {
  const bool lock = dataset_ && (dataset_->ReadOnly || (field && field->ReadOnly));
  if (lock == b.locked) return;
  b.locked = lock;
  switch (b.kind) {
    case Kind::Text:
    case Kind::Date: {
      auto& edit = *static_cast<web::Edit*>(b.control);
      if (lock) b.wasReadOnly = edit.ReadOnly();
      edit.setReadOnly(lock || b.wasReadOnly);
      break;
    }
    case Kind::Check:
      // A check box does not tell whether the screen made it read-only; screens lock boxes by disabling them.
      static_cast<web::CheckBox*>(b.control)->setReadOnly(lock);
      break;
    case Kind::Lookup:
      if (lock) b.wasReadOnly = !b.control->Enabled();
      b.control->setEnabled(!(lock || b.wasReadOnly));
      break;
  }
}

void FieldControls::Mark(Binding& b, const web::Text& message) {
  if (!b.marked) b.ownHint = b.control->Hint();
  b.marked = true;
  b.control->setHint(message);
}

void FieldControls::Unmark(Binding& b) {
  if (!b.marked) return;
  b.marked = false;
  b.control->setHint(b.ownHint);
}

// --- writing ---

void FieldControls::Put(Binding& b) {
  if (writing_) return;  // a change made while writing (a handler setting the control) is not the user's
  if (!dataset_ || !dataset_->Active()) {
    Show(b);
    return;
  }
  lib::TField* field = dataset_->FindField(b.field);
  if (!field || dataset_->ReadOnly || field->ReadOnly) {
    Show(b);  // nothing to write to: the browser sent a value for a locked control
    return;
  }
  writing_ = &b;
  try {
    // Edit right check and BeforeEdit (an empty dataset inserts, with its Add check); a refusal puts the
    // record back into the control.
    if (dataset_->State() == lib::DataSetState::Browse) dataset_->Edit();
  } catch (...) {
    writing_ = nullptr;
    Show(b);
    throw;
  }
  try {
    Write(b, dataset_->FieldByName(b.field));
  } catch (const std::exception& e) {
    // The value stays as the user gave it, marked, and the failure goes on to be told to the user. The
    // mark says what the box shows: a field's refusal in its own words, anything else by its kind.
    writing_ = nullptr;
    const failure::Kind kind = failure::KindOf(e);
    Mark(b, kind == failure::Kind::Refusal ? web::Text::Same(e.what()) : web::FailureSentence(kind));
    throw;
  } catch (...) {
    writing_ = nullptr;
    Show(b);
    throw;
  }
  writing_ = nullptr;
  Show(b);  // what the record now holds, in the field's own form
}

void FieldControls::StartTyping(Binding& b) {
  // As a data-aware box does at its first keystroke: the record goes into Edit (its right checked, an
  // empty dataset inserting), so the screen's Save is there while the user is still in the box. The box
  // keeps what is being typed; its text is written when the box is left.
  if (writing_ || !dataset_ || !dataset_->Active() || dataset_->State() != lib::DataSetState::Browse) return;
  lib::TField* field = dataset_->FindField(b.field);
  if (!field || dataset_->ReadOnly || field->ReadOnly) return;
  writing_ = &b;
  try {
    dataset_->Edit();
  } catch (...) {
    writing_ = nullptr;
    Show(b);
    throw;
  }
  writing_ = nullptr;
}

void FieldControls::Write(Binding& b, lib::TField& field) {
  switch (b.kind) {
    case Kind::Text: {
      const std::string text = static_cast<web::Edit*>(b.control)->Text();
      if (text.empty()) {
        field.Clear();
      } else {
        field.SetText(text);
      }
      break;
    }
    case Kind::Date: {
      auto& edit = *static_cast<web::Edit*>(b.control);
      if (edit.Text().empty()) {
        field.Clear();
      } else {
        field.SetAsInteger(TypedDate(edit));
      }
      break;
    }
    case Kind::Check: {
      const bool checked = static_cast<web::CheckBox*>(b.control)->Checked();
      if (IsIntegerColumn(field.DataType())) {
        field.SetAsInteger(checked ? 1 : 0);
      } else {
        field.SetAsBoolean(checked);
      }
      break;
    }
    case Kind::Lookup: {
      const std::string key = static_cast<web::LookupCombo*>(b.control)->KeyValue();
      if (key.empty()) {
        field.Clear();
      } else {
        field.SetText(key);
      }
      break;
    }
  }
}

}  // namespace core
