// The dental laboratories, their technicians and the teeth with their pictures: what the named commands
// open and check, how rows are numbered and guarded, and where a tooth's uploaded picture goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "care/dental/dental_lab_list.h"
#include "care/dental/dental_technical.h"
#include "care/dental/teeth_list.h"
#include "care/dental/teeth_pictures.h"
#include "care/register_dental.h"
#include "core/named_commands.h"
#include "core/service_openers.h"
#include "platform/web/session.h"
#include "tests/support/list_screen_fixture.h"

namespace caretest {
namespace {

namespace fs = std::filesystem;

// Leading bytes that mark the kind of file, followed by plain text. That is enough for tests in
// which the kind is told from the content and no image is drawn.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "picture";
const std::string kJpeg = std::string("\xff\xd8\xff\xe0", 4) + "picture";

// Drives the three dental lists through their named commands, as a user would, and compares what
// the screen holds with what the database and the picture folder hold. Shown fetches the form on
// top, RowOf turns a key into a grid row, and Field reads a value that may not be saved yet,
// whereas Scalar sees just saved ones.
class DentalMasters : public masterdatatest::ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    if (IsSkipped()) return;
    driver->run([] { care::RegisterDentalScreens(); });
  }
  void TearDown() override {
    // The names are those of the commands the tests call, and they are removed before the base
    // fixture is torn down.
    for (const char* name : {"ListDetalLab", "ListDetalTechnical", "TeethList"}) core::UnregisterOpener(name);
    ListScreenTest::TearDown();
  }

  // Gives null when the top form is of another type, so callers assert the result before they use
  // it. The default type serves the laboratories and technicians, which are tested through their
  // common base.
  template <class F = core::TListForm>
  F* Shown() {
    F* form = nullptr;
    driver->run([&] { form = dynamic_cast<F*>(driver->session().formById(driver->topFormId())); });
    return form;
  }
  // Record numbers start at 1 and grid rows at 0, so record 11 is row 10. A key that is not loaded
  // gives -1.
  int RowOf(lib::Tx60ADODataSet& ds, const char* keyField, int key) {
    int row = -1;
    driver->run([&] {
      ds.ForEachRow([&](const lib::DataSetRow& r) {
        if (r.Value(keyField).AsInt() == key) row = r.RecNo() - 1;
      });
    });
    return row;
  }
  fs::path TeethFolder() const { return app.dir() / "files/Photos/Teeth"; }
  // Writes the same content whatever the extension, since the tests that use it care just whether
  // the file exists. The stream is a temporary, so the file is closed and complete when the
  // statement ends.
  void PutPicture(const std::string& name) {
    fs::create_directories(TeethFolder());
    std::ofstream(TeethFolder() / name, std::ios::binary) << kPng;
  }
  std::string Field(lib::Tx60ADODataSet& ds, const char* field) {
    std::string text;
    driver->run([&] { text = ds.FieldByName(field).AsString(); });
    return text;
  }
  // Opens the teeth list on the tooth of that number.
  care::TTeethList* OpenTeethOn(int tooth) {
    driver->run([] { core::CallProc("TeethList"); });
    auto* form = Shown<care::TTeethList>();
    if (form) {
      // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. A
      // failed selection is reported and the form still returned.
      EXPECT_TRUE(driver->selectRow("G", RowOf(form->db, "Tooth_id", tooth)));
    }
    return form;
  }
};

// One pass of the shared test for laboratories and technicians, which differ in table, key and the
// transaction column that refers to them.
struct ListCase {
  const char* command;
  const char* caption;
  const char* screenKey;
  const char* table;
  const char* keyField;
  const char* usedBy;  // the DentalLabTrans column naming a row
};
const ListCase kLists[] = {
    {"ListDetalLab", "Teeth Labs", "Dental_Lab_list", "DentalLab", "Lab_id", "Lab_ID"},
    {"ListDetalTechnical", "Teeth lab thenical", "Dental_Technical", "Technicians", "Techn_id", "Techn_Id"},
};

