// Dialogs never block: modal forms and message boxes answer through callbacks; the silent abort and
// the continuation of a question asked in the middle of an operation.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/failure/failure.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/db_label.h"
#include "platform/web/edit.h"
#include "platform/web/lookup_combo.h"
#include "platform/web/memory_grid_source.h"
#include "platform/web/record_name.h"
#include "platform/web/required_boxes.h"
#include "platform/web/session.h"
#include "platform/web/silent_abort.h"
#include "platform/web/test_driver.h"
#include "platform/web/tests/test_config.h"

namespace {

using web::mrCancel;
using web::mrNo;
using web::mrOk;
using web::mrYes;

class Dialogs : public webtest::DemoSession {};

TEST_F(Dialogs, AModalFormAnswersThroughItsCallbackWhileItsValuesCanBeRead) {
  ASSERT_TRUE(d.click("btnPickClinic"));
  ASSERT_EQ(d.formIds().size(), 2u);
  EXPECT_EQ(d.formCaption(), "Choose a clinic");
  EXPECT_TRUE(d.form(d.topFormId())->get("props").get("modal").asBool());
  // The main form is out of reach while the dialog is up.
  EXPECT_FALSE(d.send(d.formIds()[0], "btn_Add_db", "click"));
  EXPECT_EQ(d.lastRejection(), "another window is modal");
  // OK without a choice: an error box and the silent abort keep the dialog open.
  EXPECT_TRUE(d.click("btnOk"));
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].kind, "error");
  EXPECT_EQ(d.boxes()[0].text, "Please choose a clinic first.");
  d.answer(mrOk);
  EXPECT_EQ(d.formIds().size(), 2u);
  ASSERT_TRUE(d.selectRow("GValueList", 2));
  ASSERT_TRUE(d.click("btnOk"));
  EXPECT_EQ(d.formIds().size(), 1u);
  EXPECT_EQ(main().lkClinic->KeyValue(), "3");
  EXPECT_EQ(d.caption("lblStatus"), "Clinic: Radiology");
  // Closed dialogs are released; the next opening starts fresh.
  EXPECT_EQ(d.session().find<demo::TPickDialog>(), nullptr);
}

TEST_F(Dialogs, CancelEscapeAndTheCloseButtonGiveCancel) {
  int result = -1;
  auto openWithProbe = [&] {
    d.run([&] { d.session().get<demo::TPickDialog>().ShowModal([&](int r) { result = r; }); });
  };
  openWithProbe();
  d.click("btnCancel");
  EXPECT_EQ(result, mrCancel);
  result = -1;
  openWithProbe();
  d.closeTopForm();
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(d.formIds().size(), 1u);
}

TEST_F(Dialogs, ModalFormsStackAndOnlyTheTopOneTakesEvents) {
  struct Inner : web::Form {
    explicit Inner(web::Session& s) : web::Form(s, "Inner") {
      auto* b = add<web::Button>("btnInner", web::Text::Same("Inner"));
      b->setModalResult(mrOk);
    }
  };
  std::vector<int> order;
  d.run([&] {
    d.session().get<demo::TPickDialog>().ShowModal([&](int r) { order.push_back(100 + r); });
    d.session().get<Inner>().ShowModal([&](int r) { order.push_back(200 + r); });
  });
  ASSERT_EQ(d.formIds().size(), 3u);
  EXPECT_FALSE(d.send(d.formIds()[1], "btnCancel", "click"));
  EXPECT_TRUE(d.click("btnInner"));
  EXPECT_TRUE(d.click("btnCancel"));
  EXPECT_EQ(order, (std::vector<int>{200 + mrOk, 100 + mrCancel}));
}

TEST_F(Dialogs, SeveralBoxesTravelInOneAnswerAndAreAnsweredInOrder) {
  std::vector<std::string> answers;
  d.run([&] {
    auto& s = d.session();
    s.ShowMessage({.en = "First", .ar = "الأول"}, [&] { answers.push_back("first"); });
    s.Confirm(
        {.en = "Second?", .ar = "الثاني؟"}, [&] { answers.push_back("yes"); },
        [&] { answers.push_back("no"); }, false);
    s.ShowError({.en = "Third", .ar = "الثالث"});
  });
  auto boxes = d.boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].kind, "information");
  EXPECT_EQ(boxes[1].buttons, (std::vector<int>{mrYes, mrNo}));
  EXPECT_EQ(boxes[1].defaultButton, mrNo);
  EXPECT_EQ(boxes[1].title, "Confirmation");
  EXPECT_EQ(boxes[2].title, "Error");
  // While boxes wait, the forms take nothing.
  EXPECT_FALSE(d.click("btn_Add_db"));
  EXPECT_TRUE(d.answer(mrOk));
  EXPECT_FALSE(d.send(d.topFormId(), "btn_Add_db", "click"));
  EXPECT_TRUE(d.answer(mrNo));
  EXPECT_TRUE(d.answer(mrOk));
  EXPECT_EQ(answers, (std::vector<std::string>{"first", "no"}));
  EXPECT_TRUE(d.click("btn_Add_db"));
}

