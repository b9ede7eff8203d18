/*
 * Asks for one value in a modal form and checks it before the form closes with OK. The three
 * public functions turn their default into text and their bounds into doubles, then go through
 * Ask, which takes the form from the session, prepares it and shows it. OkClick checks the text by
 * the mode set in Prepare; a refusal leaves the function before Close. The checked number is not
 * kept, so the callback reads the text of F1 itself.
 */
#include "core/ask_for_form.h"

#include <string>

#include "core/dialog_buttons.h"
#include "core/form_setup.h"
#include "core/messages.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "library/tx60_msg_holder.h"
#include "platform/db/currency.h"
#include "platform/web/button.h"
#include "platform/web/edit.h"
#include "platform/web/label.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace core {

namespace {
// The items of the screen's message holder, by what they say.
enum AskForItem { kAskForRequired = 1, kAskForBadNumber = 2 };
}  // namespace
namespace {

// Two fixed decimals, for the starting amount (12.5 shows as "12.50") and for the bounds in the
// integer refusal.
std::string AmountText(double value) {
  return db::Currency::FromDouble(value).ToFixed(2);
}
// A bound of the allowed range as the refusal shows it.
std::string BoundText(double value) {
  return db::Currency::FromDouble(value).ToString();
}

// Item 2 with its "@1" and "@2" (first occurrence each) replaced.
std::string BoundsMessage(const lib::Tx60MsgHolder& fx, const std::string& low, const std::string& high) {
  // Works on a copy of the item, so the holder keeps its placeholders for the next refusal.
  std::string text = fx.GetItem(kAskForBadNumber);
  text = lib::StrReplace(text, "@1", low, lib::rfNone);
  return lib::StrReplace(text, "@2", high, lib::rfNone);
}

}  // namespace

TUniFormAskFor::TUniFormAskFor(web::Session& session)
    : web::Form(session, "TUniFormAskFor"), Fx(std::make_unique<lib::Tx60MsgHolder>("Fx", "TUniFormAskFor")) {
  // The numbers given to Add must match AskForItem, because OkClick fetches the texts by them.
  Fx->Add(kAskForRequired, "من فضلك أدخل البيان المطلوب أو اضغط زر [إلغاء].",
          "Please enter specified data or press [Cancel] button.");
  // Both languages need "@1" for the lower and "@2" for the upper bound, or the refusal shows no
  // range.
  Fx->Add(kAskForBadNumber, "الرقم غير صحيح. من فضلك أدخل رقماً بين @1 و @2.",
          "Incorrect number. Please enter number between @1 and @2.");

  auto* body = add<web::Panel>("pnlBody", web::Align::Client);
  body->setVertical(true);
  Prompt_1 = body->add<web::Label>("Prompt_1");
  Prompt_1->setWordWrap(true);
  F1 = body->add<web::Edit>("F1");

  auto buttons = AddDialogButtons(*this, web::Text{.en = "Ok", .ar = "موافق"}, [this] { OkClick(); });
  btnOk = buttons.btnOk;
  btnCancel = buttons.btnCancel;

  SetupForm(*this);
  Fx->ISintraweb = true;
  Fx->IsArabic = owner().isArabic();
}

// Defined here because the header only forward-declares Tx60MsgHolder, and the unique_ptr needs
// the complete type to delete it.
TUniFormAskFor::~TUniFormAskFor() = default;

// Overwrites everything that belongs to one question, so nothing of an earlier question on the
// same form remains. The bounds are stored in text mode too but not looked at.
void TUniFormAskFor::Prepare(std::string_view caption, std::string_view prompt, Mode m, std::string value,
                             double minValue, double maxValue) {
  setCaption(web::Text::Same(std::string(caption)));
  Prompt_1->setCaption(web::Text::Same(std::string(prompt)));
  mode = m;
  MinValue = minValue;
  MaxValue = maxValue;
  // Numbers are typed left to right whatever the session's direction.
  F1->setRightToLeft(m == Mode::Text && owner().isArabic());
  F1->setText(std::move(value));
  F1->SetFocus();
}

void TUniFormAskFor::OkClick() {
  // Focus moves first because each refusal below leaves the function; the user then returns to the
  // edit.
  F1->SetFocus();
  // Applies to the number modes as well: zero has to be typed, not left blank.
  if (lib::IsBlank(F1->Text())) ShowMsgAndAbort(Fx->GetItem(kAskForRequired), this);
  if (mode == Mode::Integer) {
    double n = static_cast<double>(lib::TextToInt(F1->Text()));
    // Both bounds are allowed values: with 1 and 12, both 1 and 12 pass and 13 is refused.
    if (n < MinValue || n > MaxValue) {
      TranslateAndAbort(BoundsMessage(*Fx, AmountText(MinValue), AmountText(MaxValue)), this);
    }
  } else if (mode == Mode::Amount) {
    double x = db::Currency::Parse(F1->Text()).value_or(db::Currency()).ToDouble();
    if (x < MinValue || x > MaxValue) {
      TranslateAndAbort(BoundsMessage(*Fx, BoundText(MinValue), BoundText(MaxValue)), this);
    }
  }
  // Reached only when no check has aborted, so the callback sees OK only for an accepted value.
  Close(web::mrOk);
}

bool PromptSessionLoggedIn() {
  TUniMainModule* module = UniMainModule();
  // A session without a main module counts as not logged in, the same as user id 0.
  return module && module->UserInfo.User_id != 0;
}

namespace {

void Ask(AskForCallback callback, std::string_view caption, std::string_view prompt,
         TUniFormAskFor::Mode mode, std::string value, double minValue, double maxValue) {
  auto& form = web::CurrentSession().get<TUniFormAskFor>();
  form.Prepare(caption, prompt, mode, std::move(value), minValue, maxValue);
  // Must come last: without a login this calls the callback with Cancel at once and releases the
  // form, so the form may not be touched afterwards.
  ShowPromptModal(form, std::move(callback));
}

}  // namespace

void AskForText(AskForCallback Callback, std::string_view Caption, std::string_view Prompt,
                std::string_view Value) {
  // The zero bounds are fillers, as OkClick compares no numbers in text mode.
  Ask(std::move(Callback), Caption, Prompt, TUniFormAskFor::Mode::Text, std::string(Value), 0, 0);
}

void AskForInteger(AskForCallback Callback, std::string_view Caption, std::string_view Prompt, int64_t Value,
                   int64_t MinValue, int64_t MaxValue) {
  // The bounds become doubles because the form keeps one pair for both number modes; whole numbers
  // stay exact up to 2^53.
  Ask(std::move(Callback), Caption, Prompt, TUniFormAskFor::Mode::Integer, std::to_string(Value),
      static_cast<double>(MinValue), static_cast<double>(MaxValue));
}

void AskForCurrency(AskForCallback Callback, std::string_view Caption, std::string_view Prompt, double Value,
                    double MinValue, double MaxValue) {
  Ask(std::move(Callback), Caption, Prompt, TUniFormAskFor::Mode::Amount, AmountText(Value), MinValue,
      MaxValue);
}

}  // namespace core
