// Reservations by day on both engines: booking and the save checks (a doctor's time booked twice above
// all), the day and doctor lists, the search page acting on the row its question was asked about,
// conversion into a cash invoice, the patient's text message, and the rights refusals.
#include "care/reservations/res_by_day.h"
#include "care/reservations/reservation_rules.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "administration/sms_sending.h"
#include "care/pickers/cust_select.h"
#include "care/register_reservations.h"
#include "care/reservations/reservation_services.h"
#include "care/reservations/reservation_sms.h"
#include "care/tests/days_from_today.h"
#include "core/app_setup_data_rec.h"
#include "core/calendar_form.h"
#include "core/code_combos.h"
#include "core/date_texts.h"
#include "core/service_openers.h"
#include "core/url_codec.h"
#include "library/int_date.h"
#include "platform/web/button.h"
#include "platform/web/check_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/label.h"
#include "platform/web/radio_group.h"
#include "platform/web/session.h"
#include "tests/support/list_screen_fixture.h"

namespace {

using caretest::DaysFromToday;

// A loopback HTTP listener standing in for the SMS gateway: it records each request line and answers 200.
// (Plain sockets: this test binary does not link the HTTP library the administration tests' gateway uses.)
class SmsGatewayStub {
 public:
  // Binding with port 0, as the zeroed address leaves it, lets the system choose a free port, so
  // runs side by side do not collide. The socket already listens before the thread starts, so a
  // request sent right after construction waits in the queue.
  SmsGatewayStub() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 4);
    // getsockname reads the size of the buffer from len and writes the real one back, so len must
    // be set first.
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  // The flag is set before the shutdown, so Serve ends whether it is blocked in accept, which then
  // fails, or is between two connections. The thread must be joined here: destroying a joinable
  // std::thread ends the program.
  ~SmsGatewayStub() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  // Returns a copy made under the lock, because Serve may append to the list from its own thread
  // meanwhile.
  std::vector<std::string> requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  // Takes one connection at a time until accept fails or the flag is set. Only the head of a
  // request is read; a body would be ignored.
  void Serve() {
    while (!stop_) {
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      std::string in;
      char buf[4096];
      // A request may arrive in several pieces, so they are gathered until the blank line that
      // ends the headers. If the sender closes early or recv fails, what came so far is still
      // recorded.
      while (in.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        in.append(buf, static_cast<size_t>(n));
      }
      {
        // The request is recorded before the answer is sent. A sender that has its answer can
        // therefore rely on requests() already containing it, and the SMS test counts requests
        // right after booking without waiting.
        std::lock_guard lock(mutex_);
        requests_.push_back(in.substr(0, in.find("\r\n")));
      }
      const std::string out = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK";
      ::send(c, out.data(), out.size(), 0);
      ::close(c);
    }
  }
  int fd_ = -1;
  int port_ = 0;
  // Written by the destructor on the test's thread and read by Serve on its own, hence atomic.
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> requests_;
};

// Worked out once when the program starts, so the bookings and the expected texts of one run use
// the same date.
const int kTomorrow = DaysFromToday(1);

// The defaults form a booking that passes the save checks: tomorrow at 10:00, times being written
// as hour * 100 + minute (930 is 9:30). A test names only the fields it changes, and designated
// initializers must keep the order declared here.
struct Booking {
  int doctor = 1, clinic = 1, date = kTomorrow, time = 1000;
  int64_t cust = 1;
  int status = 1;
};

