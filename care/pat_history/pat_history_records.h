// The patient history file's statements: the history records (Cust_Med_History), read, numbered and saved,
// the patient's bills and their lines, and a record for printing. A record is numbered within its patient
// (Row_id): largest + 1, taken when it is first saved, so that every record of a patient, and its printout,
// stands on its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace db {
class Connection;
}

namespace care {

// One history record as stored.
struct THistoryRecord {
  int64_t Cust_id = 0;
  int Doctor_id = 0, User_id = 0, TheDate = 0;
  int Row_id = 0;  // 0: not saved yet
  std::string Arthritis, PastMedical_1, PastMedical_2, PastMedical_3, Mental_state;
  int LasteyeExam_date = 0, LastXray_date = 0, LastBoneDensityTest_date = 0;
  std::string Diagnose, CT, CDT, MDT, Remarks;
};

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
