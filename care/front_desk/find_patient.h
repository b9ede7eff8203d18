// Find on the day lists (front desk, waiting lists, analysis front desk): the patient asked for by the start
// of the name in the session's language ("*" matching any run of characters, the text always bound) or by
// file number (a whole number only), then the list moves to the patient's first row. Nobody found says
// "No matched records found."; a patient without a row in the list leaves the selection where it was.
//
//   AskPatientByName(*this, FindTexts(Fx), db, "Cust_id");
#pragma once

#include <string>
#include <string_view>

namespace lib {
class Tx60ADODataSet;
class Tx60MsgHolder;
}  // namespace lib
namespace web {
class Form;
}

namespace care {

struct TFindTexts {
  std::string NameCaption, NameLabel, FileCaption, FileLabel, NotFound;
};
// The day lists' holder items 5, 6, 7, 9 and 10 with their Arabic twins, and the texts read from them.
void AddFindItems(lib::Tx60MsgHolder& Fx);
TFindTexts FindTexts(const lib::Tx60MsgHolder& Fx);

void AskPatientByName(web::Form& Form, const TFindTexts& Texts, lib::Tx60ADODataSet& List,
                      std::string_view CustField);
void AskPatientByFile(web::Form& Form, const TFindTexts& Texts, lib::Tx60ADODataSet& List,
                      std::string_view CustField);

}  // namespace care
