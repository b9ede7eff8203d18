/*
 * Asks for a name or a file number, resolves it to one Cust_id in Customers, and moves the given
 * list to that patient. Both questions answer through a callback and end in LocatePatient, which
 * either reports that nobody was found or positions the list.
 */
#include "care/front_desk/find_patient.h"

#include <cstdlib>

#include "core/ask_for_form.h"
#include "core/data_access.h"
#include "core/messages.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "library/tx60_msg_holder.h"
#include "platform/web/edit.h"
#include "platform/web/form.h"
#include "platform/web/modal_result.h"

namespace care {

namespace {

void LocatePatient(web::Form& Form, const TFindTexts& Texts, lib::Tx60ADODataSet& List,
                   std::string_view CustField, const db::Variant& Found) {
  // Null is what DMin's callers pass on for no match or an invalid file number; 0 is treated the
  // same way.
  if (Found.IsNull() || Found.AsInt() == 0) {
    core::ShowMsg(&Form, Texts.NotFound);
    return;
  }
  if (List.Active()) List.Locate(std::string(CustField), db::Variant(Found.AsInt()));
}

}  // namespace

void AddFindItems(lib::Tx60MsgHolder& Fx) {
  Fx.Add(5, "البحث بالاسم", "Search by name");
  Fx.Add(6, "اسم المريض", "Patient name");
  Fx.Add(7, "لا توجد سجلات مطابقة.", "No matched records found.");
  Fx.Add(9, "البحث برقم الملف", "Search by file no.");
  Fx.Add(10, "رقم الملف", "File number");
}

// The texts fill TFindTexts by position, so item 7, the not-found text, comes last.
TFindTexts FindTexts(const lib::Tx60MsgHolder& Fx) {
  return {Fx.GetItem(5), Fx.GetItem(6), Fx.GetItem(9), Fx.GetItem(10), Fx.GetItem(7)};
}

void AskPatientByName(web::Form& Form, const TFindTexts& Texts, lib::Tx60ADODataSet& List,
                      std::string_view CustField) {
  core::AskForText(
      [&Form, Texts, &List, field = std::string(CustField)](core::TUniFormAskFor& f, int result) {
        if (result != web::mrOk) return;
        // Typing "ah*med" searches for "ah%med%"; an empty text becomes "%".
        std::string pattern = f.F1->Text() + "*";
        for (char& c : pattern)
          if (c == '*') c = '%';
        const char* column = core::UniMainModule()->IsArabic ? "Cust_name" : "Cust_name_e";
        // When several patients match, the lowest Cust_id is taken.
        LocatePatient(Form, Texts, List, field,
                      core::DMin("Customers", "Cust_id", std::string(column) + " Like ?", db::Row{pattern}));
      },
      Texts.NameCaption, Texts.NameLabel, "");
}

void AskPatientByFile(web::Form& Form, const TFindTexts& Texts, lib::Tx60ADODataSet& List,
                      std::string_view CustField) {
  core::AskForText(
      [&Form, Texts, &List, field = std::string(CustField)](core::TUniFormAskFor& f, int result) {
        if (result != web::mrOk) return;
        // A file number is a number: anything else matches no file.
        char* end = nullptr;
        const std::string text = f.F1->Text();
        const long long file = std::strtoll(text.c_str(), &end, 10);
        // The whole text must be consumed: "123" passes, "12a" stops at the "a". Empty text needs
        // its own test, since parsing it also ends at the terminator.
        const bool number = !text.empty() && *end == '\0';
        LocatePatient(
            Form, Texts, List, field,
            number ? core::DMin("Customers", "Cust_id", "File_id = ?", db::Row{static_cast<int64_t>(file)})
                   : db::Variant());
      },
      Texts.FileCaption, Texts.FileLabel, "");
}

}  // namespace care
