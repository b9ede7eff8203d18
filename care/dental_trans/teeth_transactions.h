// TTeethTransactions: work sent to a dental laboratory for one tooth of one patient (DentalLabTrans): the
// laboratory and its technician, the referring doctor, the tooth with its picture, the date and time, the
// cost and remarks. One record at a time, stepping through every transaction in number order.
//
// Opened by the named command "LoadTeethTransactions" for users with the "Open" right of "Dental_Trans".
// Adding, editing and deleting check its "Add", "Edit" and "Delete" rights with the common refusals: the
// rows carry a price, so they are guarded like every other screen's data.
//
// A new transaction shows the next number as soon as Add is pressed. A number left as offered is taken again
// at the save, under the table's key lock, so two sessions adding at once never collide; a number typed by
// the user that another transaction has is refused. A save needs the tooth, the patient, the laboratory,
// the referring doctor and the technician, checked in that order.
//
// Transactions are removed, not cancelled: Delete asks first and removes the transaction that was shown when
// the question was asked (a transaction changed or gone meanwhile is left alone and the user is told).
//
// Built on the clinical-record base (core/kit/clinical_record_form.h): the record, its lists, the numbering
// in the save and the patient's names are the base's; the screen steps through its records with the
// navigator rather than showing one.
#pragma once

#include <cstdint>
#include <string>

#include "core/dataset_grid_source.h"
#include "core/field_controls.h"
#include "core/kit/clinical_record_form.h"
#include "library/tx60_ado_dataset.h"
#include "platform/db/variant.h"

namespace web {
class Edit;
class Image;
class LookupCombo;
class Memo;
class Session;
class SpeedButton;
}  // namespace web

namespace care {

class TTeethTransactions : public core::TClinicalRecordForm {
 public:
  explicit TTeethTransactions(web::Session& session);
  ~TTeethTransactions() override;

  // Opens the lists and the transactions (the rights check first); closes the form when refused.
  void Prepare();

  // The patient picker of "..." and the calendar of the date's button.
  void PickPatient();
  void PickDate();

  lib::Tx60ADODataSet db, dbLabs, dbDoctors, dbTechnicians, dbTeeth;

  web::Edit *xTrans_Id = nullptr, *xTrans_dateEdit = nullptr, *xTrans_Time = nullptr, *xCustIDName_ = nullptr,
            *xCost = nullptr;
  web::SpeedButton *xTrans_date = nullptr, *xCustID = nullptr;
  web::LookupCombo *xLabID = nullptr, *XDocID = nullptr, *xTechnical = nullptr, *xTeethId = nullptr;
  web::Memo* xRemarks = nullptr;
  web::Image* imgImgTooth = nullptr;

 private:
  void BuildControls();
  void WireEvents();
  void CheckBeforePost(lib::Tx60ADODataSet& ds);
  // Shows the patient's name and the tooth's picture of the current record.
  void ShowRecord();
  void ShowPicture();
  // Browsing: into edit first, so the Edit right decides (an empty list inserts, under the Add right).
  void Editable();

  core::DataSetGridSource labs_{dbLabs}, doctors_{dbDoctors}, technicians_{dbTechnicians}, teeth_{dbTeeth};
  core::FieldControls fields_{db};
  db::Variant offeredId_;   // the number a new transaction was given at Add
  bool postedNew_ = false;  // the post under way inserts a transaction
};

// Checks the "Open" right of "Dental_Trans", then shows the screen (a screen already open is left as it is).
void OpenTeethTransactions();

}  // namespace care
