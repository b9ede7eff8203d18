// The patient's history records (Cust_Med_History): what the check lists mean and how they are stored, the
// records' numbering and the statements that read them.
//
// Each check list is a text column of "0" and "1", one character per box in the list's order ("1" ticked):
// the four lists of past conditions (Arthritis, PastMedical_1 to _3) and the mental status examination
// (Mental_state, 47 findings in groups). A record is numbered within its patient (Row_id): largest + 1,
// taken when it is first saved, so that every record of a patient, and its printout, stands on its own.
//
//   std::vector<bool> boxes = UnpackChecks(record.Arthritis, ConditionLists()[0].Items.size());
//   record.Arthritis = PackChecks(boxes);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/text.h"

namespace db {
class Connection;
}

namespace care {

// One list of past conditions and the column that stores it.
struct TConditionList {
  std::string_view Column;
  std::vector<web::Text> Items;
};
// Arthritis (10), PastMedical_1 (10), PastMedical_2 (10), PastMedical_3 (9), in that order.
const std::vector<TConditionList>& ConditionLists();

inline constexpr int kMentalFindings = 47;
// A group of findings of the mental status examination and their positions in Mental_state (from 1).
struct TMentalGroup {
  web::Text Caption;
  std::vector<int> Positions;
};
const std::vector<TMentalGroup>& MentalGroups();
// The finding at Position (1 to 47).
web::Text MentalFinding(int Position);

// Widths of the columns a new record fills with "0": the check lists, ResultLastTBTest, Symp_wor_1 and _2.
inline constexpr int kTBTestWidth = 3;
inline constexpr int kSymptomsWidth = 14;

// "1" for each ticked box, "0" for the others.
std::string PackChecks(const std::vector<bool>& Ticked);
// Box n ticked when character n is "1"; a text shorter than Width leaves the rest clear.
std::vector<bool> UnpackChecks(std::string_view Text, size_t Width);

// One history record as stored.
struct THistoryRecord {
  int64_t Cust_id = 0;
  int Doctor_id = 0, User_id = 0, TheDate = 0;
  int Row_id = 0;  // 0: not saved yet
  std::string Arthritis, PastMedical_1, PastMedical_2, PastMedical_3, Mental_state;
  int LasteyeExam_date = 0, LastXray_date = 0, LastBoneDensityTest_date = 0;
  std::string Diagnose, CT, CDT, MDT, Remarks;
};
// A new record of the patient on Date: every check list clear ("0" of its width), by the user and doctor.
THistoryRecord NewHistoryRecord(int64_t Cust_id, int Date, int User_id, int Doctor_id);

// The patient's records (bound: the patient), in their numbers' order.
std::string MedHistorySql();
// The patient's records, oldest number first. Throws the database's error.
std::vector<THistoryRecord> LoadHistory(db::Connection& Conn, int64_t Cust_id);
// Saves the record: a new one (Row_id 0) gets the patient's next number in the save's transaction under the
// table's key lock; a saved one is written over by its patient and number. The fixed columns a screen does
// not edit keep their stored texts. Throws the database's error (nothing is written then).
void SaveHistoryRecord(db::Connection& Conn, THistoryRecord& Record);
// The patient's bills (bound: the patient), cancelled ones too, newest first, with the bill list's columns.
std::string PatientBillsSql();
// The lines of one bill (bound: the number, the type) with the service's and the technician's names.
std::string BillLinesSql();

// One record for printing (bound: the patient and the record number) with the patient's names CustNameA and
// CustNameE.
std::string MedHistoryPrintSql();

}  // namespace care