TEST_F(Dialogs, AnswersMustBeOneOfTheBoxsButtons) {
  d.run([&] { d.session().Confirm(web::Text::Same("Sure?"), [] {}); });
  int id = d.boxes()[0].id;
  web::Json r = web::Json::object();
  EXPECT_FALSE(d.answer(mrOk));  // an OK to a Yes/No box
  // The refused answer leaves the box waiting.
  EXPECT_EQ(d.session().pendingBoxes().size(), 1u);
  EXPECT_EQ(d.session().pendingBoxes()[0].first, id);
}

TEST_F(Dialogs, ArabicBoxesAreMirroredAndCaptionedInArabic) {
  d.run([&] {
    d.session().setArabic(true);
    d.session().Confirm({.en = "Delete?", .ar = "حذف؟"}, [] {});
    web::MessageBox english;
    english.text = web::Text::Same("Connection failed");
    english.rightToLeft = false;  // a box may choose its own direction, as the library's boxes do
    d.session().messageBox(english);
  });
  EXPECT_EQ(d.boxes()[0].text, "حذف؟");
  EXPECT_EQ(d.boxes()[0].dir, "rtl");
  EXPECT_EQ(d.boxes()[0].title, "تأكيد");
  EXPECT_EQ(d.boxes()[1].dir, "ltr");
  EXPECT_EQ(d.boxes()[1].title, "Information");
}

TEST_F(Dialogs, TheSilentAbortEndsTheHandlerButWhatWasQueuedIsSent) {
  d.click("btn_Save_db");  // no name: an error, focus, and the abort
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text, "Please enter the name.");
  EXPECT_EQ(main().saves, 0);
  bool focused = false;
  for (auto& op : d.lastResponse().get("changes").items())
    focused |= op.get("op").asString() == "focus" && op.get("control").asString() == "edtName";
  EXPECT_TRUE(focused);
}

// Whatever a failure says (SQL, a socket's or a file's path, a library's words), the user reads a plain
// sentence for its kind in the session's language, with the reference under which the log keeps those words;
// the session goes on.
TEST(FailuresTold, PlainlyInTheSessionsLanguageWithTheReferenceOfTheirLoggedDetail) {
  using failure::Kind;
  struct Case {
    std::function<void()> fail;
    std::string secret;  // a part of the detail no user may read
    web::Text told;
  };
  const Case cases[] = {
      {[] {
         throw failure::Error(Kind::Unreachable,
                              "Cannot connect to the PostgreSQL database: connection to server on socket "
                              "\"/tmp/ci-svc.x/pgsock/.s.PGSQL.5432\" failed: No such file or directory");
       },
       "/tmp/ci-svc.x",
       {.en = "The database cannot be reached.", .ar = "لا يمكن الوصول إلى قاعدة البيانات."}},
      {[] {
         throw std::system_error(ENOSPC, std::generic_category(), "Cannot write /srv/clinic/Sorvaldinet.ini");
       },
       "Sorvaldinet.ini",
       {.en = "The data could not be saved: the disk is full.", .ar = "تعذر حفظ البيانات: القرص ممتلئ."}},
      {[] { throw failure::Error(Kind::DiskFull, "database or disk is full"); },
       "database or disk",
       {.en = "The data could not be saved: the disk is full.", .ar = "تعذر حفظ البيانات: القرص ممتلئ."}},
      {[] {
         throw failure::Error(
             "ERROR:  function lower(bytea) does not exist LINE 1: ... WHERE "
             "LOWER(c.Cust_name) = LOWER($1)");
       },
       "Cust_name",
       {.en = "The action could not be completed because of an unexpected error.",
        .ar = "تعذر إتمام العملية بسبب خطأ غير متوقع."}},
      {[] { throw std::out_of_range("vector::_M_range_check: __n (which is 3) >= this->size()"); },
       "_M_range_check",
       {.en = "The action could not be completed because of an unexpected error.",
        .ar = "تعذر إتمام العملية بسبب خطأ غير متوقع."}},
  };
  for (bool arabic : {false, true}) {
    for (const auto& c : cases) {
      std::vector<std::string> logged;
      web::WebConfig config = webtest::demoConfig();
      config.log = [&logged](web::Session&, const std::string& line) { logged.push_back(line); };
      web::TestDriver d(config);
      d.startSession();
      d.run([&] { d.session().setArabic(arabic); });
      d.run(c.fail);
      ASSERT_EQ(d.boxes().size(), 1u);
      const std::string shown = d.boxes()[0].text;
      EXPECT_EQ(d.boxes()[0].kind, "error");
      EXPECT_EQ(shown.rfind(c.told.pick(arabic), 0), 0u) << shown;
      EXPECT_EQ(shown.find(c.secret), std::string::npos) << shown;
      // The six-digit reference the user reads is the one the log line carries, with the whole detail.
      const std::string label = arabic ? "رقم المرجع: " : "Reference: ";
      const size_t at = shown.find(label);
      ASSERT_NE(at, std::string::npos) << shown;
      const std::string reference = shown.substr(at + label.size(), 6);
      EXPECT_EQ(reference.find_first_not_of("0123456789"), std::string::npos) << shown;
      ASSERT_EQ(logged.size(), 1u);
      EXPECT_EQ(logged[0].rfind("Error " + reference + ": ", 0), 0u) << logged[0];
      EXPECT_NE(logged[0].find(c.secret), std::string::npos) << logged[0];
      d.answer(mrOk);
      EXPECT_TRUE(d.click("btn_Add_db"));
    }
  }
}

