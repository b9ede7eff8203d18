// The sessions of periodic lines: planned one a unit on the days from today, completed and recounted on the
// line, rescheduled while planned, cancelled with the cash line shortened and the books following, kept
// with a line that has a done session, moved with a renumbered bill, and never given to the insured day's
// generated line.
#include <gtest/gtest.h>

#include "billing/billing_start.h"
#include "billing/invoices/edit_invoice.h"
#include "billing/invoices/edit_normal_invoice.h"
#include "billing/invoices/invoice_printouts.h"
#include "billing/periodic/followup_periodic_procs.h"
#include "billing/periodic/periodic_invoice_screens.h"
#include "billing/periodic/periodic_sessions.h"
#include "billing/tests/invoice_fixture.h"
#include "care/front_desk/front_desk_services.h"
#include "core/patient_records.h"
#include "library/int_date.h"
#include "masterdata/contract_classes/contract_class_terms.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/modal_result.h"

namespace billingtest {
namespace {

using V = std::vector<db::Currency>;

class PeriodicSessions : public InvoiceTest {
 protected:
  std::string PostPeriodic(billing::BillHeader& h, billing::BillLine l, int32_t* rowId = nullptr,
                           const core::ContractedCustInfoRec* patient = nullptr) {
    billing::SaveOutcome out;
    std::string r = Run([&](lib::Tx11AdoConnection& c) {
      return billing::PostPeriodicLine(c, h, h.Bill_id, l, out, patient);
    });
    if (rowId) *rowId = l.Row_id;
    return r;
  }
  std::string Complete(billing::LineKey line, int session, bool singleUnit = false) {
    return Run(
        [&](lib::Tx11AdoConnection& c) { return billing::CompleteSession(c, line, session, singleUnit); });
  }
  std::string DeleteLine(billing::BillHeader& h, int rowId,
                         const core::ContractedCustInfoRec* patient = nullptr) {
    billing::SaveOutcome out;
    bool overPaid = false;
    return Run([&](lib::Tx11AdoConnection& c) {
      return patient ? billing::DeleteInsuredLine(c, *patient, h, rowId, out, overPaid)
                     : billing::DeleteBillLine(c, h, rowId, out, overPaid);
    });
  }
  // Patient kAmal under contract 3, class 1 with its terms seeded; the X-ray group bears 10 percent.
  core::ContractedCustInfoRec InsuredPatient(ClassLimits limits = {}) {
    AddInsuredContract(3, 0, 20000101, 29991231, limits);
    masterdata::SeedClassTerms(conn(), 3, 1);
    Exec("Update Classes_Group_Info Set Bear_Type = 1, Bear_Percent = 10 Where Group_id = 2");
    core::ContractedCustInfoRec patient;
    driver->run([&] { EXPECT_TRUE(core::GetContractedCustomerInfo(3, patient, kAmal)); });
    return patient;
  }
  billing::BillHeader NewInsuredBill() {
    billing::BillHeader h = NewBill(billing::kInsuredBill);
    h.Contract_id = 3;
    h.Contract_class_id = 1;
    return h;
  }
  std::vector<billing::Session> Sessions(billing::LineKey line) {
    return billing::LoadLineSessions(conn(), line);
  }
  // "Qty Completed_Num IsCompleted" of a line.
  std::string Counters(billing::LineKey line) {
    return Scalar("Select " + Concat("Qty", "Completed_Num", "IsCompleted") +
                  " From Bills_b Where Bill_type = " + std::to_string(line.Bill_type) + " And Bill_id = " +
                  std::to_string(line.Bill_id) + " And Row_id = " + std::to_string(line.Row_id));
  }
  std::string Concat(const char* a, const char* b, const char* c) {
    return std::string("Cast(") + a + " As Varchar(9)) || ' ' || Cast(" + b +
           " As Varchar(9)) || ' ' || Cast(" + c + " As Varchar(9))";
  }
  std::string Statuses(billing::LineKey line) {
    std::string out;
    for (const billing::Session& s : Sessions(line)) out += std::to_string(s.Status);
    return out;
  }
};

TEST_P(PeriodicSessions, ALineIsPlannedOneSessionAUnitOnTheDaysFromToday) {
  billing::BillHeader h = NewBill(billing::kCashBill);
  h.Bill_date = lib::IntDateAddDays(today, -40);  // a bill of an earlier month: sessions still start today
  int32_t row = 0;
  ASSERT_EQ(PostPeriodic(h, Line(kDressing, 5, "40"), &row), "");
  const std::vector<billing::Session> s = Sessions({billing::kCashBill, h.Bill_id, row});
  ASSERT_EQ(s.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s[i].Row_id, i + 1);
    EXPECT_EQ(s[i].Bill_date, lib::IntDateAddDays(today, i));
    EXPECT_EQ(s[i].Status, billing::kSessionPlanned);
    EXPECT_EQ(s[i].Proc_id, kDressing);
    EXPECT_EQ(s[i].Doctor_id, 1);
    EXPECT_EQ(s[i].Bill_time, s[0].Bill_time);
  }
  EXPECT_EQ(Scalar("Select Count(*) From Bills_a Where IsPeriodic <> 0"), "1");
  EXPECT_EQ(Counters({billing::kCashBill, h.Bill_id, row}), "5 0 0");

