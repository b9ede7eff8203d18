/*
 * Holds one edit box's text and decides which values may enter it; numbers, dates and times are
 * parsed from that text at each read. A value from the browser goes through acceptValue, which
 * stores it when checkText finds nothing against it; a non-empty return string is the reason for
 * refusal. The setters used by the program skip that check and mark the control changed, so that
 * writeProps can describe it anew. Reading, writing and prompting for a date all take their format
 * from the session, so the three agree.
 */
#include "platform/web/edit.h"

#include <charconv>
#include <cstdlib>

#include "platform/web/button.h"
#include "platform/web/date_text.h"
#include "platform/web/session.h"
#include "platform/web/typed_text.h"

namespace web {

namespace {

// Counts UTF-8 code points by skipping continuation bytes (binary 10xxxxxx): an Arabic letter
// stored in two bytes counts once towards maxLength_.
std::size_t codePoints(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

bool parseInt(const std::string& s, std::int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // Overflow shows in ec and trailing characters in p: "12a" parses 12 but stops before the end,
  // so it is refused, with out already overwritten.
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// An amount: optional minus, digits, and at most four decimals after one point.
bool isAmount(const std::string& s) {
  std::size_t i = s.size() && s[0] == '-' ? 1 : 0;
  std::size_t digits = 0, decimals = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      (point ? decimals : digits)++;
    } else {
      return false;
    }
  }
  // "-12.50" counts two digits and two decimals and passes; ".5" has no digit before the point and
  // "5." none after it, so both fail.
  return digits > 0 && digits <= 15 && decimals <= 4 && !(point && decimals == 0);
}

// The date pattern in Arabic words. The box reads left to right (digits) while the words form one
// right-to-left run, so they are written in reverse: what is seen matches where each part is typed.
std::string arabicDatePattern(bool yearFirst, char separator) {
  const std::string sep(1, separator);
  return yearFirst ? "يوم" + sep + "شهر" + sep + "سنة" : "سنة" + sep + "شهر" + sep + "يوم";
}

DateFormat formatOf(const Control& c) {
  // A control without a session falls back on the default format.
  return c.session() ? c.session()->dateFormat() : DateFormat{};
}

}  // namespace

const char* editKindName(EditKind k) {
  switch (k) {
    case EditKind::Integer:
      return "integer";
    case EditKind::Amount:
      return "amount";
    case EditKind::Date:
      return "date";
    case EditKind::Time:
      return "time";
    case EditKind::Password:
      return "password";
    case EditKind::Text:
      break;
  }
  return "text";
}

Edit::Edit(std::string name, EditKind kind) : ValueControl(std::move(name)), kind_(kind) {}

void Edit::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  changed();
}

bool Edit::IsEmpty() const {
  return text_.find_first_not_of(" \t") == std::string::npos;
}

std::int64_t Edit::AsInteger() const {
  std::int64_t v = 0;
  // A refused text such as "12a" can leave 12 in v, so the result of parseInt decides, not v.
  return parseInt(text_, v) ? v : 0;
}

double Edit::AsFloat() const {
  // strtod alone would also take "1e5", "inf" or the start of "12abc".
  if (!isAmount(text_)) return 0;
  return std::strtod(text_.c_str(), nullptr);
}

int Edit::dateValue() const {
  return parseDateText(text_, formatOf(*this));
}

void Edit::setDateValue(int yyyymmdd) {
  setText(formatDate(yyyymmdd, formatOf(*this)));
}

int Edit::timeValue() const {
  return parseTimeText(text_);
}

void Edit::setTimeValue(int hhmm) {
  setText(formatTime(hhmm));
}

void Edit::setReadOnly(bool v) {
  readOnly_ = v;
  changed();
}

void Edit::setMaxLength(int chars) {
  // Zero means no limit, as checkText and writeProps test it; negative lengths are folded into
  // that.
  maxLength_ = chars < 0 ? 0 : chars;
  changed();
}