// A refusal meant for the user ("Invalid date value.") is shown as it stands, and is no failure to log.
TEST_F(Dialogs, ARefusalThrownByAFieldIsShownInItsOwnWords) {
  d.run([] { throw failure::Error(failure::Kind::Refusal, "Invalid date value."); });
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text, "Invalid date value.");
}

TEST_F(Dialogs, AQuestionInTheMiddleOfAnOperationRerunsItOnYes) {
  d.type("edtName", "Omar");
  d.type("edtAmount", "5000");
  d.click("btn_Save_db");
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text, "The amount is large. Save anyway?");
  EXPECT_EQ(main().saves, 0);
  d.answer(mrNo);
  EXPECT_EQ(main().saves, 0);

  d.click("btn_Save_db");
  d.answer(mrYes);
  EXPECT_EQ(main().saves, 1);
  EXPECT_TRUE(d.boxes().empty());  // the re-run passes the question it was given a Yes for
  EXPECT_EQ(d.caption("lblStatus"), "Saved Omar");
}

TEST_F(Dialogs, TwoQuestionsInOneOperationAreAskedInTurn) {
  int done = 0;
  d.run([&] {
    auto& s = d.session();
    s.ConfirmOrAbort(web::Text::Same("First question?"));
    s.ConfirmOrAbort(web::Text::Same("Second question?"));
    ++done;
  });
  EXPECT_EQ(d.boxes().at(0).text, "First question?");
  d.answer(mrYes);
  EXPECT_EQ(d.boxes().at(0).text, "Second question?");
  EXPECT_EQ(done, 0);
  d.answer(mrYes);
  EXPECT_EQ(done, 1);
}

TEST_F(Dialogs, DeleteActsOnTheRecordChosenWhenTheQuestionWasAsked) {
  d.selectRow("GPatients", 4);
  d.click("btn_Del_db");
  EXPECT_EQ(d.boxes().at(0).defaultButton, mrNo);
  d.answer(mrYes);
  EXPECT_EQ(main().patients.rowCount(), 119);
  EXPECT_EQ(d.caption("lblStatus"), "Deleted 1005");
  d.selectRow("GPatients", 4);
  d.click("btn_Del_db");
  d.answer(mrNo);
  EXPECT_EQ(main().patients.rowCount(), 119);
}

// A window with one box and a record it may leave unsaved: closing it after typing asks save / discard /
// stay; without typing, or with nothing pending, it closes at once.
struct Unsaved : web::Form {
  explicit Unsaved(web::Session& s) : web::Form(s, "Unsaved") {
    add<web::Edit>("edtPaid", web::EditKind::Amount);
    add<web::Button>("btnExit", web::Text::Same("Exit"))->OnClick.connect([this](web::Button*) { Close(); });
    setUnsavedChanges([this] { return pending; },
                      [this] {
                        ++saves;
                        pending = !saveWorks;
                        return saveWorks;
                      },
                      [this] { ++discards; });
  }
  bool pending = true;
  // Counted across windows: a closed window is released.
  inline static bool saveWorks = false;
  inline static int saves = 0, discards = 0;
};