TEST_P(DentalMasters, LaboratoriesAndTechniciansNumberNameAndGuardRowsInUse) {
  for (const ListCase& c : kLists) {
    SCOPED_TRACE(c.table);
    const std::string table = c.table, key = c.keyField;
    // Written straight to the table as number 3, so the first row added on the screen must become
    // 4.
    Exec("Insert Into " + table + " (" + key + ", Name_a, Name_e) Values (3, 'أ', 'Used')");
    // The transaction numbers 1 and 2, and 3 and 4 further down, differ between the two passes
    // because the row naming key 3 is left in the table.
    Exec("Insert Into DentalLabTrans (Trans_Id, Tooth_id, " + std::string(c.usedBy) + ") Values (" +
         (table == "DentalLab" ? "1" : "2") + ", 11, 3)");
    driver->run([&] { core::CallProc(c.command); });
    auto* form = Shown();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(driver->formCaption(), c.caption);
    EXPECT_FALSE(form->Modal());
    lib::Tx60ADODataSet* db = form->FindDataSet("db");
    ASSERT_NE(db, nullptr);
    // The command again while the list is open shows no second one.
    driver->run([&] { core::CallProc(c.command); });
    EXPECT_EQ(driver->formIds().size(), 1u);

    // Both names blank: refused, the row stays in edit.
    ASSERT_TRUE(driver->click("btn_Add_db"));
    ASSERT_TRUE(driver->click("btn_Save_db"));
    EXPECT_EQ(LastBox(), "Please enter Arabic and English names.");
    // Still in insert, so the name can be filled in and the same row saved without adding it
    // again.
    EXPECT_EQ(db->State(), lib::DataSetState::Insert);
    // Only the English name: it is the Arabic one too, and the row takes the next number.
    driver->run([&] { db->FieldByName("Name_e").SetAsString("Smile Lab"); });
    ASSERT_TRUE(driver->click("btn_Save_db"));
    EXPECT_EQ(LastBox(), "");
    EXPECT_EQ(Scalar("Select Name_a From " + table + " Where " + key + " = 4"), "Smile Lab");

    // A row a dental transaction names cannot be deleted; an unused one can.
    ASSERT_TRUE(driver->selectRow("G", RowOf(*db, c.keyField, 3)));
    // The button state follows the selected row: 3 is named by a transaction, 4 is not.
    EXPECT_FALSE(driver->enabled("btn_Del_db"));
    ASSERT_TRUE(driver->selectRow("G", RowOf(*db, c.keyField, 4)));
    EXPECT_TRUE(driver->enabled("btn_Del_db"));
    // The row comes into use after it was shown: the delete is refused all the same.
    Exec("Insert Into DentalLabTrans (Trans_Id, Tooth_id, " + std::string(c.usedBy) + ") Values (" +
         (table == "DentalLab" ? "3" : "4") + ", 11, 4)");
    // The button was enabled when row 4 was selected and the new transaction came in behind the
    // screen's back, so the refusal has to come from a check made at the delete itself.
    ASSERT_TRUE(driver->click("btn_Del_db"));
    ASSERT_TRUE(driver->answer(web::mrYes));
    EXPECT_EQ(LastBox(), "Can't delete this record because it is already deployed.");
    EXPECT_EQ(Scalar("Select Count(*) From " + table + " Where " + key + " = 4"), "1");
    Exec("Delete From DentalLabTrans Where " + std::string(c.usedBy) + " = 4");
    // Row 4 is already current, so the selection goes to 3 and back to make it a newly selected
    // row now that nothing names it.
    ASSERT_TRUE(driver->selectRow("G", RowOf(*db, c.keyField, 3)));
    ASSERT_TRUE(driver->selectRow("G", RowOf(*db, c.keyField, 4)));
    ASSERT_TRUE(driver->click("btn_Del_db"));
    ASSERT_TRUE(driver->answer(web::mrYes));
    EXPECT_EQ(LastBox(), "");
    EXPECT_EQ(Scalar("Select Count(*) From " + table + " Where " + key + " = 4"), "0");
    ASSERT_TRUE(driver->click("btnClose"));
    EXPECT_TRUE(driver->formIds().empty());
  }
}

