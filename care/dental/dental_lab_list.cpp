/*
 * Describes the dental laboratories to TDentalMasterList: table, key column, rights key and the
 * DentalLabTrans column that refers to them. Loading, editing and the in-use check all work from
 * this description.
 */
#include "care/dental/dental_lab_list.h"

#include "core/rights_keys.h"

namespace care {

TDentalLabList::TDentalLabList(web::Session& session)
    : TDentalMasterList(session, {.FormName = "DentalLabList",
                                  .Caption = {.en = "Teeth Labs", .ar = "معامل الاسنان"},
                                  .ScreenKey = core::rights::Dental_Lab_list,
                                  .Table = "DentalLab",
                                  .KeyField = "Lab_id",
                                  .UsedBy = "Lab_ID"}) {}

void OpenDentalLabList() {
  OpenDentalList<TDentalLabList>();
}

}  // namespace care