TEST_F(Dialogs, TypingLeftUnsavedIsAskedAboutBeforeTheWindowCloses) {
  auto shown = [&] { return d.formIds().size() == 2u; };
  Unsaved::saveWorks = false;
  Unsaved::saves = Unsaved::discards = 0;
  // Nothing typed: it closes at once.
  d.open<Unsaved>();
  d.click("btnExit");
  EXPECT_FALSE(shown());
  d.open<Unsaved>();
  ASSERT_TRUE(d.type("edtPaid", "150"));
  d.click("btnExit");
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].buttons, (std::vector<int>{mrYes, mrNo, mrCancel}));
  d.answer(mrCancel);  // stay
  EXPECT_TRUE(shown());
  // A save that fails keeps the window and what was typed.
  d.click("btnExit");
  d.answer(mrYes);
  EXPECT_TRUE(shown());
  EXPECT_EQ(Unsaved::saves, 1);
  EXPECT_EQ(d.session().find<Unsaved>()->findAs<web::Edit>("edtPaid")->Text(), "150");
  Unsaved::saveWorks = true;
  d.click("btnExit");
  d.answer(mrYes);
  EXPECT_FALSE(shown());
  EXPECT_EQ(Unsaved::saves, 2);
  EXPECT_EQ(Unsaved::discards, 0);
  // Discard closes without saving; OK never asks.
  d.open<Unsaved>();
  d.type("edtPaid", "20");
  d.click("btnExit");
  d.answer(mrNo);
  EXPECT_FALSE(shown());
  EXPECT_EQ(Unsaved::discards, 1);
  auto& h = d.open<Unsaved>();
  d.type("edtPaid", "30");
  d.run([&] { h.Close(mrOk); });
  EXPECT_FALSE(shown());
  EXPECT_TRUE(d.boxes().empty());
}

// A grid shows yes/no values in the session's language, and a cancelled row marked, owing nothing.
TEST_F(Dialogs, GridsShowFlagsAsWordsAndCancelledRowsAsCancelled) {
  struct Bills : web::Form {
    explicit Bills(web::Session& s) : web::Form(s, "Bills") {
      rows.setRows({{"1", "150", "FALSE"}, {"2", "200", "TRUE"}});
      auto* g = add<web::DbGrid>("G", &rows);
      g->addColumn("Bill_id", web::Text::Same("Serial"));
      g->addColumn("Debit", web::Text::Same("Debit"));
      g->addColumn("Deleted", web::Text::Same("Deleted"));
      g->setCancelledRows("Deleted", {.en = "Cancelled", .ar = "ملغاة"}, {"Debit"});
    }
    web::MemoryGridSource rows{{"Bill_id", "Debit", "Deleted"}};
  };
  d.open<Bills>();
  const web::Json rows = d.prop("G", "rows");
  EXPECT_EQ(rows.at(0).at(1).asString(), "150");
  EXPECT_EQ(rows.at(0).at(2).asString(), "No");
  EXPECT_EQ(rows.at(1).at(1).asString(), "0");
  EXPECT_EQ(rows.at(1).at(2).asString(), "Yes");
  EXPECT_EQ(d.prop("G", "cancelled").size(), 1u);
  EXPECT_EQ(d.prop("G", "cancelled").at(0).asInt(), 1);
  EXPECT_EQ(d.prop("G", "cancelledMark").asString(), "Cancelled");
}

