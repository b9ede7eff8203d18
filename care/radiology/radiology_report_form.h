// The radiology report screens' common form: one examination of one patient with its referring doctor,
// radiologist, date, time and the report texts. The ultrasound screen (care/radiology/ultrasound_report.h)
// writes one text per organ, the X-ray screen (care/radiology/xray_report.h) one free report; each passes its
// table, screen key and texts in a RadiologyScreen.
//
// Numbers: an examination is numbered at its first save, the largest Trans_Id of its own table plus one,
// taken under the key lock inside the save (ultrasound and X-ray keep separate sequences).
//
// Examinations are cancelled (Deleted = 1) after a question, never removed; the question's answer acts on
// the examination it was asked about, whatever the screen shows by then. A cancelled examination is
// read-only. All of this is the clinical-record base's (core/kit/clinical_record_form.h).
//
// Printing is the service PrintRadiologyReport, which the report screens provide (the printouts live above
// this library); until they do the user is told printing is not available yet.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/dataset_grid_source.h"
#include "core/kit/clinical_record_form.h"
#include "core/service_registry.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/text.h"

namespace core {
class FieldControls;
}
namespace web {
class Edit;
class Label;
class LookupCombo;
class Memo;
class Session;
}  // namespace web

namespace care {

enum class RadiologyKind { XRay, UltraSound };

// Prints report Trans_id of the kind; true when the report was shown. The printout of each kind asks for
// its own report's right.
inline constexpr core::Service<bool(RadiologyKind Kind, int32_t Trans_id)> PrintRadiologyReport{
    "PrintRadiologyReport", "Radiology report", "تقرير الأشعة", core::ServiceCheck::None};

// What tells the two radiology screens apart.
struct RadiologyScreen {
  struct ReportText {
    const char* column;  // column of the table
    web::Text caption;   // caption over its memo
  };
  RadiologyKind kind;
  const char* screenKey;
  const char* formName;
  web::Text caption;
  const char* table;
  const char* refDoctorColumn;
  const char* timeColumn;
  const char* dataSetName;
  const char* saveButton;
  const char* cancelButton;
  const char* deleteButton;
  // X-ray checks the "Edit" right before refusing a cancelled row; ultrasound refuses the cancelled row
  // first.
  bool editRightFirst;
  std::vector<ReportText> texts;
  int memoLines;  // height of each memo in lines
};

// Built on the clinical-record base: the examination is its record (numbering, cancel, print, refresh).
class TRadiologyReportForm : public core::TClinicalRecordForm {
 public:
  TRadiologyReportForm(web::Session& session, RadiologyScreen Screen);
  ~TRadiologyReportForm() override;

  // Loads the doctors and the examination (inserting a new one for TransId 0 for patient CustId) and shows
  // the screen.
  void Prepare(int32_t TransId, int64_t CustId);

  const RadiologyScreen& Screen() const { return screen_; }

  lib::Tx60ADODataSet db, dbDoctors;

  web::LookupCombo *Ref_ld_doctor = nullptr, *Path_ID = nullptr;
  std::vector<web::Memo*> reportMemos;

 protected:
  // X-ray checks the "Edit" right before refusing a cancelled row; ultrasound the other way round, with
  // its own refusal of the right.
  void CheckRecordEdit() override;
  void RequireEditRight() override;
  void PrintRecord(int32_t Trans_id) override;

 private:
  void BuildControls();
  void WireEvents();
  void CheckBeforePost();

  RadiologyScreen screen_;
  core::DataSetGridSource doctors_{dbDoctors};
  std::unique_ptr<core::FieldControls> fields_;
};

}  // namespace care
