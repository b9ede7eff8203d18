// The patient's history records (Cust_Med_History): what the check lists mean and how they are stored (the
// records' numbering and the statements that read and write them are in pat_history_records.h).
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

#include "care/pat_history/pat_history_records.h"
#include "platform/web/text.h"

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

// A new record of the patient on Date: every check list clear ("0" of its width), by the user and doctor.
THistoryRecord NewHistoryRecord(int64_t Cust_id, int Date, int User_id, int Doctor_id);

}  // namespace care