// A record's name shows in the session's language; a record without one shows the other, and an Arabic
// name standing in for an English one says so. Grids, lookup lists and data labels show the same.
TEST_F(Dialogs, NamesShowInTheSessionsLanguageAndAnArabicStandInIsMarked) {
  struct Doctors : web::Form {
    explicit Doctors(web::Session& s) : web::Form(s, "Doctors") {
      rows.setRows(
          {{"1", "Dr. Huda", "د. هدى"}, {"2", "", "د. سامي"}, {"3", "Dr. Omar", ""}, {"4", " ", " "}});
      auto* g = add<web::DbGrid>("G", &rows);
      g->addNameColumn("Name_e", "Name_a", {.en = "Doctor", .ar = "الطبيب"});
      g->setReadOnly(false);
      auto* list = add<web::LookupCombo>("cmDoctor");
      list->setListSource(&rows, "Doctor_id", "Name_e", "Name_a");
      add<web::DbLabel>("lblDoctor", &rows, "Name_e", "Name_a");
    }
    web::MemoryGridSource rows{{"Doctor_id", "Name_e", "Name_a"}};
  };
  const std::string marked =
      "\u200E"
      "د. سامي (Arabic)";
  const std::vector<std::string> english{"Dr. Huda", marked, "Dr. Omar", " "};
  const std::vector<std::string> arabic{"د. هدى", "د. سامي", "Dr. Omar", " "};
  d.open<Doctors>();
  for (bool inArabic : {false, true}) {
    SCOPED_TRACE(inArabic ? "Arabic" : "English");
    d.run([&] { d.session().setArabic(inArabic); });
    const auto& want = inArabic ? arabic : english;
    for (size_t r = 0; r < want.size(); ++r) {
      EXPECT_EQ(d.prop("G", "rows").at(r).at(0).asString(), want[r]);
      EXPECT_EQ(d.prop("cmDoctor", "options").at(r).at(1).asString(), want[r]);
    }
    ASSERT_TRUE(d.selectRow("G", 1));
    EXPECT_EQ(d.caption("lblDoctor"), want[1]);
    // A name is typed in its own field, never into the column that picks one.
    EXPECT_TRUE(d.prop("G", "columns").at(0).get("readOnly").asBool());
  }
  EXPECT_EQ(web::NameText("", "د. سامي"), (web::Text{.en = marked, .ar = "د. سامي"}));
  // Where a mark does not belong the other name stands in as it is.
  EXPECT_EQ(web::PickUnmarkedName("", "د. سامي", false), "د. سامي");
  EXPECT_EQ(web::PickUnmarkedName("Dr. Sami", " ", true), "Dr. Sami");
  EXPECT_EQ(web::PickUnmarkedName("Dr. Sami", "د. سامي", false), "Dr. Sami");

  // A name of one column written in both languages splits into its English and its Arabic words.
  const struct {
    const char* name;
    const char* english;
    const char* arabic;
  } names[] = {{"Administrators المديرين", "Administrators", "المديرين"},
               {"Reception الاستقبال 2", "Reception 2", "الاستقبال 2"},
               {"Group 2", "Group 2", ""},
               {"مجموعة 2", "", "مجموعة 2"},
               {"2 3", "2 3", ""}};
  for (const auto& n : names) {
    const web::NameParts parts = web::SplitBilingualName(n.name);
    EXPECT_EQ(parts.english, n.english) << n.name;
    EXPECT_EQ(parts.arabic, n.arabic) << n.name;
  }
  EXPECT_EQ(web::BilingualNameText("Administrators المديرين"),
            (web::Text{.en = "Administrators", .ar = "المديرين"}));
  // An Arabic-only name shows in English sessions marked as Arabic: languages swapped on purpose.
  EXPECT_EQ(web::BilingualNameText("الاستقبال"), (web::Text{.en = "\u200E"
                                                                  "الاستقبال (Arabic)",
                                                            .ar = "الاستقبال"}));
}

// A save pressed in any way (a click, a bound key, Enter on the default button) does nothing while a
// required box the user can reach is empty: the box's own message says so, in the session's language.
TEST_F(Dialogs, ASaveDoesNothingWhileARequiredBoxIsEmptyAndSaysWhich) {
  struct Group : web::Form {
    explicit Group(web::Session& s) : web::Form(s, "Group") {
      name = add<web::Edit>("xName");
      web::RequireBox(*name, {.en = "Invalid group name", .ar = "اسم المجموعة غير صحيح"});
      auto* hidden = add<web::Edit>("xHidden");
      web::RequireBox(*hidden, {.en = "Hidden", .ar = "مخفي"});
      hidden->setVisible(false);
      auto* save = add<web::Button>("btnSave", web::Text::Same("Save"));
      web::CheckRequiredBoxes(*save);
      save->OnClick.connect([this](web::Button*) { ++saved; });
      bindKey("F12", *save);
      auto* ok = add<web::Button>("btnOk", web::Text::Same("OK"));
      ok->setDefault(true);
      ok->OnClick.connect([this](web::Button*) { ++saved; });
      add<web::Button>("btnOther", web::Text::Same("Other"))->OnClick.connect([this](web::Button*) {
        ++others;
      });
    }
    web::Edit* name = nullptr;
    int saved = 0, others = 0;
  };
  d.open<Group>();
  auto& form = *d.session().find<Group>();
  struct Press {
    bool arabic;
    std::function<bool()> press;
    const char* message;
  };
  const std::vector<Press> presses = {
      {false, [&] { return d.click("btnSave"); }, "Invalid group name"},
      {false, [&] { return d.pressShortcut("F12"); }, "Invalid group name"},
      {true, [&] { return d.click("btnOk"); }, "اسم المجموعة غير صحيح"},
  };
  ASSERT_TRUE(d.type("xName", "  "));
  for (const Press& p : presses) {
    d.run([&] { d.session().setArabic(p.arabic); });
    ASSERT_TRUE(p.press());
    ASSERT_EQ(d.boxes().size(), 1u) << p.message;
    EXPECT_EQ(d.boxes()[0].kind, "error");
    EXPECT_EQ(d.boxes()[0].text, p.message);
    d.answer(mrOk);
  }
  EXPECT_EQ(form.saved, 0);
  // Other buttons are not held back, and once the box is filled the save goes on.
  ASSERT_TRUE(d.click("btnOther"));
  EXPECT_EQ(form.others, 1);
  ASSERT_TRUE(d.type("xName", "Reception"));
  ASSERT_TRUE(d.click("btnSave"));
  EXPECT_TRUE(d.boxes().empty());
  EXPECT_EQ(form.saved, 1);
}

