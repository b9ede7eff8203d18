// What a picker or a list sends to the database: a statement and its bound values (TSqlQuery), and the LIKE
// pattern of a name start typed into a picker's search box. The typed text is always a bound value: "*" in it
// matches any run of characters, "%" and "_" only themselves.
//
//   core::TSqlQuery q{"Select Tech_id, TechName_e From technical_b Where Clinic_id = ?", {clinicId}};
//   if (auto pattern = core::NameStartPattern(typed); !pattern.empty()) {
//     q.SQL += " And Lower(TechName_e) Like Lower(?) Escape '\\'";
//     q.Params.emplace_back(pattern);
//   }
//   picker.OpenRows(q);
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/variant.h"

namespace core {

// A statement with "?" markers and the values bound to them, in order.
struct TSqlQuery {
  std::string SQL;
  std::vector<db::Variant> Params;
};

// The order of a picker's list: by number (also when nothing is chosen) or by name in the session's
// language.
enum class TPickerSort { Id, Name };

// The LIKE pattern (escape character "\") of names beginning with Typed; empty when Typed is blank.
std::string NameStartPattern(std::string_view Typed);

}  // namespace core
