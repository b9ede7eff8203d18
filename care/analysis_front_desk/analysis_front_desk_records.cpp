/*
 * Reads three tables as one list of examinations and cancels a single examination in the table
 * that holds it. Each table is selected under common column names with a literal kind number, the
 * selects are joined by Union All as U, and names are looked up around that. The same kind number
 * later leads CancelExamination back to the table through KindTable, so the numbers in both places
 * must agree.
 */
#include "care/analysis_front_desk/analysis_front_desk_records.h"

#include <exception>

#include "care/analysis_front_desk/examinations.h"
#include "core/data_access.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"

namespace care {

namespace {

std::string KindSelect(int kind, const std::string& table, const std::string& columns,
                       const std::string& where) {
  return "Select " + std::to_string(kind) + " As T_type, " + columns + " From " + table +
         (where.empty() ? "" : " Where " + where);
}

// Union matches columns by position, so these must stay in the same order as the analysis columns
// in ExaminationsSql; a swap would put values under the wrong name.
std::string RadiologyColumns(const std::string& t) {
  return t + ".Trans_Id As Trans_ID, " + t + ".Cust_ID, " + t + ".Ref_doctor_ID As Ref_Doctor_ID, " + t +
         ".Rad_Doctor_Id As pathRadDoct, " + t + ".Trans_date As T_Date, " + t + ".Trans_Time As T_Time, " +
         t + ".User_ID As User_Id, " + t + ".Deleted";
}

// The table holding each kind.
const char* KindTable(int T_type) {
  // Kinds 1 and 2 share a table, and AnalysisType tells them apart only when listing; a cancel
  // needs just the Trans_ID. Any other kind gives nullptr, which CancelExamination reports as
  // Missing.
  switch (T_type) {
    case 1:
    case 2:
      return "Analysis_a";
    case 3:
      return "XRays";
    case 4:
      return "UltraSoundTrans";
    default:
      return nullptr;
  }
}

// The kinds' names as a Case over U.T_type (program text only).
std::string KindNames(bool Arabic) {
  // Names are placed between single quotes without escaping, so a kind's name must not contain
  // one.
  std::string out = "Case U.T_type";
  for (int kind = 1; kind <= 4; ++kind)
    out += " When " + std::to_string(kind) + " Then '" + ExamKindName(kind, Arabic) + "'";
  return out + " End";
}

}  // namespace

std::string ExaminationsSql(std::string_view Where, std::string_view OrderBy) {
  const std::string analysis =
      "Analysis_a.Trans_ID, Analysis_a.Cust_ID, Analysis_a.Ref_Doctor_ID, Analysis_a.Pathologist_ID As "
      "pathRadDoct, Analysis_a.Analysis_Date As T_Date, Analysis_a.Analysis_time As T_Time, "
      "Analysis_a.User_Id, Analysis_a.Deleted";
  // An analysis whose AnalysisType is neither 0 nor 1 falls outside both selects and is not
  // listed. The left joins keep an examination whose doctor, patient or file type has no record,
  // with those names null. A Where of "U.T_Date = ?" filters the joined result, so it can also use
  // Customers or Doctors columns.
  return "Select U.T_type, U.Trans_ID, U.Cust_ID, U.Ref_Doctor_ID, U.pathRadDoct, U.T_Date, U.T_Time, "
         "U.User_Id, U.Deleted, Doctors.Name_a As RefDoctorNameA, Doctors.Name_e As RefDoctorNameE, "
         "Customers.Cust_name, Customers.Cust_name_e, Customers.File_id, FileTypes.Name_a As FileTypeA, "
         "FileTypes.Name_e As FileTypeE, " +
         KindNames(true) + " As Trans_TypeA, " + KindNames(false) + " As Trans_TypeE From (" +
         KindSelect(1, "Analysis_a", analysis, "Analysis_a.AnalysisType = 0") + " Union All " +
         KindSelect(2, "Analysis_a", analysis, "Analysis_a.AnalysisType = 1") + " Union All " +
         KindSelect(3, "XRays", RadiologyColumns("XRays"), "") + " Union All " +
         KindSelect(4, "UltraSoundTrans", RadiologyColumns("UltraSoundTrans"), "") +
         ") U Left Join Doctors On Doctors.Doctor_id = U.Ref_Doctor_ID "
         "Left Join Customers On Customers.Cust_id = U.Cust_ID "
         "Left Join FileTypes On FileTypes.Item_id = Customers.File_type" +
         (Where.empty() ? "" : " Where " + std::string(Where)) + " Order By " +
         (OrderBy.empty() ? std::string("U.T_type Desc, U.T_Date, U.T_Time, U.Trans_ID")
                          : std::string(OrderBy));
}

TExamCancel CancelExamination(int T_type, int32_t Trans_ID) {
  // The table name is joined into the statement text, which is possible because it comes only from
  // KindTable's fixed names; the id is bound as a parameter.
  const char* table = KindTable(T_type);
  lib::Tx11AdoConnection* conn = core::SessionConnection();
  if (!table || !conn) return TExamCancel::Missing;
  try {
    // Read and written in one statement: a row cancelled by someone else meanwhile is not written again.
    if (conn->Database().Execute(
            "Update " + std::string(table) +
                " Set Deleted = 1 Where Trans_ID = ? And (Deleted Is Null Or Deleted = 0)",
            db::Row{Trans_ID}) > 0)
      return TExamCancel::Done;
    // No row was changed, which has two causes: the count tells an examination already cancelled
    // from one that does not exist.
    return core::DCount(table, "Trans_ID = ?", db::Row{Trans_ID}) > 0 ? TExamCancel::AlreadyCancelled
                                                                      : TExamCancel::Missing;
  } catch (const std::exception& e) {
    // The result says only that it failed, so the reason is kept on the connection for the caller
    // to show.
    conn->KeepError(e);
    return TExamCancel::Failed;
  }
}

}  // namespace care