void Edit::setKeyFilter(KeyFilter f) {
  filter_ = f;
  changed();
}

void Edit::setPlaceholder(web::Text placeholder) {
  placeholder_ = std::move(placeholder);
  changed();
}

void Edit::setRightToLeft(bool v) {
  rtl_ = v;
  changed();
}

void Edit::setLiveChange(bool v) {
  live_ = v;
  changed();
}

void Edit::setEnterPresses(const Button& button) {
  // The name is kept rather than a pointer, so nothing dangles if the button goes first.
  enterPresses_ = button.name();
  changed();
}

std::string Edit::checkText(const std::string& t) const {
  if (auto why = TypedTextProblem(t, multiLine()); !why.empty()) return why;
  if (maxLength_ && codePoints(t) > static_cast<std::size_t>(maxLength_)) return "the text is too long";
  // An empty text passes for every kind, so a required field needs its own test with IsEmpty.
  if (t.empty()) return {};
  switch (kind_) {
    case EditKind::Integer: {
      std::int64_t v;
      if (!parseInt(t, v)) return "not a whole number";
      break;
    }
    case EditKind::Amount:
      if (!isAmount(t)) return "not an amount";
      break;
    case EditKind::Date:
      if (!parseDateText(t, formatOf(*this))) return "not a date";
      break;
    case EditKind::Time:
      // Failure is a negative number here but 0 for dates: 0 is a real time, midnight, and no real
      // date.
      if (parseTimeText(t) < 0) return "not a time";
      break;
    default:
      break;
  }
  // The filter works on top of the kind: with Digits set, "-5" passes as an Integer and is refused
  // here.
  if (filter_ == KeyFilter::Digits && t.find_first_not_of("0123456789") != std::string::npos)
    return "digits only";
  return {};
}

std::string Edit::handleEvent(const std::string& event, const Json& args) {
  if (event != "typing") return ValueControl::handleEvent(event, args);
  OnTyping.emit(this);
  return {};
}

void Edit::listEvents(std::vector<std::string>& events) const {
  ValueControl::listEvents(events);
  if (OnTyping.connected()) events.push_back("typing");
}

std::string Edit::acceptValue(const Json& value) {
  if (!value.isString()) return "a text was expected";
  const std::string& t = value.asString();
  // Tested before read-only, so a browser sending back an unchanged read-only value gets no error.
  if (t == text_) return {};
  if (readOnly_) return "the field is read-only";
  if (auto why = checkText(t); !why.empty()) return why;
  text_ = t;  // the browser shows it already
  return {};
}

void Edit::writeProps(Json& props, bool arabic) const {
  Control::writeProps(props, arabic);
  // A password never travels back to the browser; only its clearing does.
  if (kind_ != EditKind::Password || text_.empty()) props["text"] = text_;
  if (kind_ != EditKind::Text) props["type"] = editKindName(kind_);
  if (readOnly_) props["readOnly"] = true;
  if (maxLength_) props["maxLength"] = maxLength_;
  if (filter_ == KeyFilter::Digits) props["filter"] = "digits";
  if (!placeholder_.empty()) props["placeholder"] = placeholder_.pick(arabic);
  if (rtl_) props["rtl"] = true;
  if (live_) props["live"] = true;
  if (!enterPresses_.empty()) props["enterPresses"] = enterPresses_;
  if (kind_ == EditKind::Date) {
    auto f = formatOf(*this);
    std::string pattern = f.yearFirst ? "yyyy/mm/dd" : "dd/mm/yyyy";
    // With '-' as the separator, "dd/mm/yyyy" becomes "dd-mm-yyyy".
    for (auto& ch : pattern)
      if (ch == '/') ch = f.separator;
    props["pattern"] = pattern;
    if (placeholder_.empty())
      props["placeholder"] = arabic ? arabicDatePattern(f.yearFirst, f.separator) : pattern;
  }
}

}  // namespace web