// Rows get into the table in two ways: Insert writes them directly, past the screen's checks, and
// Book goes through the screen's dataset and so through the checks. Stored reads the table back
// and DayRows reads the screen, so a test can tell what is shown from what is saved.
class ReservationsTest : public masterdatatest::ListScreenTest {
 protected:
  // If the base set-up skips the test, the rest must not run. The invoice provider below stands in
  // for the billing screens and notes each call; it captures this fixture, so TearDown has to
  // withdraw it.
  void SetUp() override {
    ListScreenTest::SetUp();
    if (IsSkipped()) return;
    care::RegisterReservationScreens();
    invoices.clear();
    core::Provide(care::OpenNewCashInvoice, [this](int32_t doctor, int64_t cust) {
      invoices.push_back(std::to_string(doctor) + "/" + std::to_string(cust));
    });
    // Only doctors 1 and 2 exist, which is what makes doctor 9 unknown in the booking checks.
    Exec(
        "INSERT INTO Doctors (Doctor_id, Name_a, Name_e) VALUES (1, 'د. سمير', 'Dr Samir'), (2, 'د. هدى', "
        "'Dr Huda')");
    // The phones matter to the tests: patient 1 has a leading space and two numbers, patient 2 has
    // NULL. Both have file type 1.
    Exec(
        "INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e, Phone) VALUES "
        "(1, 1, 5, 'أحمد', 'Ahmad', ' 0501112222, 0509998888'), (2, 1, 6, 'سارة', 'Sara', NULL)");
  }
  // The providers hold references to the fixture or to a test's local variables, so they are
  // withdrawn before the next test can call them. GoogleTest runs TearDown after a skipped SetUp
  // too, when nothing may have been provided.
  void TearDown() override {
    core::Withdraw(care::OpenNewCashInvoice);
    core::Withdraw(care::PrintReservationList);
    core::Withdraw(core::ShowReservationsDay);
    core::UnregisterOpener("ShowDoctorReservationsDay");
    ListScreenTest::TearDown();
  }
  // Writes past the save checks, which lets a test store what the screen would refuse, such as a
  // reservation of yesterday. The caller chooses the booking number and must keep it unique within
  // the test.
  void Insert(const Booking& b, int bookingId) {
    conn().Execute(
        "INSERT INTO Reservations (Booking_Id, Clinic_id, Doctor_id, Trans_date, Trans_time, Cust_id, "
        "Status_id) VALUES (?, ?, ?, ?, ?, ?, ?)",
        db::Row{bookingId, b.clinic, b.doctor, b.date, b.time, b.cust, b.status});
  }
  // The tests call this inside driver->run, where the session's forms are worked on.
  care::TResByDay& Screen() { return driver->session().get<care::TResByDay>(); }
  // The day is set after opening and then loaded explicitly, so the rows belong to the requested
  // day and not to the one the screen opened with.
  void Open(int day = kTomorrow) {
    driver->run([] { core::ShowReservationsDay(); });
    driver->run([&] {
      Screen().SetShownDate(day);
      Screen().LoadDay();
    });
  }
  // Books through the day grid; the message shown ("" when saved).
  std::string Book(const Booking& b) {
    driver->run([&] {
      auto& f = Screen();
      f.db_.Append();
      f.db_.FieldByName("Doctor_id").SetAsInteger(b.doctor);
      f.db_.FieldByName("Clinic_id").SetAsInteger(b.clinic);
      f.db_.FieldByName("Trans_date").SetAsInteger(b.date);
      f.db_.FieldByName("Trans_time").SetAsInteger(b.time);
      f.db_.FieldByName("Cust_id").SetAsInteger(b.cust);
      f.db_.FieldByName("Status_id").SetAsInteger(b.status);
      f.db_.Post();
    });
    // The message is read before the clean-up below, which is a run of its own.
    std::string box = LastBox();
    driver->run([&] {
      // A refused Post leaves the new row open in the dataset. Cancelling it lets the next Book
      // append from a clean state; after a successful save the state is Browse and nothing is
      // cancelled.
      if (Screen().db_.State() != lib::DataSetState::Browse) Screen().db_.Cancel();
    });
    return box;
  }
  // The reservations the screen's day grid lists, as "doctor@time".
  std::string DayRows() {
    std::string out;
    driver->run([&] {
      Screen().db_.ForEachRow([&](const lib::DataSetRow& r) {
        out +=
            (out.empty() ? "" : ",") + r.Value("Doctor_id").AsText() + "@" + r.Value("Trans_time").AsText();
      });
    });
    return out;
  }
  // Lists the table as "doctor/clinic@time:patient s status" without the spaces: doctor 1, clinic
  // 1, 10:00, patient 1, status 1 gives "1/1@1000:1s1". The ordering, with the doctor as
  // tie-breaker at equal times, makes the text the same on both engines. The date orders the rows
  // but is not in the text.
  std::string Stored() {
    std::string out;
    for (auto& r : conn()
                       .Query("SELECT Doctor_id, Clinic_id, Trans_time, Cust_id, Status_id FROM Reservations "
                              "ORDER BY Trans_date, Trans_time, Doctor_id")
                       .rows)
      out += (out.empty() ? "" : ",") + r[0].AsText() + "/" + r[1].AsText() + "@" + r[2].AsText() + ":" +
             r[3].AsText() + "s" + r[4].AsText();
    return out;
  }

  // One "doctor/patient" entry for each call to the invoice opener, in call order.
  std::vector<std::string> invoices;
};

