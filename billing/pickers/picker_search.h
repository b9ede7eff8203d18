// What the service and technician pickers send to the database: the clinic's rows, narrowed to the names
// that begin with what the user typed and in the order picked from the Sort menu. The typed text is always
// a bound value; "*" in it matches any run of characters, "%" and "_" only themselves, and letter case is
// ignored on both engines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/variant.h"

namespace billing {

// The order of a picker's list: by number (also when nothing is chosen) or by name in the session's
// language.
enum class TPickerSort { Id, Name };

struct TPickerQuery {
  std::string SQL;
  std::vector<db::Variant> Params;
};

// The LIKE pattern (escape character "\") of names beginning with Typed; empty when Typed is blank.
std::string NameStartPattern(std::string_view Typed);

// Active services (Proc_id > 0) of the service group Group_id (every group when it is 0 or less).
TPickerQuery ServicePickerQuery(int Group_id, std::string_view Typed, bool Arabic, TPickerSort Sort);
// Active technicians (Tech_id > 0) of the clinic.
TPickerQuery TechnicianPickerQuery(int Clinic_id, std::string_view Typed, bool Arabic, TPickerSort Sort);

}  // namespace billing