// Of a group of boxes one must be filled: with all of them empty the save is held back with the group's
// message and the focus in its first box; any one filled lets it go on. A group that names the save of its
// own record holds back no other save of the form.
TEST_F(Dialogs, ARequiredGroupWantsOneOfItsBoxesAndHoldsBackOnlyItsOwnSave) {
  struct Doctor : web::Form {
    explicit Doctor(web::Session& s) : web::Form(s, "Doctor") {
      web::RequireOneOf(
          {add<web::Edit>("xName_a"), add<web::Edit>("xName_e")},
          {.en = "Please enter Arabic or English name.", .ar = "من فضلك أدخل الإسم العربي أو الأجنبي."},
          "btnSaveDoctor");
      web::RequireBox(*add<web::Edit>("xDay"), {.en = "Please specify the day.", .ar = "من فضلك حدد اليوم."},
                      "btnSaveDuty");
      for (const char* name : {"btnSaveDoctor", "btnSaveDuty"}) {
        auto* save = add<web::Button>(name, web::Text::Same("Save"));
        web::CheckRequiredBoxes(*save);
        save->OnClick.connect([this, name](web::Button*) { saved.push_back(name); });
      }
    }
    std::vector<std::string> saved;
  };
  d.open<Doctor>();
  auto& form = *d.session().find<Doctor>();
  auto focused = [&] {
    for (auto& op : d.lastResponse().get("changes").items())
      if (op.get("op").asString() == "focus") return op.get("control").asString();
    return std::string();
  };
  struct Refusal {
    bool arabic;
    const char* save;
    const char* message;
    const char* focus;
  };
  const Refusal refusals[] = {
      {false, "btnSaveDoctor", "Please enter Arabic or English name.", "xName_a"},
      {true, "btnSaveDoctor", "من فضلك أدخل الإسم العربي أو الأجنبي.", "xName_a"},
      {false, "btnSaveDuty", "Please specify the day.", "xDay"},
  };
  for (const Refusal& r : refusals) {
    d.run([&] { d.session().setArabic(r.arabic); });
    ASSERT_TRUE(d.click(r.save));
    ASSERT_EQ(d.boxes().size(), 1u) << r.message;
    EXPECT_EQ(d.boxes()[0].text, r.message);
    EXPECT_EQ(focused(), r.focus);
    d.answer(mrOk);
  }
  EXPECT_TRUE(form.saved.empty());
  // The duty's day filled, its save goes on while the doctor's names are still empty.
  ASSERT_TRUE(d.type("xDay", "1"));
  ASSERT_TRUE(d.click("btnSaveDuty"));
  EXPECT_TRUE(d.boxes().empty());
  // Either name alone is enough.
  for (const char* filled : {"xName_a", "xName_e"}) {
    ASSERT_TRUE(d.type("xName_a", ""));
    ASSERT_TRUE(d.type("xName_e", ""));
    ASSERT_TRUE(d.type(filled, "Huda"));
    ASSERT_TRUE(d.click("btnSaveDoctor"));
    EXPECT_TRUE(d.boxes().empty()) << filled;
  }
  EXPECT_EQ(form.saved, (std::vector<std::string>{"btnSaveDuty", "btnSaveDoctor", "btnSaveDoctor"}));
}

}  // namespace