// The first booking, doctor 1 tomorrow at 10:00, is the one the clash case runs into. The cases
// for tomorrow that test another check use 11:00, so that a clash cannot be the reason for their
// refusal.
TEST_P(ReservationsTest, BookingIsCheckedAndADoctorsTimeIsBookedOnce) {
  Open();
  EXPECT_EQ(Book({}), "");
  struct Case {
    const char* what;
    Booking booking;
    std::string message;
  } cases[] = {
      {"same doctor and time, another clinic",
       {.clinic = 2, .cust = 2},
       "There is a resrvation for the same doctor at the same time."},
      {"no status", {.time = 1100, .status = 0}, "Incorrect [Status]."},
      {"unknown doctor", {.doctor = 9, .time = 1100}, "Incorrect [Physician] data."},
      {"unknown patient", {.time = 1100, .cust = 77}, "Incorrect [Patient] data."},
      {"yesterday", {.date = DaysFromToday(-1)}, "Incorrect Date"},
      {"today, a time already passed", {.date = DaysFromToday(0), .time = 0}, "Incorrect Time"},
  };
  // In the first minute of a day, 00:00 today has not passed yet: that one case waits for a later run.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const bool midnight = local.tm_hour == 0 && local.tm_min == 0;
  for (const Case& c : cases) {
    if (midnight && c.message == "Incorrect Time") continue;
    EXPECT_EQ(Book(c.booking), c.message) << c.what;
  }
  EXPECT_EQ(Stored(), "1/1@1000:1s1") << "no refused booking was stored";
  EXPECT_EQ(Book({.doctor = 2, .clinic = 2, .cust = 2}), "") << "another doctor at the same time";
  // The second booking stored gets number 2, so the refused attempts between used up no numbers.
  EXPECT_EQ(conn().Query("SELECT Booking_Id FROM Reservations WHERE Doctor_id = 2").rows.at(0).at(0).AsInt(),
            2);

  // Changing only the patient of a stored reservation keeps its time; moving another onto it is refused.
  driver->run([&] {
    // The first row is doctor 1 at 10:00. Saving it without a new time must not count the row as
    // clashing with itself.
    auto& f = Screen();
    f.LoadDay();
    f.db_.First();
    f.db_.Edit();
    f.db_.FieldByName("Cust_id").SetAsInteger(2);
    f.db_.Post();
  });
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Book({.time = 1200, .cust = 2}), "");
  driver->run([&] {
    auto& f = Screen();
    f.LoadDay();
    // The last row is the 12:00 booking just made; moving it to 10:00 meets doctor 1's other
    // reservation. After the Cancel below, the table still has it at 12:00.
    f.db_.Last();
    f.db_.Edit();
    f.db_.FieldByName("Trans_time").SetAsInteger(1000);
    f.db_.Post();
  });
  EXPECT_EQ(LastBox(), "There is a resrvation for the same doctor at the same time.");
  driver->run([&] { Screen().db_.Cancel(); });
  EXPECT_EQ(Stored(), "1/1@1000:2s1,2/2@1000:2s1,1/1@1200:2s1");
}

TEST_P(ReservationsTest, TheDayListsTheShownDayForEveryDoctorOrTheLoggedInDoctor) {
  // Two doctors on the shown day and a third reservation one day later, which must not appear in
  // any of the lists.
  Insert({.doctor = 2, .time = 900}, 1);
  Insert({.doctor = 1, .time = 1100}, 2);
  Insert({.doctor = 1, .date = DaysFromToday(2), .time = 800}, 3);
  Open();
  EXPECT_EQ(DayRows(), "2@900,1@1100");
  driver->run([&] { Screen().Close(); });

  struct Case {
    int userDoctor;
    // A user whose doctor number is 0 gets an empty list, not the list of every doctor.
    std::string rows;
  } cases[] = {{1, "1@1100"}, {2, "2@900"}, {0, ""}};
  for (const Case& c : cases) {
    driver->run([&] {
      // The logged-in user's doctor is set before the opener runs, and the screen is closed after
      // each case, so each opening starts with its own doctor.
      core::UniMainModule()->UserInfo.Doctor_id = c.userDoctor;
      core::RunOpener("ShowDoctorReservationsDay");
      Screen().SetShownDate(kTomorrow);
      Screen().LoadDay();
    });
    EXPECT_EQ(DayRows(), c.rows) << "user doctor " << c.userDoctor;
    driver->run([&] { Screen().Close(); });
  }
}

