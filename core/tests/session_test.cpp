// A browser session of the core: its first page, its language, the messages and the library's boxes shown
// in its browser, and the data-bound label of the bilingual controls.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "core/dataset_grid_source.h"
#include "core/log_file.h"
#include "core/messages.h"
#include "core/start_form.h"
#include "core/uni_main_module.h"
#include "library/ini_file.h"
#include "library/message_boxes.h"
#include "library/tx60_ado_dataset.h"
#include "platform/db/connection.h"
#include "platform/web/button.h"
#include "platform/web/db_label.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"
#include "tests/support/test_database.h"

namespace core {
namespace {

// A screen whose buttons run the message routines, as handlers do.
class TMessageProbe : public web::Form {
 public:
  explicit TMessageProbe(web::Session& s) : web::Form(s, "TMessageProbe") {
    // Adds a button whose name is also its caption in both languages. The routine is moved into
    // the click handler because the local copy is gone once the constructor returns.
    auto button = [this](const char* name, std::function<void()> fn) {
      add<web::Button>(name, web::Text::Same(name))->OnClick.connect([fn = std::move(fn)](web::Button*) {
        fn();
      });
    };
    button("btnRefuse", [this] {
      ShowMsgAndAbort("Not allowed");
      // Must stay unreached: the call above leaves the handler after showing its message, and the
      // test reads this flag to prove it.
      ranAfterAbort = true;
    });
    button("btnTranslate", [this] { TranslateAndAbort("Select directory", this); });
    // Differs from the text above only in its first letter, which is enough to miss the
    // translation.
    button("btnTranslateOther", [this] { TranslateAndAbort("select directory", this); });
    button("btnLibrary", [this] { lib::ErrorBox("خطأ في البيانات"); });
    // Confirm returns before the user has chosen; the answer arrives later through the callback.
    // The callback uses this form, so the form must still exist by then.
    button("btnAsk",
           [this] { lib::Confirm("Save the changes?", true, [this](bool yes) { answers.push_back(yes); }); });
    button("btnDrugs", [] { OpenDrugDatabase(); });
    // Catches nothing itself, so a failed write travels out of the handler and is reported by the
    // code that runs it.
    button("btnSaveSetting", [] { lib::WriteIni("GenSetting", "Logo", "clinic.png"); });
    button("btnReadFailed", [this] {
      try {
        // The words name an internal socket path. They stand for detail that belongs in the log
        // and must not reach the user.
        throw db::Error(failure::Kind::Unreachable,
                        "connection to server on socket \"/run/pg/.s.PGSQL.5432\"");
      } catch (const std::exception& e) {
        ShowFailure(this, e, "TMessageProbe");
      }
    });
  }
  bool ranAfterAbort = false;
  std::vector<bool> answers;
};

// Each test gets its own application folder, so saved languages, settings and log lines do not
// carry over. Drivers are made inside the tests because several need more than one session on the
// same folder.
class CoreSession : public testing::Test {
 protected:
  coretest::AppFolder app;
};

TEST_F(CoreSession, FirstPageAndLanguageSwitch) {
  web::TestDriver d(app.config());
  d.startSession("10.1.1.1");
  d.open<TStartForm>();
  EXPECT_EQ(d.formCaption(), "Sorvaldi web 5.0");
  EXPECT_EQ(d.dir(), "ltr");
  auto* module = d.session().find<TUniMainModule>();
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->DataFolder, app.dataFolder());
  // The key contains the browser's address, which is what lets a language choice be found again by
  // the next session from the same machine.
  EXPECT_EQ(module->LangKey(), "RTL_10.1.1.1_0_0_0");