  int32_t single = 0;
  ASSERT_EQ(PostPeriodic(h, Line(kXray, 1, "100"), &single), "");
  const std::vector<billing::Session> one = Sessions({billing::kCashBill, h.Bill_id, single});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].Bill_date, today);

  // More sessions than a line can number is refused whole; a posted line is never posted again.
  const std::vector<std::string> before = All();
  const std::string sessionsBefore = Scalar("Select Count(*) From Bills_C");
  EXPECT_EQ(PostPeriodic(h, Line(kDressing, 256, "40")), "A periodic line holds at most 255 sessions.");
  billing::BillLine posted = Line(kDressing, 9, "40");
  posted.Row_id = row;
  EXPECT_EQ(PostPeriodic(h, posted), "(silent)");
  EXPECT_EQ(All(), before);
  EXPECT_EQ(Scalar("Select Count(*) From Bills_C"), sessionsBefore);
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(PeriodicSessions, CompletingSessionsCountsThemOnTheLine) {
  billing::BillHeader h = NewBill(billing::kCashBill);
  int32_t five = 0, single = 0;
  ASSERT_EQ(PostPeriodic(h, Line(kDressing, 5, "40"), &five), "");
  ASSERT_EQ(PostPeriodic(h, Line(kXray, 1, "100"), &single), "");
  const billing::LineKey course{billing::kCashBill, h.Bill_id, five};

  // The invoice screens complete only a single-unit line; the follow-up completes any.
  EXPECT_EQ(Complete(course, 1, true), "(silent)");
  ASSERT_EQ(Complete(course, 1), "");
  ASSERT_EQ(Complete(course, 2), "");
  EXPECT_EQ(Complete(course, 2), "(silent)");  // already done
  EXPECT_EQ(Counters(course), "5 2 0");
  const std::vector<billing::Session> s = Sessions(course);
  EXPECT_EQ(s[1].Status, billing::kSessionDone);
  EXPECT_EQ(s[1].Date_Act, today);
  EXPECT_EQ(billing::SessionShownDate(s[1]), today);

  // A planned session of yesterday is shown expired and can still be completed; a done one keeps its day.
  EXPECT_EQ(Run([&](lib::Tx11AdoConnection& c) {
              return billing::RescheduleSession(c, course, 3, lib::IntDateAddDays(today, -1));
            }),
            "");
  EXPECT_EQ(
      Run([&](lib::Tx11AdoConnection& c) { return billing::RescheduleSession(c, course, 1, 20200101); }),
      "(silent)");
  const billing::Session third = Sessions(course)[2];
  EXPECT_EQ(billing::SessionStatusText(third.Status, third.Bill_date, today, false), "Expired");
  EXPECT_EQ(billing::SessionStatusText(third.Status, third.Bill_date, today, true), "منتهية");
  EXPECT_EQ(Sessions(course)[0].Bill_date, today);
  ASSERT_EQ(Complete(course, 3), "");
  EXPECT_EQ(Counters(course), "5 3 0");

  const billing::LineKey one{billing::kCashBill, h.Bill_id, single};
  ASSERT_EQ(Complete(one, 1, true), "");
  EXPECT_EQ(Counters(one), "1 1 1");

  // A finished line and the sessions of a deleted bill are not completed.
  Exec("Update Bills_a Set Deleted = 1 Where Bill_type = 1 And Bill_id = " + std::to_string(h.Bill_id));
  EXPECT_EQ(Complete(course, 4), "(silent)");
  EXPECT_EQ(Statuses(course), "22200");
}

TEST_P(PeriodicSessions, CancellingTheRestShortensTheCashLineAndTheBooksFollow) {
  billing::BillHeader h = NewBill(billing::kCashBill);
  int32_t six = 0;
  ASSERT_EQ(PostPeriodic(h, Line(kDressing, 6, "40.125")), "");
  ASSERT_EQ(PostPeriodic(h, Line(kDressing, 6, "40.125"), &six), "");
  h.Amount = C("100");
  ASSERT_EQ(Save(h, h.Bill_id), "");
  const billing::LineKey course{billing::kCashBill, h.Bill_id, six};
  ASSERT_EQ(Complete(course, 1), "");
  ASSERT_EQ(Complete(course, 2), "");
  const V before = PatientMonth(kAmal);
  const db::Currency totalBefore = h.Total_Cost;

  ASSERT_EQ(Run([&](lib::Tx11AdoConnection& c) { return billing::CancelRemainingSessions(c, course); }), "");
  EXPECT_EQ(Statuses(course), "221111");
  EXPECT_EQ(Counters(course), "2 2 1");
  const std::optional<billing::BillHeader> after =
      billing::LoadBillHeader(conn(), billing::kCashBill, h.Bill_id);
  ASSERT_TRUE(after);
  const db::Currency cancelled = C("40.125") * 4;
  EXPECT_EQ(after->Total_Cost, totalBefore - cancelled);
  EXPECT_EQ(after->Amount, C("100"));
  EXPECT_EQ(PatientMonth(kAmal)[0], before[0] - cancelled);
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));

  // Once finished the line takes no more cancelling or completing.
  EXPECT_EQ(Run([&](lib::Tx11AdoConnection& c) { return billing::CancelRemainingSessions(c, course); }),
            "(silent)");
  EXPECT_EQ(Complete(course, 3), "(silent)");
}