TEST_P(ReservationsTest, SearchFindsBookingsAndActsOnTheRowItAskedAbout) {
  Insert({.doctor = 1, .time = 900}, 1);
  Insert({.doctor = 1, .time = 1100, .cust = 2}, 2);
  Insert({.doctor = 2, .time = 930}, 3);
  Open();
  // With no condition chosen the search is refused with a message.
  driver->run([&] { Screen().SearchClick(); });
  EXPECT_EQ(LastBox(), "Please Select less data periods");

  driver->run([&] {
    auto& f = Screen();
    // Doctor 1 between 8:00 and 12:00 matches the 9:00 and 11:00 reservations. The one at 9:30 is
    // inside the times but belongs to doctor 2. An ASSERT that fails in here leaves only the
    // lambda, not the test.
    core::SelectComboCode(*f.cbDoctor_id, "1");
    f.chTime->setChecked(true);
    f.edtTimeFrom->setTimeValue(800);
    f.edtTimeTo->setTimeValue(1200);
    f.SearchClick();
    ASSERT_EQ(f.db2.RecordCount(), 2);
    f.db2.First();
    EXPECT_EQ(f.db2.FieldByName("Transtime").AsString(), "09:00");
    EXPECT_EQ(f.db2.FieldByName("DoctorNameE").AsString(), "Dr Samir");
    // The click only asks; the deletion happens when the question is answered. The reservation
    // must therefore be remembered at the click, since the current row has changed by then.
    f.DeleteSearchClick();
    f.db2.Last();  // the grid moves before the answer comes
  });
  ASSERT_EQ(driver->boxes().size(), 1u);
  EXPECT_EQ(driver->boxes().back().text, "Reservasion will deleted");
  driver->answer(web::mrYes);
  EXPECT_EQ(Stored(), "2/1@930:1s1,1/1@1100:2s1") << "the 9:00 reservation asked about is the one deleted";

  driver->run([&] {
    auto& f = Screen();
    EXPECT_EQ(f.db2.RecordCount(), 1) << "the search runs again";
    // The one row left in the search is doctor 1 at 11:00 for patient 2, hence the invoice "1/2";
    // its status then becomes 2.
    f.db2.First();
    f.ResToInvoiceSearchClick();
  });
  EXPECT_EQ(driver->boxes().back().text, "Reservasion will converted to invoice ");
  driver->answer(web::mrYes);
  EXPECT_EQ(invoices, std::vector<std::string>{"1/2"});
  EXPECT_EQ(Stored(), "2/1@930:1s1,1/1@1100:2s2");
}

TEST_P(ReservationsTest, ConvertingOnTheDayPageOpensTheInvoiceAndMarksTheReservation) {
  Insert({.doctor = 1, .time = 900}, 1);
  Insert({.doctor = 2, .time = 930, .cust = 2}, 2);
  Open();
  driver->run([&] {
    auto& f = Screen();
    f.db_.First();
    EXPECT_TRUE(f.btnResToInvoice->Enabled());
    // As on the search page, the row is moved between question and answer: the invoice must be for
    // the first reservation, doctor 1 and patient 1, and only that one gets status 2.
    f.ResToInvoiceDayClick();
    f.db_.Last();
  });
  driver->answer(web::mrYes);
  EXPECT_EQ(invoices, std::vector<std::string>{"1/1"});
  EXPECT_EQ(Stored(), "1/1@900:1s2,2/1@930:2s1");

  // Without the billing screens the user is told the invoice is not available, and nothing changes.
  core::Withdraw(care::OpenNewCashInvoice);
  driver->run([&] {
    Screen().db_.Last();
    Screen().ResToInvoiceDayClick();
  });
  driver->answer(web::mrYes);
  EXPECT_NE(LastBox().find("not available"), std::string::npos);
}

TEST_P(ReservationsTest, TheDayShowsEachPatientsPhoneAndFile) {
  Insert({.doctor = 2, .time = 900, .cust = 1}, 1);
  Insert({.doctor = 1, .time = 1100, .cust = 2}, 2);
  Open();
  std::string shown;
  driver->run([&] {
    Screen().db_.ForEachRow([&](const lib::DataSetRow& r) {
      shown += r.Value("CustPhone").AsText() + "|" + r.Value("FileInfoE").AsText() + ";";
    });
    EXPECT_TRUE(Screen().G->column("CustPhone")->readOnly);
  });
  // The file type's name is read from the table, so the test does not depend on its wording. A
  // NULL phone shows as an empty text, and the stored phone text appears whole, with its leading
  // space.
  const std::string file = Scalar("SELECT Name_e FROM FileTypes WHERE Item_id = 1");
  EXPECT_EQ(shown, " 0501112222, 0509998888|" + file + ";|" + file + ";");
  // The extra columns are read only: a changed reservation is still written to its table.
  driver->run([&] {
    Screen().db_.First();
    Screen().db_.Edit();
    Screen().db_.FieldByName("Status_id").SetAsInteger(3);
    Screen().db_.Post();
  });
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("SELECT Status_id FROM Reservations WHERE Booking_Id = 1"), "3");
}

