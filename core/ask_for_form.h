// The value prompt: one text, integer or amount with bounds. Modal and non-blocking: the callback receives
// the form and the modal result (1 OK, 2 Cancel) and reads F1's text on OK. An empty value is refused in
// every mode, a number outside the bounds in the number modes; the prompt then stays open.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/kit/dialog_launcher.h"
#include "platform/web/form.h"
#include "platform/web/modal_result.h"

namespace lib {
class Tx60MsgHolder;
}
namespace web {
class Button;
class Edit;
class Label;
}  // namespace web

namespace core {

class TUniFormAskFor : public web::Form {
 public:
  enum class Mode { Text, Integer, Amount };

  explicit TUniFormAskFor(web::Session& session);
  ~TUniFormAskFor() override;

  // Sets the caption, prompt, mode, bounds and the edit for one question.
  void Prepare(std::string_view caption, std::string_view prompt, Mode mode, std::string value,
               double minValue, double maxValue);

  web::Edit* F1 = nullptr;
  web::Label* Prompt_1 = nullptr;
  web::Button *btnOk = nullptr, *btnCancel = nullptr;
  std::unique_ptr<lib::Tx60MsgHolder> Fx;
  Mode mode = Mode::Text;
  double MinValue = 0, MaxValue = 0;

 private:
  void OkClick();
};

using AskForCallback = std::function<void(TUniFormAskFor& form, int modalResult)>;
void AskForText(AskForCallback Callback, std::string_view Caption, std::string_view Prompt,
                std::string_view Value);
void AskForInteger(AskForCallback Callback, std::string_view Caption, std::string_view Prompt, int64_t Value,
                   int64_t MinValue, int64_t MaxValue);
void AskForCurrency(AskForCallback Callback, std::string_view Caption, std::string_view Prompt, double Value,
                    double MinValue, double MaxValue);

// Whether someone has logged in to the current session.
bool PromptSessionLoggedIn();

// The shared dialogs close at once in a session where nobody has logged in: false then, and the callback
// has been told Cancel. Shows the form modally (ShowDialog) otherwise.
template <class D>
bool ShowPromptModal(D& Form, DialogCallback<D> Callback) {
  if (!PromptSessionLoggedIn()) {
    if (Callback) Callback(Form, web::mrCancel);
    Form.owner().release(&Form);
    return false;
  }
  ShowDialog(Form, std::move(Callback));
  return true;
}

}  // namespace core