  ASSERT_TRUE(d.click("btnArabic"));
  // The language does not change in the running page; the session restarts, so the result is
  // checked in a new driver.
  EXPECT_TRUE(d.restarted());
  web::TestDriver again(app.config());
  again.startSession("10.1.1.1");
  again.open<TStartForm>();
  EXPECT_EQ(again.dir(), "rtl");
  EXPECT_EQ(again.formCaption(), "سورفالدي ويب 5.0");
  // Shares the folder but not the address, so it shows that the choice is stored per machine and
  // not for the whole application.
  web::TestDriver otherMachine(app.config());
  otherMachine.startSession("10.1.1.2");
  EXPECT_EQ(otherMachine.dir(), "ltr");
}

TEST_F(CoreSession, EachSessionHasItsOwnModule) {
  web::TestDriver first(app.config());
  first.startSession("10.1.1.3");
  // Both sessions are alive at the same time, so a module shared between them would show up as
  // user 7 in the second one.
  web::TestDriver second(first);
  second.startSession("10.1.1.4");
  TUniMainModule *a = nullptr, *b = nullptr;
  // Inside run() UniMainModule() returns this session's module, and the pointer is kept for the
  // comparison after the request has ended.
  first.run([&] {
    a = UniMainModule();
    a->UserInfo.User_id = 7;
  });
  second.run([&] { b = UniMainModule(); });
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(b->UserInfo.User_id, 0);  // nobody logged in there
  EXPECT_EQ(b->LangKey(), "RTL_10.1.1.4_0_0_0");
  EXPECT_EQ(UniMainModule(), nullptr);  // outside a request
}

TEST_F(CoreSession, RefusalsShowTheirMessageAndEndTheEvent) {
  web::TestDriver d(app.config());
  d.startSession();
  // Kept as a reference so that the form's own flag can be read after the click.
  auto& probe = d.open<TMessageProbe>();
  ASSERT_TRUE(d.click("btnRefuse"));
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].kind, "error");
  EXPECT_EQ(d.boxes()[0].text, "Not allowed");
  EXPECT_EQ(d.boxes()[0].buttons, std::vector<int>{web::mrOk});
  EXPECT_FALSE(probe.ranAfterAbort);
  // The box has to be answered before the next click, so that the first box then belongs to that
  // click.
  d.answer(web::mrOk);

  ASSERT_TRUE(d.click("btnTranslate"));
  EXPECT_EQ(d.boxes().at(0).text, "Select directory");  // English session: unchanged
  d.answer(web::mrOk);
  ASSERT_TRUE(d.click("btnDrugs"));
  EXPECT_EQ(d.boxes().at(0).text, "The drug database is not available on this system.");
}

TEST_F(CoreSession, ArabicSessionTranslatesOnlyExactFixedTexts) {
  // Set before the session starts, as the session takes its language at that point.
  app.setLanguage(true);
  web::TestDriver d(app.config());
  d.startSession();
  d.open<TMessageProbe>();
  ASSERT_TRUE(d.click("btnTranslate"));
  EXPECT_EQ(d.boxes().at(0).text, "اختيار مجلد");
  d.answer(web::mrOk);
  ASSERT_TRUE(d.click("btnTranslateOther"));
  EXPECT_EQ(d.boxes().at(0).text, "select directory");
}

TEST_F(CoreSession, LibraryBoxesReachTheBrowserAndAnswerLater) {
  web::TestDriver d(app.config());
  d.startSession();
  auto& probe = d.open<TMessageProbe>();
  ASSERT_TRUE(d.click("btnLibrary"));
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].kind, "error");
  EXPECT_EQ(d.boxes()[0].text, "خطأ في البيانات");
  // The session itself is English, so the direction follows the text of the message and not the
  // session's language.
  EXPECT_EQ(d.boxes()[0].dir, "rtl");  // an Arabic message is shown right to left
  d.answer(web::mrOk);

  ASSERT_TRUE(d.click("btnAsk"));
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].kind, "confirmation");
  EXPECT_EQ(d.boxes()[0].buttons, (std::vector<int>{web::mrYes, web::mrNo}));
  EXPECT_TRUE(probe.answers.empty());  // nothing is decided before the user answers
  // Answering no first and yes second makes the recorded order show that each answer reaches its
  // own question.
  d.answer(web::mrNo);
  ASSERT_TRUE(d.click("btnAsk"));
  d.answer(web::mrYes);
  EXPECT_EQ(probe.answers, (std::vector<bool>{false, true}));
}