// Each row gives the shown date, the part typed (y, m or d), the text, then the resulting date and
// the text the box shows. A refused year or month keeps the date: 13 leaves March. A day outside 1
// to 31 becomes 1, while a day the month lacks becomes its last, so 30 in February 2026 gives 28.
// A new year or month shortens the day likewise: 29 February 2024 moved to 2025 gives the 28th.
// The shown date's calendar decides which years fit: 2026 is refused at 1447.
TEST(TypedCalendarDate, ATypedPartMovesTheShownDateWithinTheCalendarsRange) {
  struct Case {
    int shown;
    char part;
    const char* text;
    int date;
    const char* shownText;
  } cases[] = {
      {20260315, 'y', "2027", 20270315, "2027"}, {20260315, 'y', "1910", 20260315, "2026"},
      {20260315, 'y', "2050", 20260315, "2026"}, {20260315, 'y', "202", 20260315, "2026"},
      {20240229, 'y', "2025", 20250228, "2025"}, {14470510, 'y', "1448", 14480510, "1448"},
      {14470510, 'y', "2026", 14470510, "1447"}, {20260315, 'm', "12", 20261215, "12"},
      {20260331, 'm', "2", 20260228, "2"},       {20260315, 'm', "13", 20260315, "3"},
      {20260315, 'm', "00", 20260315, "3"},      {20260315, 'd', "07", 20260307, "7"},
      {20260315, 'd', "32", 20260301, "1"},      {20260315, 'd', "0", 20260301, "1"},
      {20260215, 'd', "30", 20260228, "28"},
  };
  for (const Case& c : cases) {
    const care::TTypedDate t = care::TypeDatePart(c.shown, c.part, c.text);
    EXPECT_EQ(t.Date, c.date) << c.shown << " " << c.part << " " << c.text;
    EXPECT_EQ(t.Text, c.shownText) << c.shown << " " << c.part << " " << c.text;
  }
}

TEST_P(ReservationsTest, TheTypedYearMonthAndDayShowThatDayWhenItsListIsAskedFor) {
  // Each typed part takes effect alone: 20261215 becomes 20271215, then 20270115, then 20270110,
  // the day of this reservation.
  Insert({.doctor = 2, .date = 20270110, .time = 900}, 1);
  Open(20261215);
  ASSERT_TRUE(driver->type("edtYear", "2027"));
  ASSERT_TRUE(driver->type("edtMonth", "1"));
  ASSERT_TRUE(driver->type("edtDay", "10"));
  driver->run([&] { EXPECT_EQ(Screen().ShownDate, 20270110); });
  EXPECT_EQ(DayRows(), "") << "the list waits for its button";
  ASSERT_TRUE(driver->click("btnFindDay"));
  EXPECT_EQ(DayRows(), "2@900");
  // A month that does not exist leaves the date alone, and the box goes back to the month shown.
  ASSERT_TRUE(driver->type("edtMonth", "19"));
  driver->run([&] {
    EXPECT_EQ(Screen().ShownDate, 20270110);
    EXPECT_EQ(Screen().edtMonth->Text(), "1");
  });
}