// A course given a discount by hand, with VAT after the deduction: cancelled after its first session, the
// line keeps one unit with the discount its patient's class gives (none) and its VAT worked out again on
// that unit, as a post of the shortened line would: 33 + 4.95 VAT makes 37.95, rounded to 38.
TEST_P(PeriodicSessions, CancellingTheRestWorksTheLinesVatOutAgain) {
  driver->run([] {
    core::TUniMainModule* m = core::UniMainModule();
    m->SetupData.RoundingNormalInvoice = 4;
    m->SetupData.Calculate_the_tax_on_the_price_after_deduction = true;
  });
  billing::BillHeader h = NewBill(billing::kCashBill);
  int32_t row = 0;
  ASSERT_EQ(PostPeriodic(h, Line(kDressing, 3, "33", "9", "15"), &row), "");
  const billing::LineKey course{billing::kCashBill, h.Bill_id, row};
  const std::string line =
      "Select VAT_B From Bills_b Where Bill_type = 1 And Bill_id = " + std::to_string(h.Bill_id) +
      " And Row_id = " + std::to_string(row);
  EXPECT_EQ(Money(line), C("4.5"));  // (99 - 9) x 15 % over 3 units
  EXPECT_EQ(h.Total_Cost, C("112.5"));
  ASSERT_EQ(Complete(course, 1), "");

  ASSERT_EQ(Run([&](lib::Tx11AdoConnection& c) { return billing::CancelRemainingSessions(c, course); }), "");
  EXPECT_EQ(Counters(course), "1 1 1");
  EXPECT_EQ(Money(line), C("4.95"));
  const std::optional<billing::BillHeader> after =
      billing::LoadBillHeader(conn(), billing::kCashBill, h.Bill_id);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->VAT_B, C("4.95"));
  EXPECT_EQ(after->Pat_disc, C("0"));
  EXPECT_EQ(after->Total_Cost, C("38"));
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(PeriodicSessions, ALineWithADoneSessionIsKeptAndOthersGoWithTheirSessions) {
  billing::BillHeader h = NewBill(billing::kCashBill);
  int32_t kept = 0, dropped = 0;
  ASSERT_EQ(PostPeriodic(h, Line(kDressing, 3, "40"), &kept), "");
  ASSERT_EQ(PostPeriodic(h, Line(kXray, 2, "100"), &dropped), "");
  ASSERT_EQ(Complete({billing::kCashBill, h.Bill_id, kept}, 1), "");

  EXPECT_EQ(DeleteLine(h, kept), "(silent)");
  EXPECT_EQ(Sessions({billing::kCashBill, h.Bill_id, kept}).size(), 3u);
  ASSERT_EQ(DeleteLine(h, dropped), "");
  EXPECT_EQ(Scalar("Select Count(*) From Bills_b Where Bill_type = 1"), "1");
  EXPECT_TRUE(Sessions({billing::kCashBill, h.Bill_id, dropped}).empty());
  EXPECT_EQ(h.Total_Cost, C("120"));
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

// A periodic bill opened in the plain cash or insured screen: its lines are deleted with their sessions there
// too, and a line with a done session stays.
TEST_P(PeriodicSessions, ThePlainScreensDeleteALineWithItsSessions) {
  AddInsuredContract(3, 0, 20000101, 29991231, {"-1", "-1", false});
  masterdata::SeedClassTerms(conn(), 3, 1);
  core::ContractedCustInfoRec patient;
  driver->run([&] { ASSERT_TRUE(core::GetContractedCustomerInfo(3, patient, kAmal)); });
  struct Screen {
    int type;
    std::function<void(int32_t Bill_id)> open;
  };
  const Screen screens[] = {
      {billing::kCashBill, [](int32_t bill) { billing::EditNormalInvoice(bill, 0, kAmal); }},
      {billing::kInsuredBill, [](int32_t bill) { billing::EditInvoice(bill, 3, 1, "C-77", kAmal); }},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.type);
    billing::BillHeader h = NewBill(screen.type);
    h.Contract_id = screen.type == billing::kInsuredBill ? 3 : 0;
    h.Contract_class_id = screen.type == billing::kInsuredBill ? 1 : 0;
    const core::ContractedCustInfoRec* insured = screen.type == billing::kInsuredBill ? &patient : nullptr;
    int32_t kept = 0, dropped = 0;
    ASSERT_EQ(PostPeriodic(h, Line(kDressing, 3, "40"), &kept, insured), "");
    ASSERT_EQ(PostPeriodic(h, Line(kXray, 2, "100"), &dropped, insured), "");
    ASSERT_EQ(Complete({screen.type, h.Bill_id, kept}, 1), "");

    driver->run([&] { screen.open(h.Bill_id); });
    ASSERT_TRUE(driver->click("btnOK"));  // the patient's last visit
    for (int row : {0, 1}) {
      ASSERT_TRUE(driver->selectRow("G", row));
      ASSERT_TRUE(driver->click("btnDeleteLine"));
      ASSERT_TRUE(driver->answer(web::mrYes));
    }
    EXPECT_EQ(Counters({screen.type, h.Bill_id, kept}), "3 1 0");
    EXPECT_EQ(Statuses({screen.type, h.Bill_id, kept}), "200");
    EXPECT_EQ(Scalar("Select Count(*) From Bills_b Where Bill_type = " + std::to_string(screen.type) +
                     " And Bill_id = " + std::to_string(h.Bill_id)),
              "1");
    EXPECT_TRUE(Sessions({screen.type, h.Bill_id, dropped}).empty());
    driver->closeTopForm();
  }
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(PeriodicSessions, ARenumberedBillTakesItsLinesAndSessions) {
  billing::BillHeader h = NewBill(billing::kCashBill);
  int32_t row = 0;
  ASSERT_EQ(PostPeriodic(h, Line(kDressing, 2, "40"), &row), "");
  const int32_t old = h.Bill_id;
  h.Bill_id = 7;
  ASSERT_EQ(Save(h, old), "");
  EXPECT_EQ(Scalar("Select Count(*) From Bills_b Where Bill_type = 1 And Bill_id = 7"), "1");
  EXPECT_EQ(Sessions({billing::kCashBill, 7, row}).size(), 2u);
  EXPECT_EQ(Scalar("Select Count(*) From Bills_C Where Bill_id = " + std::to_string(old)), "0");
}

TEST_P(PeriodicSessions, TheInsuredDaysGeneratedLineHasNoSessions) {
  // The class holds the patient to a payment of 60 a day.
  const core::ContractedCustInfoRec patient = InsuredPatient({"-1", "60", false});
  billing::BillHeader h = NewInsuredBill();

  int32_t row = 0;
  ASSERT_EQ(PostPeriodic(h, Line(kXray, 4, "100"), &row, &patient), "");
  EXPECT_EQ(Scalar("Select Count(*) From Bills_b Where Bill_type = 2 And Proc_id < 0"), "1");
  EXPECT_EQ(Sessions({billing::kInsuredBill, h.Bill_id, row}).size(), 4u);
  EXPECT_EQ(Scalar("Select Count(*) From Bills_C"), "4");

  // The line goes with its sessions; a later line is planned whole, whatever number it takes.
  ASSERT_EQ(DeleteLine(h, row, &patient), "");
  EXPECT_EQ(Scalar("Select Count(*) From Bills_C"), "0");
  int32_t next = 0;
  ASSERT_EQ(PostPeriodic(h, Line(kXray, 2, "100"), &next, &patient), "");
  EXPECT_EQ(Statuses({billing::kInsuredBill, h.Bill_id, next}), "00");
  EXPECT_EQ(Scalar("Select Count(*) From Bills_C"), "2");
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(PeriodicSessions, TheFollowUpListsOpenCoursesAndCompletesTheirSessions) {
  billing::BillHeader cash = NewBill(billing::kCashBill);
  int32_t course = 0;
  ASSERT_EQ(PostPeriodic(cash, Line(kDressing, 3, "40"), &course), "");
  billing::BillHeader other = NewBill(billing::kCashBill, kBasem, 2);
  ASSERT_EQ(PostPeriodic(other, Line(kXray, 2, "100")), "");
  billing::BillHeader plain = NewBill(billing::kCashBill);
  ASSERT_EQ(Post(plain, Line(kXray, 1, "100")), "");  // not periodic: never listed

  // The front desk's button reaches the screen through the services billing registers.
  driver->run([] {
    billing::RegisterBilling();
    care::OpenPeriodicFollowUp();
  });
  auto lines = [&] {
    std::vector<std::string> out;
    driver->run([&] {
      for (const billing::OpenPeriodicLine& l :
           driver->session().get<billing::TFollowUpPeriodicProcs>().Lines())
        out.push_back(std::to_string(l.Key.Bill_id) + "/" + std::to_string(l.Key.Row_id));
    });
    return out;
  };
  const std::string first = std::to_string(cash.Bill_id) + "/" + std::to_string(course);
  const std::string second = std::to_string(other.Bill_id) + "/1";
  EXPECT_EQ(lines(), (std::vector<std::string>{first, second}));
  driver->type("BillID", std::to_string(other.Bill_id));
  driver->click("btnFind");
  EXPECT_EQ(lines(), (std::vector<std::string>{second}));
  driver->click("btnEmpty");
  // An English session finds a patient who has only an Arabic name by that name.
  driver->type("Cust_name_", "باس");
  driver->click("btnFind");
  EXPECT_EQ(lines(), (std::vector<std::string>{second}));
  driver->click("btnEmpty");

  // Session 2 of the first course done; hidden until asked for; Collect offered since all is due.
  driver->selectRow("G", 0);
  driver->selectRow("G2", 1);
  ASSERT_TRUE(driver->click("btnCompleteProc"));
  EXPECT_EQ(Statuses({billing::kCashBill, cash.Bill_id, course}), "020");
  std::string shown;
  bool collect = false;
  auto look = [&] {
    driver->run([&] {
      auto& f = driver->session().get<billing::TFollowUpPeriodicProcs>();
      shown.clear();
      for (int r = 0; r < f.G2->source()->rowCount(); ++r) shown += f.G2->source()->cellText(r, 0);
      collect = f.btnCollect->Enabled();
    });
  };
  look();
  EXPECT_EQ(shown, "13");
  EXPECT_TRUE(collect);
  driver->check("cbShowCompleted", true);
  look();
  EXPECT_EQ(shown, "123");

  // Collect: the voucher proposes what is due; once it is paid, the list is loaded again on the way back.
  ASSERT_TRUE(driver->click("btnCollect"));
  ASSERT_EQ(driver->formCaption(), "  Collecting voucher");
  ASSERT_TRUE(driver->click("btn_Save_db"));
  driver->closeTopForm();
  ASSERT_EQ(driver->formCaption(), "Follow Up Periodic Procs");
  look();
  EXPECT_FALSE(collect);

  // The cash bill opened from here: what changed meanwhile shows once the user is back.
  ASSERT_TRUE(driver->click("btnOpenBill"));
  ASSERT_TRUE(driver->click("btnOK"));  // the patient's last visit
  ASSERT_EQ(driver->formCaption(), "Normal Periodic Procs");
  Exec("Update Bills_b Set Completed_Num = 1 Where Bill_id = " + std::to_string(other.Bill_id));
  ASSERT_TRUE(driver->click("btnClose"));
  ASSERT_EQ(driver->formCaption(), "Follow Up Periodic Procs");
  int counted = 0;
  driver->run([&] {
    counted = driver->session().get<billing::TFollowUpPeriodicProcs>().Lines().at(1).Completed_Num;
  });
  EXPECT_EQ(counted, 1);

  // Cancelling the rest finishes the course: it leaves the list and the books follow.
  ASSERT_TRUE(driver->click("btnCancelRemainProcs"));
  EXPECT_EQ(lines(), (std::vector<std::string>{second}));
  EXPECT_EQ(Counters({billing::kCashBill, cash.Bill_id, course}), "1 1 1");
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));

  // The doctor's list holds only the logged-in doctor's bills.
  driver->closeTopForm();
  driver->run([] {
    core::UniMainModule()->UserInfo.Doctor_id = 1;
    care::OpenDoctorPeriodicFollowUp(1);
  });
  EXPECT_TRUE(lines().empty());
}

