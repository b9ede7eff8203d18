// The parts the two patient pickers lay out alike: the four search boxes, the patient columns of the list,
// the patient's details under it.
#pragma once

#include <functional>
#include <string>

#include "library/tx60_ado_dataset.h"
#include "masterdata/class_members/patient_lists.h"
#include "platform/web/text.h"

namespace web {
class Button;
class Control;
class DbGrid;
class Edit;
class FieldGrid;
class Label;
}  // namespace web

namespace care {

struct TPatientSearchBoxes {
  web::Edit *Name = nullptr, *Family = nullptr, *Phone = nullptr, *File_id = nullptr;
  // What the boxes hold.
  masterdata::TPatientSearch Typed() const;
  void Clear() const;
  // Enter in any of the boxes runs the search: what was typed is what the user looks for.
  void FindOnEnter(const web::Button& Find) const;
};
// The boxes xName, xFamily, xPhone and xFile_id in Grid.
TPatientSearchBoxes AddPatientSearchBoxes(web::FieldGrid& Grid);

// Patient name (in the session's language), File no., File type, Pat. no.
void AddPatientColumns(web::DbGrid& G, bool Arabic);

struct TPatientDetails {
  web::Label *Reg_date = nullptr, *Birth_date = nullptr, *National = nullptr, *Extra = nullptr;
  // The current row's registration and birth dates and nationality (NatName_a/NatName_e), and ExtraText.
  void Show(const lib::Tx60ADODataSet& ds, const std::string& ExtraText) const;
};
// A row of labels at the bottom of Form: xReg_date, xBirth_date, xNational and one more (ExtraName).
TPatientDetails AddPatientDetails(web::Control& Form, const std::string& ExtraName, web::Text ExtraCaption);

}  // namespace care
