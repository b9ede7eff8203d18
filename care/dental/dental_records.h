// The dental laboratories', technicians' and teeth lists' statements, in one place for the folder's screens.
#pragma once

#include <string>

namespace care {

// Every row of one dental master table by its key. Table and KeyField come from the list's own description
// (program text), never from input.
std::string DentalMasterListSql(const std::string& Table, const std::string& KeyField);

// Every tooth with its picture, by number.
inline constexpr const char* kTeethListSql = " Select * From DentalTeeth Order By Tooth_ID;";

// True when a tooth other than Tooth_id shows the picture file imagePath, so the file must stay.
bool ToothPictureSharedByAnother(const std::string& imagePath, int Tooth_id);

}  // namespace care