TEST_P(PeriodicSessions, TheCashPeriodicScreenPlansSessionsAndKeepsPostedLines) {
  std::vector<std::string> printed;
  driver->run([&] {
    billing::RegisterBilling();
    core::Provide(billing::PrintReceipt, [&printed](int count, int32_t id, int32_t contract) {
      printed.push_back(std::to_string(count) + "/" + std::to_string(id) + "/" + std::to_string(contract));
      return true;
    });
    care::OpenNormalPeriodicInvoice(0, 1, kAmal);
  });
  ASSERT_TRUE(driver->click("btnOK"));  // the patient's last visit
  ASSERT_EQ(driver->formCaption(), "Normal Periodic Procs");
  // A course is discounted line by line by amount: no discount of the whole bill, none by a whole percent.
  for (const char* absent : {"xPat_disc", "xpatDiscp", "btnLineDiscount", "btnCollectAll"})
    EXPECT_FALSE(driver->visible(absent)) << absent;
  EXPECT_TRUE(driver->visible("btnDiscountAmount"));
  auto rows = [&] {
    int n = 0;
    driver->run([&] {
      auto& f = driver->session().get<billing::TEditNormalPeriodicProcs>();
      EXPECT_FALSE(f.G->column("PatDicP")->visible);
      n = f.Rows.rowCount();
    });
    return n;
  };
  EXPECT_FALSE(driver->enabled("btnPrint"));  // no receipt yet

  ASSERT_TRUE(driver->choose("cmbClinic", 0));
  ASSERT_TRUE(driver->editCell("G", 0, "Proc_id", std::to_string(kDressing)));
  ASSERT_TRUE(driver->editCell("G", 0, "Qty", "3"));
  ASSERT_TRUE(driver->click("btnSaveBill"));
  EXPECT_EQ(Statuses({billing::kCashBill, 1, 1}), "000");
  EXPECT_EQ(Scalar("Select Count(*) From Bills_a Where IsPeriodic <> 0"), "1");

  // No empty line follows the post: the posted line stays selected, shows its sessions, takes no typing.
  EXPECT_EQ(rows(), 1);
  EXPECT_FALSE(driver->editCell("G", 0, "Qty", "5"));
  std::string shown;
  driver->run([&] {
    auto& f = driver->session().get<billing::TEditNormalPeriodicProcs>();
    for (int r = 0; r < f.Sessions->G2->source()->rowCount(); ++r)
      shown += f.Sessions->G2->source()->cellText(r, 2) + ",";
  });
  EXPECT_EQ(shown, "Active,Active,Active,");

  // Space opens the pickers and the discount prompt on the line being entered, never on a posted line;
  // so does entering the name of a line without a service. The code takes digits only.
  auto opens = [&](const char* event, int row, const char* field) {
    web::Json at = web::Json::object();
    at["row"] = row;
    at["field"] = field;
    EXPECT_TRUE(driver->send(driver->topFormId(), "G", event, at));
    const std::string opened = driver->formCaption();
    while (!driver->boxes().empty() && driver->answer(web::mrOk)) {
    }  // a picker with nothing to pick says so
    if (opened != "Normal Periodic Procs") driver->closeTopForm();
    return opened;
  };
  auto space = [&](int row, const char* field) { return opens("space", row, field); };
  EXPECT_EQ(space(0, "Name"), "Normal Periodic Procs");
  EXPECT_EQ(opens("colenter", 0, "Name"), "Normal Periodic Procs");
  ASSERT_TRUE(driver->pressShortcut("Insert"));
  EXPECT_EQ(space(1, "Proc_id"), "Select Service");
  EXPECT_EQ(space(1, "Tech"), "Select Technician");
  EXPECT_EQ(opens("colenter", 1, "Name"), "Select Service");
  EXPECT_EQ(opens("colenter", 1, "Qty"), "Normal Periodic Procs");
  EXPECT_FALSE(driver->editCell("G", 1, "Proc_id", "1x"));
  ASSERT_TRUE(driver->editCell("G", 1, "Proc_id", std::to_string(kXray)));
  EXPECT_EQ(opens("colenter", 1, "Name"), "Normal Periodic Procs");
  EXPECT_EQ(space(1, "Pat_disc"), "Discount percentage");

  // Cancel drops only the line being entered: a paid amount typed meanwhile stays to be saved.
  ASSERT_TRUE(driver->type("xAmount", "50"));
  ASSERT_TRUE(driver->pressShortcut("Ctrl+F12"));
  EXPECT_EQ(rows(), 1);
  ASSERT_TRUE(driver->click("btnSaveBill"));
  EXPECT_EQ(Scalar("Select Amount From Bills_a"), "50");
  EXPECT_EQ(printed, (std::vector<std::string>{"1/1/0"}));

  // Print prints the stored receipt and posts nothing first.
  ASSERT_TRUE(driver->enabled("btnPrint"));
  ASSERT_TRUE(driver->click("btnNewLine"));
  ASSERT_TRUE(driver->editCell("G", 1, "Proc_id", std::to_string(kXray)));
  ASSERT_TRUE(driver->pressShortcut("F10"));
  EXPECT_EQ(printed.size(), 2u);
  EXPECT_EQ(Scalar("Select Count(*) From Bills_b"), "1");
  ASSERT_TRUE(driver->click("btnSaveBill"));
  EXPECT_EQ(rows(), 2);

  // A single-unit course is completed here.
  ASSERT_TRUE(driver->selectRow("G", 1));
  ASSERT_TRUE(driver->click("btnCompleteProc"));
  EXPECT_EQ(Counters({billing::kCashBill, 1, 2}), "1 1 1");

  // The line with a done session stays; the other goes with its sessions.
  ASSERT_TRUE(driver->selectRow("G", 1));
  driver->pressShortcut("Ctrl+Delete");
  driver->answer(web::mrYes);
  EXPECT_EQ(Scalar("Select Count(*) From Bills_b"), "2");
  ASSERT_TRUE(driver->selectRow("G", 0));
  driver->pressShortcut("Ctrl+Delete");
  ASSERT_FALSE(driver->boxes().empty());
  EXPECT_EQ(driver->boxes().back().text, "All procedures will be deleted.");
  driver->answer(web::mrYes);
  EXPECT_EQ(Scalar("Select Count(*) From Bills_b"), "1");
  EXPECT_EQ(Scalar("Select Count(*) From Bills_C"), "1");
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
  driver->run([] { core::Withdraw(billing::PrintReceipt); });
}

