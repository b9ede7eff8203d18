#include "masterdata/discounts/ask_for_discount_2.h"

#include <optional>
#include <utility>

#include "core/dialog_buttons.h"
#include "core/form_setup.h"
#include "core/kit/dialog_launcher.h"
#include "core/messages.h"
#include "core/shared_routines.h"
#include "masterdata/discounts/discount_class_rules.h"
#include "platform/web/check_box.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace masterdata {

TAskForDiscount2::TAskForDiscount2(web::Session& session) : web::Form(session, "TAskForDiscount2") {
  setCaption({.en = "  Applied discount", .ar = "  الخصم المطبق"});
  auto* body = add<web::Panel>("pnlBody", web::Align::Client);
  auto* g = body->add<web::FieldGrid>("gDiscount", 1);
  xDiscount = g->addField<web::Edit>({.en = "Discount ", .ar = "نسبة الخصم "}, "xDiscount");
  xDiscount->setHint({.en = "Discount ", .ar = "نسبة الخصم "});
  xAllServices = g->addWide<web::CheckBox>(
      {}, "xAllServices", web::Text{.en = "Apply to all services", .ar = "تطبيق الخصم على جميع الخدمات"});
  auto buttons = core::AddDialogButtons(*this, web::Text{.en = "Ok", .ar = "موافق"}, [this] { OkClick(); });
  btnOk = buttons.btnOk;
  btnCancel = buttons.btnCancel;
  core::SetupForm(*this);
  // A percent is typed left to right whatever the session's direction.
  xDiscount->setRightToLeft(false);
  xDiscount->SetFocus();
}

bool TAskForDiscount2::AllServices() const {
  return xAllServices->Checked();
}

void TAskForDiscount2::OkClick() {
  // Applying a percent read from a typing slip would overwrite every discount of the group (or the class)
  // with 0, so only a number is taken; it is kept within the percent range the discount grid keeps.
  std::optional<db::Currency> value = ReadDiscountText(xDiscount->Text());
  if (!value) {
    xDiscount->SetFocus();
    core::ShowMsgAndAbort(core::LangText("من فضلك أدخل نسبة الخصم رقماً من 0 إلى 100.",
                                         "Please enter the discount as a number from 0 to 100."),
                          this);
  }
  Discount = *value;
  xDiscount->setText(Discount.ToString());
  Close(web::mrOk);
}

void ShowAskForDiscount2(AskForDiscountCallback Callback) {
  TAskForDiscount2& dialog = web::CurrentSession().get<TAskForDiscount2>();
  core::ShowDialog(dialog, std::move(Callback));
}

}  // namespace masterdata
