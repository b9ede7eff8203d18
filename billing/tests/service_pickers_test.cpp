// The invoice pickers of a service and of a technician: which rows each lists for a clinic and a typed name
// (the name always a bound value), and how each hands its choice back through the callback.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "billing/pickers/picker_records.h"
#include "billing/pickers/select_service_item.h"
#include "billing/pickers/select_technical.h"
#include "platform/web/db_grid.h"
#include "platform/web/session.h"
#include "tests/support/list_screen_fixture.h"

namespace billingtest {
namespace {

// Gives each test a clinic with six active services and one inactive, another whose only service
// is inactive, and a handful of technicians, then checks the pickers in two ways: by running the
// query a picker builds straight on the database, and by driving the shown form in a session and
// reading its grid and what its callback receives.
class ServicePickers : public masterdatatest::ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    // A skip raised in the base SetUp only returns from that function, so without this check the
    // inserts below would still run.
    if (IsSkipped()) return;
    // Group 90 belongs to clinic 5, group 91 to clinic 6 and has only an inactive service.
    Exec("Insert Into Proc_a (Item_id, Name_a, Name_e, Clinic_id) Values (90, 'ج', 'Skin', 5)");
    Exec("Insert Into Proc_a (Item_id, Name_a, Name_e, Clinic_id) Values (91, 'د', 'Old', 6)");
    // The rows are near misses for one another: 902 starts in lower case where 901 does not, 906
    // would match 100%_ if % and _ acted as wildcards, and 907 starts with Ab but is inactive. The
    // doubled quote in 904 is SQL escaping; the stored name is O'Neil fix.
    const char* services[] = {
        "(901, 90, 'أبراسيون', 'Abrasion', 100, 80, 1)", "(902, 90, 'بزل', 'abscess drain', 50, 0, 1)",
        "(903, 90, 'جسر', 'Bridge', 300, 250, 1)",       "(904, 90, 'أونيل', 'O''Neil fix', 10, 0, 1)",
        "(905, 90, 'نسبة', '100%_x', 10, 0, 1)",         "(906, 90, 'ألف', '1000 units', 10, 0, 1)",
        "(907, 90, 'قديم', 'Abc old', 10, 0, 0)",        "(911, 91, 'متوقف', 'Stopped', 10, 0, 0)",
    };
    for (const char* s : services)
      Exec(std::string("Insert Into Proc_b (Proc_id, Group_id, Name_a, Name_e, Cost, Offer_cost, Is_active) "
                       "Values ") +
           s);
    // Three rows must stay out of clinic 5's list for different reasons: 3 is inactive, 4 belongs
    // to clinic 6, and 0 is active in clinic 5 but has number 0.
    const char* technicians[] = {
        "(1, 5, 'سامي', 'Sami', 'Nurse', 1, 903)",  "(2, 5, 'أحمد', 'Ahmad', 'Dental technician', 1, 901)",
        "(3, 5, 'علي', 'Ali', 'Nurse', 0, 0)",      "(4, 6, 'منى', 'Mona', 'Nurse', 1, 0)",
        "(5, 5, 'أمل', 'Amal', 'Assistant', 1, 0)", "(0, 5, 'لا أحد', 'Nobody', '', 1, 0)",
    };
    for (const char* t : technicians)
      Exec(std::string("Insert Into technical_b (Tech_id, Clinic_id, TechName_a, TechName_e, Job, Is_active, "
                       "Proc_id) Values ") +
           t);
  }

