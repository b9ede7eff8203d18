/*
 * Describes the technicians to TDentalMasterList: table, key column, rights key and the
 * DentalLabTrans column that refers to them. The base does the rest, so the class adds no
 * behaviour of its own.
 */
#include "care/dental/dental_technical.h"

#include "core/rights_keys.h"

namespace care {

TDentalTechnical::TDentalTechnical(web::Session& session)
    : TDentalMasterList(session, {.FormName = "DentalTechnical",
                                  .Caption = {.en = "Teeth lab thenical", .ar = "فنيين معامل الاسنان"},
                                  .ScreenKey = core::rights::Dental_Technical,
                                  .Table = "Technicians",
                                  .KeyField = "Techn_id",
                                  .UsedBy = "Techn_Id"}) {}

void OpenDentalTechnical() {
  OpenDentalList<TDentalTechnical>();
}

}  // namespace care