// The disk fills while a setting is saved: the user reads, in the session's language, that the disk is
// full, never the ini file's path or the system's words. The kernel refuses the write as a full disk
// would: a file size limit of 0 (its signal ignored) makes every write that grows a file fail.
TEST_F(CoreSession, ASettingSavedOnAFullDiskSaysTheDiskIsFull) {
  // Holds the whole process at a file size limit of 0 for as long as it lives, and puts the old
  // limit back when it goes out of scope, also when a fatal check leaves the test early.
  struct NoRoom {
    rlimit before{};
    NoRoom() {
      // The default action of this signal ends the process. Ignored, the write simply returns an
      // error, which is the path under test.
      std::signal(SIGXFSZ, SIG_IGN);
      getrlimit(RLIMIT_FSIZE, &before);
      rlimit none = before;
      // Only the soft limit is lowered. The hard limit stays as it was, so an unprivileged process
      // may raise the soft one again afterwards.
      none.rlim_cur = 0;
      setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoRoom() { setrlimit(RLIMIT_FSIZE, &before); }
  };
  for (bool arabic : {false, true}) {
    web::TestDriver d(app.config());
    d.startSession();
    d.open<TMessageProbe>();
    d.run([&] { d.session().setArabic(arabic); });
    {
      // The block covers the click alone, since other file writes of the process would fail as
      // well while the limit is in force.
      NoRoom full;
      ASSERT_TRUE(d.click("btnSaveSetting"));
    }
    ASSERT_EQ(d.boxes().size(), 1u);
    const std::string shown = d.boxes()[0].text;
    // rfind with position 0 matches only at the start, so this checks the opening words and lets
    // further text follow.
    EXPECT_EQ(
        shown.rfind(
            arabic ? "تعذر حفظ البيانات: القرص ممتلئ." : "The data could not be saved: the disk is full.", 0),
        0u)
        << shown;
    EXPECT_EQ(shown.find("Sorvaldinet.ini"), std::string::npos) << shown;
    EXPECT_EQ(shown.find(app.path()), std::string::npos) << shown;
  }
}

// A failure a handler catches is told plainly too, and its words are logged in the session's data folder
// under the reference the user reads.
TEST_F(CoreSession, ACaughtFailureIsToldByItsKindAndLoggedUnderItsReference) {
  web::TestDriver d(app.config());
  d.startSession();
  d.open<TMessageProbe>();
  ASSERT_TRUE(d.click("btnReadFailed"));
  ASSERT_EQ(d.boxes().size(), 1u);
  const std::string shown = d.boxes()[0].text;
  const std::string label = "Reference: ";
  ASSERT_EQ(shown.rfind("The database cannot be reached.", 0), 0u) << shown;
  ASSERT_NE(shown.find(label), std::string::npos) << shown;
  EXPECT_EQ(shown.find("socket"), std::string::npos) << shown;
  // The reference is the six characters after the label; the log is then searched for that same
  // value, which ties the box to its log entry.
  const std::string reference = shown.substr(shown.find(label) + label.size(), 6);
  EXPECT_NE(coretest::ReadFile(app.dataFolder() + "Sorvaldi.LOG")
                .find("Error " + reference + ": TMessageProbe: connection to server on socket"),
            std::string::npos);
}

TEST_F(CoreSession, LogLinesGoToTheSessionsDataFolder) {
  web::TestDriver d(app.config());
  d.startSession();
  // WriteLog is given no folder, so it is called inside a request, where the current session
  // decides which log is written.
  d.run([] { WriteLog("Login: Emp ID: 12"); });
  std::ifstream in(app.dataFolder() + "Sorvaldi.LOG");
  std::stringstream text;
  text << in.rdbuf();
  // Compares the whole file: the text gets one line end and nothing else, and starting a session
  // logs nothing of its own.
  EXPECT_EQ(text.str(), "Login: Emp ID: 12\n");
}

// The data-bound label of a screen: the Arabic or English name of the current record, by session language.
class TNameProbe : public web::Form {
 public:
  // Opens its query while being constructed, so the session's connection must be open before the
  // form is.
  explicit TNameProbe(web::Session& s) : web::Form(s, "TNameProbe"), source(db) {
    db.SetConnection(&UniMainModule()->Conn);
    db.CommandText = "Select Name_a, Name_e From Clinics Order By Id";
    db.Open();
    // The English field comes first and the Arabic one second; the label picks between them.
    add<web::DbLabel>("lblName", &source, "Name_e", "Name_a");
  }
  // Members are destroyed before the base form and its controls. The label holds a pointer to
  // source, so it is removed here while source still exists.
  ~TNameProbe() override { remove(find("lblName")); }
  // Declared before source, which is built from it: members are constructed in this order and
  // destroyed in reverse.
  lib::Tx60ADODataSet db;
  DataSetGridSource source;
};

TEST_F(CoreSession, DataBoundLabelFollowsLanguageAndRecord) {
  testdb::TestDatabase database(db::Engine::SQLite);
  database.conn().Execute("Create Table Clinics (Id Integer Primary Key, Name_a Text, Name_e Text)");
  database.conn().Execute("Insert Into Clinics Values (1, 'الأسنان', 'Dental'), (2, 'الأشعة', 'Radiology')");
  for (bool arabic : {false, true}) {
    app.setLanguage(arabic);
    web::TestDriver d(app.config());
    d.startSession();
    // A separate request before the form is opened, because the form's constructor already runs
    // its query on this connection.
    d.run([&] {
      UniMainModule()->Conn.ConnectionParams = database.params();
      UniMainModule()->Conn.Open();
    });
    auto& form = d.open<TNameProbe>();
    EXPECT_EQ(d.caption("lblName"), arabic ? "الأسنان" : "Dental");
    // Only the dataset moves. The label is not told anything here, so the new caption shows that
    // it follows the current record.
    d.run([&] { form.db.Next(); });
    EXPECT_EQ(d.caption("lblName"), arabic ? "الأشعة" : "Radiology");
  }
}

}  // namespace
}  // namespace core