  // The first column of every row the statement gives, as numbers.
  std::vector<int> Ids(const core::TSqlQuery& q) {
    // Keeps the order in which the database returns the rows, so comparing the result with an
    // expected list checks the sort as well as the filter.
    std::vector<int> ids;
    for (const auto& row : conn().Query(q.SQL, q.Params).rows)
      ids.push_back(static_cast<int>(row.at(0).AsInt()));
    return ids;
  }
  // The key column of the rows a shown picker's grid holds, top to bottom.
  std::vector<int> GridIds(lib::Tx60ADODataSet& ds, const char* key) {
    std::vector<int> ids;
    // The dataset belongs to the form, so it is read inside the session's run. A closed dataset
    // gives an empty list, the same as one without rows.
    driver->run([&] {
      if (!ds.Active()) return;
      ds.ForEachRow([&](const lib::DataSetRow& r) { ids.push_back(static_cast<int>(r.Value(key).AsInt())); });
    });
    return ids;
  }
  template <class F>
  F* Top() {
    // Stays null when the top form is of another type or there is none, so callers assert on it
    // before use. The tests ask again after opening another picker whose form they read.
    F* form = nullptr;
    driver->run([&] { form = dynamic_cast<F*>(driver->session().formById(driver->topFormId())); });
    return form;
  }
};