TEST_P(ReservationsTest, TheMonthStartsOnItsFirstDaysWeekdayInEitherCalendar) {
  Open(20261215);
  driver->run([&] {
    auto& f = Screen();
    // Beside the calendar kinds the shown day's Hijri date, in either calendar.
    const std::string hijri = core::IntDateToDashText(lib::ConvertDate(20261215));
    EXPECT_EQ(f.lblShownDate->Caption().en, hijri);
    // Item 1 is the Hijri calendar and item 0 the Gregorian. The test calls the click handler
    // itself after setting the item.
    f.gr->setItemIndex(1);
    f.CalendarKindClick();
    EXPECT_EQ(f.lblShownDate->Caption().en, hijri);
    f.gr->setItemIndex(0);
    f.CalendarKindClick();
    // 1 December 2026 is a Tuesday: the fourth column, Saturday being the first.
    std::vector<std::string> c = f.MonthCaptions();
    // The captions count from 0, seven to a week. With the 1st at index 3, day n stands at n + 2,
    // so the 31st is at 33 and index 34 is empty.
    EXPECT_EQ(c[2], "");
    EXPECT_EQ(c[3], "1");
    EXPECT_EQ(c[33], "31");
    EXPECT_EQ(c[34], "");
    // Week and column count from 1: (5 - 1) * 7 + (2 - 1) is index 29, which is day 27.
    f.DayClick(5, 2);  // Sunday of the fifth week
    EXPECT_EQ(f.ShownDate, 20261227);
    // Two months on from December carries into the next year with the day kept.
    f.MoveMonths(2);
    EXPECT_EQ(f.ShownDate, 20270227);
    f.MoveYears(-1);
    EXPECT_EQ(f.ShownDate, 20260227);

    f.gr->setItemIndex(1);
    f.CalendarKindClick();
    ASSERT_TRUE(f.ShowsHijri());
    // Switching calendars keeps the same day. ShownDate now holds a Hijri number, and ConvertDate
    // turns it back to the Gregorian date.
    EXPECT_EQ(lib::ConvertDate(f.ShownDate), 20260227);
    // Integer division drops the day and the 1 puts in the first: 14470510 would give 14470501.
    const int firstDay = f.ShownDate / 100 * 100 + 1;
    // The weekday is taken from the Gregorian date, hence the conversion first. It counts from 1
    // for Saturday, so the caption's index is one less; in column 1 there is no cell before it to
    // check.
    const int column = core::IntDateWeekDay(lib::ConvertDate(firstDay));
    c = f.MonthCaptions();
    EXPECT_EQ(c[static_cast<size_t>(column - 1)], "1");
    if (column > 1) {
      EXPECT_EQ(c[static_cast<size_t>(column - 2)], "");
    }
    const int hijriMonth = f.ShownDate / 100 % 100;
    f.MoveMonths(1);
    // The remainder wraps the year's end: month 12 gives 12 % 12 + 1 = 1, month 5 gives 6.
    EXPECT_EQ(f.ShownDate / 100 % 100, hijriMonth % 12 + 1) << "the next Hijri month";
    f.gr->setItemIndex(0);
    f.CalendarKindClick();
    EXPECT_FALSE(f.ShowsHijri());
  });
}

TEST_P(ReservationsTest, ThePatientPickedGoesIntoTheCurrentReservation) {
  Insert({.doctor = 1, .time = 900}, 1);
  Open();
  driver->run([&] {
    Screen().db_.First();
    Screen().PickPatientClick();
  });
  driver->run([&] {
    auto* picker = driver->session().find<care::TCustSelecTUniForm>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->db1.Locate("Cust_id", db::Variant(2)));
    picker->SelectClick();
  });
  driver->run([&] {
    auto& f = Screen();
    // Choosing a patient only puts the row into editing; nothing reaches the table until the Post.
    EXPECT_EQ(f.db_.State(), lib::DataSetState::Edit);
    f.db_.Post();
  });
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Stored(), "1/1@900:2s1");
}

// A new reservation shows no doctor, clinic or patient as blank cells, not "0"; the patient picked shows
// with the telephone and file at once, before the reservation is saved.
TEST_P(ReservationsTest, APickedPatientShowsWithTelephoneAndFileAtOnce) {
  Open();
  ASSERT_TRUE(driver->click("btnAdd_db_"));
  // Reads the grid's first row anew at each call, as the driver sees it. Cells 2, 3 and 4 are
  // doctor, clinic and patient; 6 and 7 are telephone and file.
  auto row = [&] { return driver->prop("G", "rows").at(0); };
  EXPECT_EQ(row().at(2).asString(), "") << "no doctor yet";
  EXPECT_EQ(row().at(3).asString(), "") << "no clinic yet";
  EXPECT_EQ(row().at(4).asString(), "") << "no patient yet";
  driver->run([&] { Screen().PickPatientClick(); });
  driver->run([&] {
    auto* picker = driver->session().find<care::TCustSelecTUniForm>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->db1.Locate("Cust_id", db::Variant(1)));
    picker->SelectClick();
  });
  const std::string file = Scalar("SELECT Name_e FROM FileTypes WHERE Item_id = 1");
  EXPECT_EQ(row().at(4).asString(), "Ahmad");
  EXPECT_EQ(row().at(6).asString(), " 0501112222, 0509998888");
  EXPECT_EQ(row().at(7).asString(), file);
  // Saved, the reservation is written without them; they stay shown.
  driver->run([&] {
    // The clinic is left unset and is stored as 0, the value the grid shows as blank. Status 1 is
    // not set here either: the new reservation brings it along.
    Screen().db_.FieldByName("Doctor_id").SetAsInteger(1);
    Screen().db_.FieldByName("Trans_time").SetAsInteger(1000);
    Screen().db_.Post();
  });
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Stored(), "1/0@1000:1s1");
  EXPECT_EQ(row().at(6).asString(), " 0501112222, 0509998888");
}

