// The statements behind the two patient lists of contract membership: the members of one class of a
// contract, and the patient files that could still join the contract, narrowed by what the user typed in
// the search boxes. Both list active patients only, with the names of their file type and nationality
// (FileTypeA/FileTypeE, NationalA/NationalE). Typed text travels in Params only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/variant.h"

namespace masterdata {

struct TPatientQuery {
  std::string Sql;
  std::vector<db::Variant> Params;
};

// The search boxes of the enrolment dialog, as typed.
struct TPatientSearch {
  std::string Name, Family, Phone, FileNumber;
};

// The active members of ClassId of ContractId with their card numbers (Contract_Card_id), by name.
TPatientQuery ClassMembersQuery(int32_t ContractId, int32_t ClassId);

// The active patients without a membership of ContractId, by name. Each filled box narrows the list:
//   name and family   a LIKE pattern: the name, a wildcard, the family (name alone: name and a wildcard;
//                     family alone: a wildcard and the family); "*" typed is a wildcard too. Letter case is
//                     ignored. It is matched against either name, Cust_name_e or Cust_name;
//   phone             Phone contains the text;
//   file number       File_id equals it, when it is a whole number above 0 (anything else is ignored).
TPatientQuery CandidatesQuery(int32_t ContractId, const TPatientSearch& Search);

// The LIKE pattern of the name and family boxes; empty when both are blank.
std::string NameFamilyPattern(const std::string& Name, const std::string& Family);

}  // namespace masterdata
