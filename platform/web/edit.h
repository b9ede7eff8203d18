// A one-line edit. Its kind decides what it accepts: the browser filters keys, and the server checks
// every value again, so a value of the wrong type never reaches a handler.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/web/signal.h"
#include "platform/web/value_control.h"

namespace web {

class Button;

enum class EditKind { Text, Integer, Amount, Date, Time, Password };
// Extra key filters for text edits: Digits takes only 0-9 (numbers kept as text, like phone numbers).
enum class KeyFilter { None, Digits };

class Edit : public ValueControl<Edit> {
 public:
  explicit Edit(std::string name, EditKind kind = EditKind::Text);
  const char* kind() const override { return "edit"; }
  EditKind editKind() const { return kind_; }

  const std::string& Text() const { return text_; }
  void setText(std::string text);
  bool IsEmpty() const;
  // Typed readers give 0 for an empty or unreadable text, as the desktop edits did.
  std::int64_t AsInteger() const;
  double AsFloat() const;
  int dateValue() const;  // yyyymmdd
  void setDateValue(int yyyymmdd);
  int timeValue() const;  // hhmm, -1 when empty
  void setTimeValue(int hhmm);

  void setReadOnly(bool v);
  bool ReadOnly() const { return readOnly_; }
  void setMaxLength(int chars);
  void setKeyFilter(KeyFilter f);
  void setPlaceholder(web::Text placeholder);
  // A right-to-left edit takes Arabic text; numbers, dates and times are always entered left to right.
  void setRightToLeft(bool v);
  // Report every keystroke (OnChange on each change) instead of when the user leaves the edit.
  void setLiveChange(bool v);
  // Enter in this edit presses that button of the same form (a search box's Find) instead of moving on to
  // the next field; the press is a click, checked as any click is.
  void setEnterPresses(const Button& button);

  // The user has begun changing the text (the first keystroke since the edit was last shown or left): a
  // record screen puts its record into editing here, so its Save is there before the user leaves the box.
  // The text typed so far does not come with it (it may be half a date); it comes with OnChange.
  Signal<Edit*> OnTyping;
  std::string handleEvent(const std::string& event, const Json& args) override;

  std::string acceptValue(const Json& value) override;
  // The check acceptValue applies, usable by screens for their own texts.
  std::string checkText(const std::string& text) const;

 protected:
  void writeProps(Json& props, bool arabic) const override;
  void listEvents(std::vector<std::string>& events) const override;
  virtual bool multiLine() const { return false; }

 private:
  EditKind kind_;
  std::string text_;
  bool readOnly_ = false;
  int maxLength_ = 0;
  KeyFilter filter_ = KeyFilter::None;
  web::Text placeholder_;
  bool rtl_ = false;
  bool live_ = false;
  std::string enterPresses_;
};

const char* editKindName(EditKind k);

}  // namespace web