TEST_P(ServicePickers, ServiceListFollowsGroupActiveFlagTypedNameAndOrder) {
  struct Case {
    const char* what;
    int group;
    const char* typed;
    bool arabic;
    core::TPickerSort sort;
    // Expected numbers in list order. By Arabic name, for instance, 906 comes before 904 because
    // the second letter of its name sorts earlier, although its number is higher.
    std::vector<int> ids;
  } cases[] = {
      {"the group's active services", 90, "", false, core::TPickerSort::Id, {901, 902, 903, 904, 905, 906}},
      {"a blank box is no filter", 90, "  ", false, core::TPickerSort::Id, {901, 902, 903, 904, 905, 906}},
      {"name start without letter case", 90, "ab", false, core::TPickerSort::Id, {901, 902}},
      {"a quote is a letter", 90, "O'N", false, core::TPickerSort::Id, {904}},
      {"% and _ match only themselves", 90, "100%_", false, core::TPickerSort::Id, {905}},
      {"* matches any run", 90, "*dr", false, core::TPickerSort::Id, {902}},
      {"Arabic sessions search the Arabic name", 90, "أ", true, core::TPickerSort::Id, {901, 904, 906}},
      {"and English ones too", 90, "أ", false, core::TPickerSort::Id, {901, 904, 906}},
      {"Arabic sessions search the English name", 90, "ab", true, core::TPickerSort::Id, {901, 902}},
      {"ordered by the Arabic name", 90, "", true, core::TPickerSort::Name, {901, 906, 904, 902, 903, 905}},
      {"a typed name survives the sort", 90, "أ", true, core::TPickerSort::Name, {901, 906, 904}},
      {"SQL in the box is only text", 90, "x' Or 1=1 --", false, core::TPickerSort::Id, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The typed text goes in as it stands and the query runs with its own parameters, so the case
    // with SQL in the box must find no service instead of listing them all.
    EXPECT_EQ(Ids(billing::ServicePickerQuery(c.group, c.typed, c.arabic, c.sort)), c.ids);
  }
  // No group: every group's active services, none of the inactive ones.
  std::vector<int> all = Ids(billing::ServicePickerQuery(0, "", false, core::TPickerSort::Id));
  // The expected count is taken from the table itself, so services other than those inserted here
  // don't upset it. It is compared as text because Scalar gives text.
  EXPECT_EQ(std::to_string(all.size()),
            Scalar("Select Count(*) From Proc_b Where Is_active <> 0 And Proc_id > 0"));
  // Equal counts alone could hide an inactive service standing in for an active one, so both
  // inactive numbers are looked for by themselves.
  for (int inactive : {907, 911}) EXPECT_EQ(std::count(all.begin(), all.end(), inactive), 0);
}

TEST_P(ServicePickers, TechnicianListFollowsClinicActiveFlagTypedNameAndOrder) {
  struct Case {
    const char* what;
    int clinic;
    const char* typed;
    bool arabic;
    core::TPickerSort sort;
    // Typing a gives 2 and 5 (Ahmad, Amal) but not 3, since Ali is inactive; by name the order is
    // Ahmad, Amal, Sami, which is 2, 5, 1.
    std::vector<int> ids;
  } cases[] = {
      {"the clinic's active technicians by number", 5, "", false, core::TPickerSort::Id, {1, 2, 5}},
      {"another clinic", 6, "", false, core::TPickerSort::Id, {4}},
      {"a clinic without technicians", 7, "", false, core::TPickerSort::Id, {}},
      {"name start without letter case", 5, "a", false, core::TPickerSort::Id, {2, 5}},
      {"Arabic name", 5, "أ", true, core::TPickerSort::Id, {2, 5}},
      {"Arabic name in an English session", 5, "أ", false, core::TPickerSort::Id, {2, 5}},
      {"by name", 5, "", false, core::TPickerSort::Name, {2, 5, 1}},
      {"a quote is a letter", 5, "'", false, core::TPickerSort::Id, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Ids(billing::TechnicianPickerQuery(c.clinic, c.typed, c.arabic, c.sort)), c.ids);
  }
}

TEST_P(ServicePickers, ServicePickerNarrowsAndHandsBackTheChosenServiceAndOfferAnswer) {
  struct Result {
    // The starting values differ from what a finished picker hands back, so a callback that never
    // ran can't pass for a cancel, which gives number 0 and not -1.
    int calls = 0, modal = 0, procId = -1;
    bool offer = false;
  } got;
  // Holds got by reference and runs in a later step than the one that opens the picker, so got
  // must outlive every picker opened here.
  auto callback = [&got](billing::TUniFormSelectService& p, int result) {
    ++got.calls;
    got.modal = result;
    got.procId = p.Proc_id;
    got.offer = p.UseOfferPrice;
  };
  // Only the clinic is passed, yet the grid must show group 90's services: the picker finds the
  // clinic's group by itself.
  driver->run([&] { billing::SelectService(callback, 5, false, true); });
  auto* picker = Top<billing::TUniFormSelectService>();
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->Modal());
  EXPECT_TRUE(driver->visible("G"));
  EXPECT_EQ(GridIds(picker->db, "Proc_id"), (std::vector<int>{901, 902, 903, 904, 905, 906}));
  driver->run([&] { EXPECT_TRUE(picker->G->column("Offer_cost")->visible); });

  ASSERT_TRUE(driver->type("xServiceName", "ab"));
  EXPECT_EQ(GridIds(picker->db, "Proc_id"), (std::vector<int>{901, 902}));
  ASSERT_TRUE(driver->menuItem("SortMenu", "Name"));  // the sort keeps what is typed
  EXPECT_EQ(GridIds(picker->db, "Proc_id").size(), 2u);
  ASSERT_TRUE(driver->type("xServiceName", ""));
  EXPECT_EQ(GridIds(picker->db, "Proc_id").size(), 6u);
  ASSERT_TRUE(driver->type("xServiceName", "Bri"));
  ASSERT_TRUE(driver->check("xUseOfferPrice", true));
  // Bri leaves only service 903 in the grid, so row 0 is that service and Enter must pick it.
  ASSERT_TRUE(driver->pressKey("G", "Enter", 0));
  EXPECT_EQ(got.calls, 1);
  EXPECT_EQ(got.modal, web::mrOk);
  EXPECT_EQ(got.procId, 903);
  EXPECT_TRUE(got.offer);
  EXPECT_TRUE(driver->formIds().empty());

  // The insured screens: no Offer column; Cancel hands back nothing.
  got = {};
  driver->run([&] { billing::SelectService(callback, 5, true, false); });
  picker = Top<billing::TUniFormSelectService>();
  ASSERT_NE(picker, nullptr);
  driver->run([&] { EXPECT_FALSE(picker->G->column("Offer_cost")->visible); });
  // This opening passes true, false: the offer box starts checked even though the Offer column is
  // hidden. The openings that pass false, true start with it unchecked.
  EXPECT_EQ(driver->prop("xUseOfferPrice", "checked").asBool(), true);
  ASSERT_TRUE(driver->click("btnCancel"));
  EXPECT_EQ(got.modal, web::mrCancel);
  EXPECT_EQ(got.procId, 0);

  // A double click picks the row clicked.
  got = {};
  driver->run([&] { billing::SelectService(callback, 5, false, true); });
  // Rows count from 0, so row 3 of 901, 902, 903, 904 and so on is 904. The offer box was not
  // touched, so the answer stays false.
  ASSERT_TRUE(driver->dblClick("G", 3));
  EXPECT_EQ(got.modal, web::mrOk);
  EXPECT_EQ(got.procId, 904);
  EXPECT_FALSE(got.offer);
}