TEST_P(ReservationsTest, PrintingHandsTheDayOrTheSearchToTheReservationsPrintout) {
  std::vector<std::string> printed;
  core::Provide(care::PrintReservationList, [&](const core::TSqlCriteria& c, const std::string& title) {
    std::string values;
    for (const auto& v : c.Params) values += v.AsText() + ";";
    printed.push_back(c.Text + " [" + values + "] " + title);
  });
  Open();
  driver->run([&] {
    auto& f = Screen();
    f.PrintDayClick();
    core::SelectComboCode(*f.cbDoctor_id, "2");
    f.chRecordNo->setChecked(true);
    f.edtNoFrom->setText("3");
    f.edtNoTo->setText("7");
    f.PrintSearchClick();
  });
  ASSERT_EQ(printed.size(), 2u);
  // rfind with position 0 tests for a beginning, so the title after the parameters is left open
  // here.
  EXPECT_EQ(printed[0].rfind("Reservations.Trans_date = ? [" + std::to_string(kTomorrow) + ";]", 0), 0u)
      << printed[0];
  // The parameters follow the order of the conditions, not the order in which the test filled them
  // in: the record numbers 3 and 7 come before doctor 2.
  EXPECT_EQ(printed[1],
            "(Reservations.Booking_Id Between ? And ?) And (Reservations.Doctor_id = ?) [3;7;2;] Record no:3 "
            "_ To:7");
}

TEST_P(ReservationsTest, ChoosingTheDoctorPutsTheClinicOfTheDoctorsDuty) {
  Insert({.doctor = 1, .clinic = 1, .time = 900}, 1);
  // The duty is entered for tomorrow's weekday, because the reservation below is tomorrow. Its
  // 8:00 to 13:00 covers the 9:00 booking.
  int weekday = 0;
  driver->run([&] { weekday = core::IntDateWeekDay(kTomorrow); });
  conn().Execute(
      "INSERT INTO DoctorDuty (Doctor_id, Day_id, Clinic_id, Shift_id, Time_start, Time_end) "
      "VALUES (2, ?, 3, 1, 800, 1300)",
      db::Row{weekday});
  Open();
  // The change goes through the grid cell like a user's choice, not straight into the dataset.
  // Clinic 1 must then have become 3, the clinic of doctor 2's duty.
  ASSERT_TRUE(driver->editCell("G", 0, "Doctor_id", "2")) << driver->lastRejection();
  driver->run([&] { Screen().db_.Post(); });
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Stored(), "2/3@900:1s1");
}

TEST_P(ReservationsTest, ADayPageConversionOfAPassedDayIsNotStored) {
  // The conversion saves through the same checks: the invoice opens, the reservation stays as it was.
  Insert({.date = DaysFromToday(-1), .time = 900}, 1);
  Open(DaysFromToday(-1));
  driver->run([&] {
    Screen().db_.First();
    Screen().ResToInvoiceDayClick();
  });
  driver->answer(web::mrYes);
  EXPECT_EQ(LastBox(), "Incorrect Date");
  EXPECT_EQ(invoices, std::vector<std::string>{"1/1"});
  EXPECT_EQ(Stored(), "1/1@900:1s1");
  // After the refused save the row stays open for editing, while the table keeps status 1.
  driver->run([&] { EXPECT_EQ(Screen().db_.State(), lib::DataSetState::Edit); });
}