// Each command is tried first without the open right and then with it, so a refusal cannot be
// mistaken for a command that opens nothing at all.
TEST_P(DentalMasters, EachListNeedsItsOpenRight) {
  struct Case {
    const char* command;
    const char* screenKey;
  } cases[] = {{"ListDetalLab", "Dental_Lab_list"},
               {"ListDetalTechnical", "Dental_Technical"},
               {"TeethList", "Teeth_List"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    LoginWithRights(c.screenKey, {.open = false});
    driver->run([&] { core::CallProc(c.command); });
    EXPECT_EQ(LastBox(), "You do not have permission to do this task");
    EXPECT_TRUE(driver->formIds().empty());
    LoginWithRights(c.screenKey, {});
    driver->run([&] { core::CallProc(c.command); });
    EXPECT_EQ(LastBox(), "");
    ASSERT_EQ(driver->formIds().size(), 1u);
    EXPECT_TRUE(Shown()->FindDataSet("db")->Active());
    ASSERT_TRUE(driver->click("btnClose"));
  }
  // With nobody logged in the command opens no form either.
  LogOut();
  driver->run([] { core::CallProc("ListDetalLab"); });
  EXPECT_TRUE(driver->formIds().empty());
}

// Unlike laboratories and technicians, a tooth shows its number as soon as it is added, and the
// user may type another. A typed number that exists is refused, while an offered one that was
// taken meanwhile is replaced at the save.
TEST_P(DentalMasters, TeethAreNumberedAtAddAndEditedUnderTheirRights) {
  auto* form = OpenTeethOn(11);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(driver->formCaption(), "Teeth List");
  // The test adds no teeth before this, so the 32 are those the database starts with.
  EXPECT_EQ(form->db.RecordCount(), 32);

  ASSERT_TRUE(driver->click("btn_Add_db"));
  EXPECT_EQ(Field(form->db, "Tooth_id"), "49");  // at once, before any save
  EXPECT_EQ(driver->text("xTooth_id"), "49");
  ASSERT_TRUE(driver->type("xTooth_id", "11"));
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(LastBox(), "This tooth number already exists.");
  // The refused row is still being edited, so another number can be typed and saved. The next one
  // offered follows the highest, 51, and is therefore 52.
  ASSERT_TRUE(driver->type("xTooth_id", "51"));
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("Select Count(*) From DentalTeeth Where Tooth_id = 51"), "1");

  // Another session adds tooth 52 meanwhile: the offered 52 is taken again at the save, without a word.
  ASSERT_TRUE(driver->click("btn_Add_db"));
  EXPECT_EQ(Field(form->db, "Tooth_id"), "52");
  Exec("Insert Into DentalTeeth (Tooth_id, Image_Path) Values (52, '')");
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(LastBox(), "");
  // The other session's 52 is now the highest, so the save moved this row to 53.
  EXPECT_EQ(Scalar("Select Max(Tooth_id) From DentalTeeth"), "53");
  ASSERT_TRUE(driver->click("btnClose"));

  // Each case takes away one right and tries the action it covers.
  struct Case {
    masterdatatest::Rights rights;
    const char* action;
    const char* refusal;
  } cases[] = {
      {{.add = false}, "btn_Add_db", "Sorry, you are not permitted to add."},
      {{.edit = false}, "xTooth_id", "Sorry, you are not permitted to edit."},
      {{.del = false}, "btn_Del_db", "Sorry, you are not permitted to delete."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    LoginWithRights("Teeth_List", c.rights);
    form = OpenTeethOn(12);
    ASSERT_NE(form, nullptr);
    // The result of typing is not asserted, since the edit is meant to be refused.
    if (std::string(c.action) == "xTooth_id") {
      driver->type("xTooth_id", "60");
    } else {
      ASSERT_TRUE(driver->click(c.action));
      // Deleting asks first and checks the right after the answer, so without the Yes there would
      // be no refusal to read.
      if (std::string(c.action) == "btn_Del_db") {
        ASSERT_TRUE(driver->answer(web::mrYes));
      }
    }
    EXPECT_EQ(LastBox(), c.refusal);
    EXPECT_EQ(form->db.State(), lib::DataSetState::Browse);
    // Covers both the refused edit, which would have turned 12 into 60, and the refused delete.
    EXPECT_EQ(Scalar("Select Count(*) From DentalTeeth Where Tooth_id = 12"), "1");
    ASSERT_TRUE(driver->click("btnClose"));
  }
}

// The stored name is the tooth number plus an extension. The rest of the uploaded name, folders
// included, is dropped: "../../evil.php" with JPEG content on tooth 11 becomes "11.jpg".
TEST_P(DentalMasters, AnUploadedPictureIsStoredUnderTheToothNumber) {
  struct Case {
    const char* what;
    std::string content;
    const char* originalName;
    const char* stored;  // "" when nothing is stored
  } cases[] = {
      {"an upper-case extension stays as written", kPng, "Molar.PNG", "11.PNG"},
      {"jpeg is a picture extension", kJpeg, "x.jpeg", "11.jpeg"},
      {"another extension gives way to the content's kind", kJpeg, "../../evil.php", "11.jpg"},
      {"not a picture", "<?php echo 1; ?>", "x.png", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case without the folder, so the upload has to create it and the count of one
    // file below speaks for this case alone.
    fs::remove_all(TeethFolder());
    auto* form = OpenTeethOn(11);
    ASSERT_NE(form, nullptr);
    driver->upload("btnPhoto", c.content, c.originalName);
    if (!*c.stored) {
      EXPECT_EQ(form->db.State(), lib::DataSetState::Browse);
      // A missing folder and an empty one both count as nothing stored. Existence is tested first
      // because is_empty throws on a missing path.
      EXPECT_FALSE(fs::exists(TeethFolder()) && !fs::is_empty(TeethFolder()));
    } else {
      EXPECT_TRUE(fs::is_regular_file(TeethFolder() / c.stored));
      EXPECT_EQ(std::distance(fs::directory_iterator(TeethFolder()), fs::directory_iterator()), 1);
      EXPECT_EQ(form->db.State(), lib::DataSetState::Edit);  // still to be saved
      // The row holds the bare file name, without the folder, and the same text reaches the table
      // after the save.
      EXPECT_EQ(Field(form->db, "Image_Path"), c.stored);
      EXPECT_NE(driver->prop("ImgtoothPhoto", "src").asString(), "");
      ASSERT_TRUE(driver->click("btn_Save_db"));
      EXPECT_EQ(Scalar("Select Image_Path From DentalTeeth Where Tooth_id = 11"), c.stored);
    }
    // Drops any message left by the upload, so that it is not read as belonging to the next case.
    LastBox();
    ASSERT_TRUE(driver->click("btnClose"));
  }

  // A tooth numbered 0 takes no picture.
  Exec("Insert Into DentalTeeth (Tooth_id, Image_Path) Values (0, '')");
  fs::remove_all(TeethFolder());
  auto* form = OpenTeethOn(0);
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(driver->enabled("btnPhoto"));
  // The upload is sent although the button is disabled, which shows that the upload itself also
  // turns tooth 0 away.
  driver->upload("btnPhoto", kPng, "a.png");
  EXPECT_FALSE(fs::exists(TeethFolder() / "0.png"));
  EXPECT_EQ(form->db.State(), lib::DataSetState::Browse);
}

TEST_P(DentalMasters, PicturesShowWhenTheirFileIsThereAndGoWithTheirTooth) {
  PutPicture("12.jpg");
  PutPicture("13.jpg");
  Exec("Update DentalTeeth Set Image_Path = '13.jpg' Where Tooth_id = 14");  // two teeth share one file
  auto* form = OpenTeethOn(11);                                              // 11.jpg is missing
  ASSERT_NE(form, nullptr);
  // No picture file was put there for tooth 11, so the image stays empty instead of pointing at a
  // missing file.
  EXPECT_EQ(driver->prop("ImgtoothPhoto", "src").asString(), "");
  ASSERT_TRUE(driver->selectRow("G", RowOf(form->db, "Tooth_id", 12)));
  EXPECT_NE(driver->prop("ImgtoothPhoto", "src").asString(), "");

  // "Del Photo": No keeps everything; Yes deletes the file and empties the name, still to be saved.
  ASSERT_TRUE(driver->click("btnDelPhoto"));
  ASSERT_TRUE(driver->answer(web::mrNo));
  EXPECT_TRUE(fs::exists(TeethFolder() / "12.jpg"));
  ASSERT_TRUE(driver->click("btnDelPhoto"));
  ASSERT_TRUE(driver->answer(web::mrYes));
  // The file goes at the Yes, before the row is saved. The emptied name reaches the table just
  // with the save that follows.
  EXPECT_FALSE(fs::exists(TeethFolder() / "12.jpg"));
  EXPECT_EQ(form->db.State(), lib::DataSetState::Edit);
  EXPECT_EQ(Field(form->db, "Image_Path"), "");
  EXPECT_EQ(driver->prop("ImgtoothPhoto", "src").asString(), "");
  ASSERT_TRUE(driver->click("btn_Save_db"));

  // Deleting tooth 13 keeps the file tooth 14 still shows; deleting tooth 14 then removes it.
  for (int tooth : {13, 14}) {
    ASSERT_TRUE(driver->selectRow("G", RowOf(form->db, "Tooth_id", tooth)));
    ASSERT_TRUE(driver->click("btn_Del_db"));
    ASSERT_TRUE(driver->answer(web::mrYes));
    EXPECT_EQ(LastBox(), "");
    EXPECT_EQ(Scalar("Select Count(*) From DentalTeeth Where Tooth_id = " + std::to_string(tooth)), "0");
    // True after tooth 13 is deleted, because tooth 14 names the same file, and false after tooth
    // 14, the last to name it.
    EXPECT_EQ(fs::exists(TeethFolder() / "13.jpg"), tooth == 13);
  }
}

// Checks the naming rule by itself, with no screen or database. Just the last extension counts,
// and its letter case is kept: "a.JPG" gives "JPG", while "a.png.exe" ends in no picture extension
// and falls back to the kind, "png".
TEST(TeethPictureNames, OnlyPictureExtensionsOfTheUploadedNameAreKept) {
  struct Case {
    const char* name;
    const char* kind;
    const char* extension;
  } cases[] = {{"a.JPG", "jpg", "JPG"},    {"a.Png", "png", "Png"}, {"a.jpeg", "jpg", "jpeg"},
               {"a.gif", "png", "png"},    {"noext", "jpg", "jpg"}, {"a.png/../x", "png", "png"},
               {"a.png.exe", "png", "png"}};
  for (const Case& c : cases) EXPECT_EQ(care::ToothPictureExtension(c.name, c.kind), c.extension) << c.name;
}

// Runs the DentalMasters tests once for each engine. The name test above is a plain TEST and is
// not repeated.
SORVALDI_INSTANTIATE_BOTH_ENGINES(DentalMasters);

}  // namespace
}  // namespace caretest