TEST_P(ServicePickers, ServicePickerWithNothingToPickClosesAtOnceWithCancel) {
  struct Case {
    const char* what;
    int clinic;
    bool loggedIn;
    const char* box;
  } cases[] = {
      {"the clinic's group has no active service", 6, true, "No records."},
      {"nobody logged in", 5, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The logged-out case has to come last, because nothing in the loop logs the user in again.
    if (!c.loggedIn) LogOut();
    int calls = 0, modal = 0;
    driver->run([&] {
      billing::SelectService(
          [&](billing::TUniFormSelectService&, int result) {
            ++calls;
            modal = result;
          },
          c.clinic, false, true);
    });
    // The second case expects no message right after the first has shown one, so an earlier
    // message must not carry over.
    EXPECT_EQ(LastBox(), c.box);
    // The caller must hear back exactly once even though no picker stays open; a caller waiting
    // for the answer would otherwise never go on.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(modal, web::mrCancel);
    EXPECT_TRUE(driver->formIds().empty());
  }
}

TEST_P(ServicePickers, TechnicianPickerHandsBackTheChosenTechnician) {
  // Starts at -1 so that the 0 expected after OK on an empty list can only have come from the
  // callback.
  int modal = 0, techId = -1;
  auto callback = [&](billing::TUniFormSelectTechnical& p, int result) {
    modal = result;
    techId = p.Tech_id;
  };
  // A clinic without technicians says so and stays open; OK then hands back no technician.
  driver->run([&] { billing::SelectTechnical(callback, 7); });
  EXPECT_EQ(LastBox(), "No records.");
  ASSERT_FALSE(driver->formIds().empty());
  ASSERT_TRUE(driver->click("btnOk"));
  EXPECT_EQ(modal, web::mrOk);
  EXPECT_EQ(techId, 0);

  driver->run([&] { billing::SelectTechnical(callback, 5); });
  auto* picker = Top<billing::TUniFormSelectTechnical>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(GridIds(picker->db, "Tech_id"), (std::vector<int>{1, 2, 5}));
  // Am matches Amal but not Ahmad, so only 5 stays. The box is cleared again before the sort so
  // that the whole list is there to check.
  ASSERT_TRUE(driver->type("xServiceName", "am"));
  EXPECT_EQ(GridIds(picker->db, "Tech_id"), (std::vector<int>{5}));
  ASSERT_TRUE(driver->type("xServiceName", ""));
  ASSERT_TRUE(driver->menuItem("SortMenu", "ID"));
  EXPECT_EQ(GridIds(picker->db, "Tech_id"), (std::vector<int>{1, 2, 5}));
  // Row 1 is the second of 1, 2, 5, so OK must hand back technician 2.
  ASSERT_TRUE(driver->selectRow("G", 1));
  ASSERT_TRUE(driver->click("btnOk"));
  EXPECT_EQ(modal, web::mrOk);
  EXPECT_EQ(techId, 2);

  driver->run([&] { billing::SelectTechnical(callback, 5); });
  ASSERT_TRUE(driver->pressKey("G", "Escape", 0));
  EXPECT_EQ(modal, web::mrCancel);
  EXPECT_TRUE(driver->formIds().empty());
}

// Parameterized tests run only once their suite is instantiated; without this line none of the
// tests above would run on either engine.
SORVALDI_INSTANTIATE_BOTH_ENGINES(ServicePickers);

}  // namespace
}  // namespace billingtest