TEST(ReservationSmsText, PartsLabelsAndUnicodeEscapes) {
  core::TAppSetupDataRec s;
  // With every part switched on, the parts are joined by dashes. Language 2 uses the Arabic labels
  // and doctor name, 1 the English ones; 20261218 and 930 are written as 18-12-2026 and 9:30.
  s.SMSSendHeader = s.SMSSendPatient = s.SMSSendDoctor = s.SMSSendClinic = s.SMSSendReservations =
      s.SMSSendFooter = true;
  s.SMSHeaderStr = "HDR";
  s.SMSfooterStr = "FTR";
  care::TReservationSmsParts p{"Ali", "سمير", "Samir", "Derm", 20261218, 930};
  s.SMSLang = 2;
  EXPECT_EQ(care::ReservationSmsText(s, p),
            "HDR-المريض Ali-الطبيب _سمير-العياده Derm-الحجز 18-12-2026 9:30-FTR");
  s.SMSLang = 1;
  EXPECT_EQ(care::ReservationSmsText(s, p),
            "HDR-Patient Ali-Doctor Samir-Clinic Derm-Reservation 18-12-2026 9:30-FTR");
  s.SMSSendHeader = s.SMSSendDoctor = s.SMSSendClinic = s.SMSSendReservations = s.SMSSendFooter = false;
  s.smsUniFormat = true;
  p.PatientName = "سا";
  EXPECT_EQ(care::ReservationSmsText(s, p), "-Patient \\u0633\\u0627");

  // The number ends at the first comma or dash and loses its surrounding spaces; a blank phone
  // gives an empty number.
  EXPECT_EQ(care::ReservationSmsNumber(" 0501, 0502"), "0501");
  EXPECT_EQ(care::ReservationSmsNumber("0501-0502"), "0501");
  EXPECT_EQ(care::ReservationSmsNumber("   "), "");
}

TEST_P(ReservationsTest, TheSavedReservationIsTextedToThePatientsFirstNumberWhenSmsIsOn) {
  SmsGatewayStub gateway;
  admin::SetSmsGatewaySelectors({"gw-one", "gw-two.example"});
  driver->run([&] {
    core::TAppSetupDataRec& s = core::UniMainModule()->SetupData;
    s.SMSAllow = true;
    s.SMSDomainName = gateway.host() + "/gw-one";
    s.SMSUserName = "clinic";
    s.SMSPassword = "pw";
    s.SMSSenderName = "Clinic";
    s.SMSLang = 1;
    s.SMSSendPatient = s.SMSSendDoctor = true;
  });
  Open();
  EXPECT_EQ(Book({}), "");
  ASSERT_EQ(gateway.requests().size(), 1u);
  // The message travels URL-encoded in the request line, so it is decoded before the search for
  // plain text.
  const std::string sent = core::UrlDecode(gateway.requests()[0]);
  EXPECT_NE(sent.find("0501112222"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("0509998888"), std::string::npos) << sent;
  // The header is off, so the text begins with the dash of the patient part.
  EXPECT_NE(sent.find("-Patient Ahmad-Doctor Dr Samir"), std::string::npos) << sent;

  // Patient 2's phone is NULL: the booking is still saved, only no message goes out.
  EXPECT_EQ(Book({.time = 1100, .cust = 2}), "");
  EXPECT_EQ(gateway.requests().size(), 1u) << "a patient without a phone gets nothing";
  driver->run([] { core::UniMainModule()->SetupData.SMSAllow = false; });
  EXPECT_EQ(Book({.time = 1200}), "");
  EXPECT_EQ(gateway.requests().size(), 1u) << "SMS switched off";
  admin::SetSmsGatewaySelectors({});
}

TEST_P(ReservationsTest, RightsAreAskedForOpeningAndEachChange) {
  Insert({.doctor = 1, .time = 900}, 1);
  LoginWithRights("Reservations_Day", {.open = false});
  driver->run([] { core::ShowReservationsDay(); });
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  driver->run([&] {
    auto* f = driver->session().find<care::TResByDay>();
    // A refused opening may leave no form at all or one that is not showing; either is accepted.
    EXPECT_TRUE(f == nullptr || !f->Showing());
  });

  // The right to open is not named here and keeps its default, which lets the screen open while
  // adding, editing and deleting are refused.
  LoginWithRights("Reservations_Day", {.add = false, .edit = false, .del = false});
  Open();
  EXPECT_NE(Book({.time = 1000}), "");
  driver->run([&] {
    auto& f = Screen();
    f.db_.First();
    // Without the right the click itself is refused, so there is no question to answer. The same
    // holds for deleting from the search below, although the search itself still runs.
    f.ResToInvoiceDayClick();
  });
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  driver->run([&] {
    auto& f = Screen();
    core::SelectComboCode(*f.cbDoctor_id, "1");
    f.SearchClick();
    f.DeleteSearchClick();
  });
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  EXPECT_EQ(Stored(), "1/1@900:1s1");
  EXPECT_TRUE(invoices.empty());
}

// Runs each TEST_P above once per engine. The two plain TESTs, on typed dates and on the message
// text, need no database and run once.
SORVALDI_INSTANTIATE_BOTH_ENGINES(ReservationsTest);

}  // namespace
