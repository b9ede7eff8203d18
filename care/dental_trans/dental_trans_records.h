// The dental transactions' statements: the transactions themselves, the look-ups their fields choose from,
// and the checks made on a transaction's number and its tooth's picture.
#pragma once

#include <cstdint>
#include <string>

#include "platform/db/variant.h"

namespace care {

// Every dental transaction by number (the screen's own data set, edited in place).
inline constexpr const char* kDentalTransSql = " Select * From DentalLabTrans Order By Trans_Id";
// The look-ups of a transaction's laboratory, technician and tooth, by number.
inline constexpr const char* kDentalLabNamesSql =
    "Select Lab_id, Name_a, Name_e From DentalLab Order By Lab_id";
inline constexpr const char* kTechnicianNamesSql =
    "Select Techn_id, Name_a, Name_e From Technicians Order By Techn_id";
inline constexpr const char* kToothPicturesSql =
    "Select Tooth_id, Image_Path From DentalTeeth Order By Tooth_id";

// True when a transaction other than the one numbered OldNumber (null for a new one) already has Number.
bool DentalTransNumberTaken(int64_t Number, const db::Variant& OldNumber);
// The tooth's picture file as stored ("" or "0" when it has none).
std::string ToothPicturePath(int64_t Tooth_id);

}  // namespace care