TEST_P(PeriodicSessions, APeriodicBillTakesThePeriodicScreensRights) {
  billing::BillHeader h = NewBill(billing::kCashBill);
  h.IsPeriodic = true;
  LoginWithRights("Edit_Normal_Invoice", {});
  EXPECT_EQ(PostPeriodic(h, Line(kDressing, 2, "40")), "You do not have permission to do this task");
  LoginWithRights("Edit_Normal_PeriodicProcs", {});
  int32_t row = 0;
  ASSERT_EQ(PostPeriodic(h, Line(kDressing, 2, "40"), &row), "");
  LoginWithRights("Edit_Normal_PeriodicProcs", {.del = false});
  EXPECT_EQ(DeleteLine(h, row), "You do not have permission to do this task");
  EXPECT_EQ(Sessions({billing::kCashBill, h.Bill_id, row}).size(), 2u);

  // A line is added to a course under the Edit right, not the Add right.
  LoginWithRights("Edit_Normal_PeriodicProcs", {.edit = false});
  EXPECT_EQ(PostPeriodic(h, Line(kXray, 1, "100")), "You do not have permission to do this task");
  LoginWithRights("Edit_Normal_PeriodicProcs", {.add = false});
  EXPECT_EQ(PostPeriodic(h, Line(kXray, 1, "100")), "");
}

