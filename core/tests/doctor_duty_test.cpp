// The clinic a doctor is on duty in at a day and time.
#include <gtest/gtest.h>

#include "core/doctor_duty.h"
#include "core/tests/business_fixture.h"
#include "library/int_date.h"

namespace core {
namespace {

// 5 March 2024 was a Tuesday (Day_id 4), the 4th a Monday (3).
constexpr int kTuesday = 20240305;

class DoctorDuty : public coretest::BusinessSession {
 protected:
  void SetUp() override {
    BusinessSession::SetUp();
    if (IsSkipped()) return;
    db().Execute(
        "Insert Into LClinic (Item_id, Name_a, Name_e) Values (2, 'الباطنة', 'Internal'), (5, 'الأطفال', "
        "'Pediatric')");
    db().Execute(
        "Insert Into DoctorDuty (Doctor_id, Day_id, Clinic_id, Shift_id, Time_start, Time_end) Values "
        "(3, 4, 2, 1, 800, 1200), (3, 4, 5, 2, 1600, 2000), (3, 3, 5, 1, 900, 1300)");
  }
};

TEST_P(DoctorDuty, ClinicNameAndDutyTypeByDayAndTime) {
  struct Case {
    int date, adjust, time;
    int clinic, type;
    const char* name;
  };
  const Case cases[] = {
      {kTuesday, 0, 800, 2, 0, "Internal"},    // the start is included
      {kTuesday, 0, 1200, 2, 0, "Internal"},   // and the end
      {kTuesday, 0, 1300, 0, 1, ""},           // between two shifts
      {kTuesday, 0, 1700, 5, 0, "Pediatric"},  // the second shift
      {kTuesday, 1, 1230, 5, 0, "Pediatric"},  // moved back a day: Monday's duty
      {kTuesday, 1, 1700, 0, 1, ""},          {20240306, 0, 1000, 0, 2, ""},  // Wednesday: no duty
  };
  for (const Case& c : cases) {
    int clinic = -1, type = -1;
    std::string name;
    run([&] {
      clinic = GetDutyClinic(3, c.date, c.adjust, c.time);
      type = GetDutyType(3, c.date, c.adjust, c.time);
      name = GetDutyClinicName(3, c.date, c.adjust, c.time, 1);
    });
    EXPECT_EQ(clinic, c.clinic) << c.date << " " << c.adjust << " " << c.time;
    EXPECT_EQ(type, c.type) << c.date << " " << c.adjust << " " << c.time;
    EXPECT_EQ(name, c.name) << c.date << " " << c.adjust << " " << c.time;
  }
  std::string arabic;
  int hijriClinic = 0;
  run([&] {
    arabic = GetDutyClinicName(3, kTuesday, 0, 900, 0);
    hijriClinic = GetDutyClinic(3, lib::ConvertDate(kTuesday), 0, 900);
  });
  EXPECT_EQ(arabic, "الباطنة");
  EXPECT_EQ(hijriClinic, 2);  // a Hijri date is the same day

  // The reservation's SMS names a clinic without an English name by its Arabic one, as it stands.
  db().Execute("Update LClinic Set Name_e = '' Where Item_id = 5");
  std::string standIn;
  run([&] { standIn = GetDutyClinicName(3, kTuesday, 0, 1700, 1); });
  EXPECT_EQ(standIn, "الأطفال");
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(DoctorDuty);

}  // namespace
}  // namespace core
