/*
 * Sets up the credit card list: the constructor describes the table to the list rules and builds
 * the screen, and OpenListData later fills it.
 */
#include "masterdata/lists/list_credit_card.h"

#include "core/rights_keys.h"
#include "masterdata/lists/list_opener.h"
#include "masterdata/lists/list_records.h"

namespace masterdata {

TListCreditCard::TListCreditCard(web::Session& session)
    : core::TListForm(session, "ListCreditCard", {.en = "  Credit cards", .ar = "بطاقات الائتمان"}) {
  Fx.Add(4, "من فضلك أدخل الإسم العربي أو الأجنبي.", "Please enter Arabic and English names.");
  // A card type that vouchers refer to through Card_type counts as in use, which the list rules
  // check.
  AddList(db, "db",
          {.ScreenKey = core::rights::List_Credit_Card,
           .Table = "LCreditCard",
           .KeyField = "Item_id",
           .InUse = {{"Vouchers", "Card_type"}}});
  BuildSimpleList(db);
}

void TListCreditCard::OpenListData() {
  OpenListRows(db, kCreditCardsSql);
}

void OpenListCreditCard() {
  OpenListForm<TListCreditCard>(core::rights::List_Credit_Card, core::ListShow::Modal);
}

}  // namespace masterdata