TEST_P(PeriodicSessions, TheInsuredPeriodicScreenKeepsTheDaysLineWithoutSessions) {
  // The class holds the patient to 60 a day; the X-ray bears 10 percent.
  AddInsuredContract(3, 0, 20000101, 29991231, {"-1", "60", false});
  Exec(
      "Insert Into Classes_Group_Info (Class_id, Contract_id, Group_id, Discount, Bear_Percent, Bear_Amount, "
      "Max_Day_Bear, Coverage, Bear_Type, VAT) Values (1, 3, 2, -1, 10, -1, -1, -1, 1, 0)");
  Exec(
      "Insert Into Classes_Service_Info (Class_id, Contract_id, Group_id, Proc_id, Is_Excepted, Discount, "
      "Bear_Percent, Bear_Amount, Coverage, VAT) Values (1, 3, 2, 12, 0, -1, 10, -1, -1, 0)");
  driver->run([] {
    billing::RegisterBilling();
    care::OpenInsuredPeriodicInvoice(0, 3, 1, "C-77", kAmal);
  });
  ASSERT_TRUE(driver->click("btnOK"));  // the patient's last visit
  ASSERT_EQ(driver->formCaption(), "Insurance Periodic Invoice");
  ASSERT_TRUE(driver->choose("cmbDoctor", 0));
  ASSERT_TRUE(driver->choose("cmbClinic", 0));
  ASSERT_TRUE(driver->editCell("G", 0, "Proc_id", std::to_string(kXray)));
  ASSERT_TRUE(driver->editCell("G", 0, "Qty", "4"));
  ASSERT_TRUE(driver->click("btnSaveBill"));
  EXPECT_EQ(Scalar("Select Count(*) From Bills_b Where Proc_id < 0"), "1");
  EXPECT_EQ(Statuses({billing::kInsuredBill, 1, 1}), "0000");
  EXPECT_EQ(Scalar("Select Count(*) From Bills_C"), "4");

  // The day's line is not deleted; the course goes with its sessions, and the day's line with it.
  ASSERT_TRUE(driver->selectRow("G", 1));
  ASSERT_TRUE(driver->click("btnDeleteLine"));
  EXPECT_TRUE(driver->boxes().empty());
  EXPECT_EQ(Scalar("Select Count(*) From Bills_b"), "2");
  ASSERT_TRUE(driver->selectRow("G", 0));
  ASSERT_TRUE(driver->click("btnDeleteLine"));
  ASSERT_FALSE(driver->boxes().empty());
  EXPECT_EQ(driver->boxes().back().text, "All procedures will be deleted.");
  ASSERT_TRUE(driver->answer(web::mrYes));
  EXPECT_EQ(Scalar("Select Count(*) From Bills_b"), "0");
  EXPECT_EQ(Scalar("Select Count(*) From Bills_C"), "0");
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

// An insured course asks its screen's Edit right for every change, and nothing else: a course opened without
// it is only looked at.
TEST_P(PeriodicSessions, TheInsuredCourseAsksOnlyTheEditRight) {
  const core::ContractedCustInfoRec patient = InsuredPatient();
  billing::BillHeader h = NewInsuredBill();
  h.IsPeriodic = true;

  LoginWithRights("Edit_InsurPeriodic_Invoice", {.add = false, .del = false});
  int32_t row = 0, other = 0;
  ASSERT_EQ(PostPeriodic(h, Line(kXray, 2, "100"), &row, &patient), "");
  ASSERT_EQ(PostPeriodic(h, Line(kXray, 1, "100"), &other, &patient), "");
  ASSERT_EQ(DeleteLine(h, other, &patient), "");

  LoginWithRights("Edit_InsurPeriodic_Invoice", {.edit = false});
  const std::vector<std::string> before = All();
  const std::string refused = "You do not have permission to do this task";
  EXPECT_EQ(PostPeriodic(h, Line(kXray, 1, "100"), nullptr, &patient), refused);
  EXPECT_EQ(DeleteLine(h, row, &patient), refused);
  h.Amount = C("5");
  EXPECT_EQ(Save(h, h.Bill_id), refused);

  driver->run([&] {
    billing::RegisterBilling();
    care::OpenInsuredPeriodicInvoice(h.Bill_id, 3, 1, "C-77", kAmal);
  });
  ASSERT_TRUE(driver->click("btnOK"));  // the patient's last visit
  ASSERT_EQ(driver->formCaption(), "Insurance Periodic Invoice");
  for (const char* off :
       {"pnlHeader", "G", "btnAddService", "btnNewLine", "btnTechnician", "btnDeleteLine", "pnlSessions"})
    EXPECT_FALSE(driver->enabled(off)) << off;
  EXPECT_FALSE(driver->pressShortcut("Insert"));
  EXPECT_FALSE(driver->selectRow("G", 0));
  EXPECT_FALSE(driver->pressShortcut("Ctrl+Delete"));
  EXPECT_TRUE(driver->boxes().empty());
  EXPECT_EQ(All(), before);
}

// The insured course keeps the visit day's generated line even for a class that only caps the day
// (IsMaxDayBear), where the plain insured bill adds none; a post leaves the posted line selected; a
// renumbered course shows its lines and sessions under the new number.
TEST_P(PeriodicSessions, TheInsuredCourseKeepsTheDaysLineWhateverTheClassFlag) {
  const core::ContractedCustInfoRec patient = InsuredPatient({"-1", "60", true});
  billing::BillHeader plain = NewInsuredBill();
  billing::SaveOutcome out;
  ASSERT_EQ(Run([&](lib::Tx11AdoConnection& c) {
              billing::BillLine l = Line(kXray, 1, "100");
              return billing::PostInsuredLine(c, patient, plain, 0, l, out);
            }),
            "");
  EXPECT_EQ(Scalar("Select Count(*) From Bills_b Where Proc_id < 0"), "0");

  driver->run([] {
    billing::RegisterBilling();
    core::UniMainModule()->SetupData.InvoiceVoucherID_allowed = true;
    care::OpenInsuredPeriodicInvoice(0, 3, 1, "C-77", kAmal);
  });
  ASSERT_TRUE(driver->click("btnOK"));  // the patient's last visit
  ASSERT_TRUE(driver->choose("cmbDoctor", 0));
  ASSERT_TRUE(driver->choose("cmbClinic", 0));
  ASSERT_TRUE(driver->editCell("G", 0, "Proc_id", std::to_string(kXray)));
  ASSERT_TRUE(driver->editCell("G", 0, "Qty", "2"));
  ASSERT_TRUE(driver->click("btnSaveBill"));
  const int32_t course = plain.Bill_id + 1;
  // The patient bears 10 of the plain bill and 20 of the course: the day's line makes up the other 30.
  EXPECT_EQ(Money("Select Unit_price From Bills_b Where Proc_id < 0 And Bill_id = " + std::to_string(course)),
            C("30"));

  // The posted line stays selected with its sessions, above the day's line, and no empty line follows;
  // the next line is asked for and posted the same way.
  auto shown = [&] {
    std::string out;
    driver->run([&] {
      auto& f = driver->session().get<billing::TEditInsurPeriodicInvoice>();
      out = std::to_string(f.Rows.rowCount()) + " rows, line " + f.Rows.row(f.Rows.currentRow())[0] + ", " +
            std::to_string(f.Sessions->G2->source()->rowCount()) + " sessions";
    });
    return out;
  };
  EXPECT_EQ(shown(), "2 rows, line 1, 2 sessions");
  ASSERT_TRUE(driver->pressShortcut("Insert"));
  ASSERT_TRUE(driver->editCell("G", 2, "Proc_id", std::to_string(kXray)));
  ASSERT_TRUE(driver->click("btnSaveBill"));
  EXPECT_EQ(shown(), "3 rows, line 2, 1 sessions");
  EXPECT_EQ(Money("Select Unit_price From Bills_b Where Proc_id < 0"), C("20"));

  ASSERT_TRUE(driver->type("xBill_id", "9"));
  ASSERT_TRUE(driver->click("btnSaveBill"));
  ASSERT_TRUE(driver->selectRow("G", 0));
  EXPECT_EQ(shown(), "3 rows, line 1, 2 sessions");
  EXPECT_EQ(Scalar("Select Count(*) From Bills_C Where Bill_id = 9"), "3");
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

}  // namespace

SORVALDI_INSTANTIATE_BOTH_ENGINES(PeriodicSessions);

}  // namespace billingtest
