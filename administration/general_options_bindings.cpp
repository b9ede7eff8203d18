/*
 * Moves values between the option boxes and the settings record by walking the binding tables;
 * each binding's field function returns a reference, so the same entry serves reading and writing.
 * A save runs Check and then Store, and both read numbers through WholeNumber.
 */
#include "administration/general_options_bindings.h"

#include <charconv>

#include "platform/db/ascii_text.h"
#include "platform/web/check_box.h"
#include "platform/web/edit.h"

namespace admin {

std::optional<int64_t> WholeNumber(const std::string& text) {
  std::string_view t = db::detail::Trim(text);
  // from_chars accepts a minus sign but no plus, so "+12" needs its sign removed to give 12.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  int64_t value = 0;
  auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  // Parsing must reach the end of the text: "12a" stops after 12 and is refused, as is a number
  // too large for 64 bits.
  if (error != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return value;
}

void OptionBindings::Show(core::TAppSetupDataRec& data) const {
  for (const auto& b : texts) b.edit->setText(b.field(data));
  for (const auto& b : flags) b.box->setChecked(b.field(data));
  for (const auto& b : numbers) b.edit->setText(std::to_string(b.field(data)));
  for (const auto& b : secrets) {
    b.edit->setText("");
    // Whether a value is stored is all the browser learns of it.
    const bool stored = !b.field(data).empty();
    b.edit->setPlaceholder(stored ? web::Text{.en = "(saved; leave empty to keep it)",
                                              .ar = "(محفوظة؛ اتركها فارغة للإبقاء عليها)"}
                                  : web::Text{.en = "(not set)", .ar = "(غير محددة)"});
    if (b.clear) {
      b.clear->setChecked(false);
      b.clear->setEnabled(stored);
    }
  }
}

std::optional<web::Text> OptionBindings::Check() const {
  for (const auto& b : numbers) {
    auto value = WholeNumber(b.edit->Text());
    if (!value)
      return web::Text{.en = "Please enter a whole number in \"" + b.caption.en + "\".",
                       .ar = "من فضلك أدخل رقماً صحيحاً في \"" + b.caption.ar + "\"."};
    // With min 5, a typed 3 is replaced by 5 in the box itself, which is where Store later reads
    // it.
    if (*value < b.min && b.raiseToMin) {
      b.edit->setText(std::to_string(b.min));
      continue;
    }
    if (*value < b.min || *value > b.max) {
      std::string range = std::to_string(b.min) + " - " + std::to_string(b.max);
      return web::Text{.en = "\"" + b.caption.en + "\" must be between " + range + ".",
                       .ar = "يجب أن تكون قيمة \"" + b.caption.ar + "\" بين " + range + "."};
    }
  }
  return std::nullopt;
}

void OptionBindings::Store(core::TAppSetupDataRec& data) const {
  for (const auto& b : texts) b.field(data) = b.edit->Text();
  for (const auto& b : flags) b.field(data) = b.box->Checked();
  // Relies on Check: a box that holds no number would be stored as 0 here, and the cast to 32 bits
  // needs a value already held to the binding's range.
  for (const auto& b : numbers) b.field(data) = static_cast<int32_t>(WholeNumber(b.edit->Text()).value_or(0));
  for (const auto& b : secrets) {
    // The tick is tested first, so it wins over a newly typed value. With no tick and an empty box
    // neither branch runs, and the stored value stays.
    if (b.clear && b.clear->Checked()) {
      b.field(data).clear();
    } else if (!b.edit->Text().empty()) {
      b.field(data) = b.edit->Text();
    }
  }
}

void OptionBindings::ClearSecrets() const {
  for (const auto& b : secrets) {
    b.edit->setText("");
    if (b.clear) b.clear->setChecked(false);
  }
}

}  // namespace admin
