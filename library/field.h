// TField: one column of a dataset's current record, read and written in the types screens ask for.
//
// A field bound to a dataset reads and writes the dataset's current record buffer; writing is allowed only
// while the dataset is in Edit or Insert state. A field that belongs to no dataset keeps its own value, which
// is how a screen (or a test) can use a field class on its own.
//
// Subclasses change how the value looks as text and how text becomes a value (Tx11DateField keeps YYYYMMDD
// integers and shows "d-m-yyyy"): override the virtual getters and setters below. Declared before the
// dataset opens (Tx60ADODataSet::AddField), a subclass instance takes over the column of its name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/connection.h"
#include "platform/db/variant.h"

namespace lib {

class Tx60ADODataSet;

class TField {
 public:
  explicit TField(std::string fieldName, db::ColumnType dataType = db::ColumnType::Unknown);
  virtual ~TField();
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  const std::string& FieldName() const { return field_name_; }
  db::ColumnType DataType() const { return data_type_; }
  // The dataset this field belongs to, or null; its position among the dataset's fields (-1 when unbound).
  Tx60ADODataSet* DataSet() const { return dataset_; }
  int Index() const { return index_; }

  std::string DisplayLabel;  // the column caption; empty means the field name
  bool ReadOnly = false;
  bool Visible = true;
  bool Required = false;
  int Size = 0;  // text columns: the declared length when known
  const std::string& Caption() const { return DisplayLabel.empty() ? field_name_ : DisplayLabel; }

  // The raw value of the current record (null when the column is null), and its value when the record was
  // read (in Edit state: before the edit; in Insert state: null).
  const db::Variant& Value() const;
  db::Variant OldValue() const;
  bool IsNull() const { return Value().IsEmptyOrNull(); }
  void Clear() { SetAsVariant(db::Variant::Null()); }

  // Typed access. Getters never fail (a null reads as 0, False or ""); setters convert to the field's type
  // and raise db::Error for a value that does not convert ("abc" into an integer field).
  virtual std::string AsString() const;
  virtual int64_t AsInteger() const;
  virtual double AsFloat() const;
  virtual db::Currency AsCurrency() const;
  virtual bool AsBoolean() const;
  virtual db::DateTime AsDateTime() const;
  virtual db::Variant AsVariant() const;

  virtual void SetAsString(std::string_view text);
  virtual void SetAsInteger(int64_t value);
  virtual void SetAsFloat(double value);
  virtual void SetAsCurrency(db::Currency value);
  virtual void SetAsBoolean(bool value);
  virtual void SetAsDateTime(db::DateTime value);
  virtual void SetAsVariant(const db::Variant& value);

  // Text for grids and edits (displayText: for showing rather than editing) and text typed by the user.
  virtual std::string GetText(bool displayText = true) const;
  virtual void SetText(std::string_view text);

  // The key filter of data-aware edits: with no ValidChars every character is accepted.
  std::u32string ValidChars;
  virtual bool IsValidChar(char32_t c) const;

 protected:
  // Stores a value already in the field's own form (no conversion), through the dataset when bound.
  void StoreValue(db::Variant value);

 private:
  friend class Tx60ADODataSet;
  void Bind(Tx60ADODataSet* dataset, int index) {
    dataset_ = dataset;
    index_ = index;
  }
  void SetDataType(db::ColumnType t) { data_type_ = t; }

  std::string field_name_;
  db::ColumnType data_type_;
  Tx60ADODataSet* dataset_ = nullptr;
  int index_ = -1;
  db::Variant own_value_ = db::Variant::Null();
};

// A value converted to the form a column of the given type keeps (text to number, double to Currency, ...);
// empty becomes null. A value that does not convert, or a whole number outside what an Integer or Smallint
// column keeps, raises db::Error of kind Refusal in words the user reads (the program's reading direction
// chooses Arabic or English): it is the user's typing to put right, and the value is never stored as
// another one.
db::Variant ConvertForColumn(const db::Variant& value, db::ColumnType type);

// For field classes that read typed text. A whole number (surrounding blanks allowed), or db::Error
// "'x' is not a valid integer value.".
int64_t ParseWholeNumber(std::string_view text);
// What typing an unreadable value shows: "Incorrect number." or its Arabic twin in a right-to-left program.
void ShowIncorrectNumber();

}  // namespace lib
