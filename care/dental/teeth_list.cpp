/*
 * Lists the teeth and manages the picture file that a tooth names in Image_Path. Dataset events
 * drive the form: moving, saving, cancelling or deleting ends in ShowPicture, which also decides
 * which picture buttons are enabled. New rows get an offered number that BeforePostRow may
 * exchange at saving. A picture file can serve several teeth, so deletion goes through
 * RemovePictureOf, which first looks for other users of the file.
 */
#include "care/dental/teeth_list.h"

#include <filesystem>
#include <stdexcept>

#include "care/dental/dental_master_list.h"
#include "care/dental/dental_records.h"
#include "care/dental/teeth_pictures.h"
#include "core/data_access.h"
#include "core/field_values.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/picture_files.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "library/text_routines.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/file_upload.h"
#include "platform/web/image.h"
#include "platform/web/panel.h"
#include "platform/web/silent_abort.h"
#include "platform/web/speed_button.h"

namespace care {

namespace {
constexpr int kDelPhotoItem = 1;
constexpr int kToothTakenItem = 6;
}  // namespace

TTeethList::TTeethList(web::Session& session)
    : core::TListForm(session, "TeethList", {.en = "Teeth List", .ar = "قائمة الاسنان"}) {
  Fx.Add(kDelPhotoItem, "هل تريد حذف صورة هذا السن؟", "Do you want to delete the picture of this tooth?");
  Fx.Add(kToothTakenItem, "رقم السن موجود من قبل.", "This tooth number already exists.");
  AddList(db, "db",
          {.ScreenKey = core::rights::Teeth_List,
           .Table = "DentalTeeth",
           .KeyField = "Tooth_id",
           .NameA = "",
           .NameE = ""});
  // The list's own rights refusals are the common add, edit and delete messages; they come first.
  db.BeforeInsert = [list = std::move(db.BeforeInsert)](lib::Tx60ADODataSet& d) {
    // A refusal leaves by an exception, so the handler kept in list does not run and no row is
    // added. The capture takes over the handler that was there before, so this wrapping has to
    // come after AddList.
    core::RequireRight({core::rights::Teeth_List, "Add", core::Refusal::NotPermitted});
    list(d);
  };
  db.BeforeEdit = [list = std::move(db.BeforeEdit)](lib::Tx60ADODataSet& d) {
    core::RequireRight({core::rights::Teeth_List, "Edit", core::Refusal::NotPermitted});
    list(d);
  };
  db.BeforeDelete = [list = std::move(db.BeforeDelete)](lib::Tx60ADODataSet& d) {
    core::RequireRight({core::rights::Teeth_List, "Delete", core::Refusal::NotPermitted});
    list(d);
  };

  web::Panel* bar = AddListToolbar(*this, db);
  btnPhoto = bar->add<web::FileUpload>("btnPhoto", web::Text{.en = "Browse", .ar = "استعراض"});
  btnPhoto->setAccept({"png", "jpg"});
  btnPhoto->OnUpload.connect([this](web::FileUpload*, const std::string& path,
                                    const std::string& originalName) { PhotoUploaded(path, originalName); });
  btnDelPhoto = core::AddAction(*bar, "btnDelPhoto", {.en = "Del Photo", .ar = "حذف الصورة"},
                                [this] { DelPhotoClick(); });

  auto* detail = add<web::Panel>("pnlPhoto", web::Align::Right);
  auto* fields = detail->add<web::FieldGrid>("pnlTooth", 1);
  fields->setAlign(web::Align::Top);
  xTooth_id = fields->addField<web::Edit>({.en = "Tooth", .ar = "السن"}, "xTooth_id", web::EditKind::Integer);
  links_.Bind(*xTooth_id, "Tooth_id");
  ImgtoothPhoto = detail->add<web::Image>("ImgtoothPhoto");
  ImgtoothPhoto->setAlign(web::Align::Client);
  ImgtoothPhoto->setStretch(true);

  // The grid is read-only here: the number is edited in xTooth_id and the picture through the two
  // buttons.
  web::DbGrid* grid = AddListGrid(*this, "G", db, /*editable=*/false);
  grid->addColumn("Tooth_id", {.en = "#", .ar = "#"}, 60);
  grid->addColumn("Image_Path", {.en = "Picture", .ar = "الصورة"}, 160);
}

void TTeethList::OpenListData() {
  try {
    core::RequireRight({core::rights::Teeth_List, "Open"});
  } catch (const web::SilentAbort&) {
    Close();
    return;
  }
  OpenListRows(db, kTeethListSql);
  // Called directly so that the picture and buttons are also set when the table is empty.
  ShowPicture();
}

// A row being added or edited counts even if RecNo is 0, as it may be for the first row of an
// empty table. While browsing, a positive RecNo is required.
bool TTeethList::OnRow() const {
  return db.Active() && (db.State() != lib::DataSetState::Browse || db.RecNo() > 0);
}

// 0 stands for no row; ShowPicture and PhotoUploaded both refuse uploads on it.
int TTeethList::CurrentTooth() const {
  return OnRow() ? static_cast<int>(core::FieldAsInt(db, "Tooth_id")) : 0;
}

void TTeethList::ShowPicture() {
  const std::string imagePath = OnRow() ? core::FieldAsTrimmedText(db, "Image_Path") : std::string();
  core::LoadImages(*ImgtoothPhoto, imagePath, TeethPictureFolder());
  // A picture is stored under the tooth's number, so uploading needs a number above 0, while
  // deleting needs only a path.
  btnPhoto->setEnabled(CurrentTooth() > 0);
  btnDelPhoto->setEnabled(!imagePath.empty());
}

void TTeethList::NewRow(lib::Tx60ADODataSet& ds) {
  // The offer is remembered so that BeforePostRow can tell an untouched number from one the user
  // typed.
  offeredTooth_ = core::GetNextID("DentalTeeth", "Tooth_id", "");
  ds.FieldByName("Tooth_id").SetAsVariant(offeredTooth_);
  ShowPicture();  // the new row has no picture yet
}

void TTeethList::BeforePostRow(lib::Tx60ADODataSet& ds) {
  // The number offered at Add is taken again inside the save, so a tooth another session added meanwhile
  // does not make this save fail. A number the user typed is the user's, and so is one a picture was
  // already stored under: those are refused when taken.
  lib::TField& key = ds.FieldByName("Tooth_id");
  // With 33 offered, left unchanged and no picture stored, the key becomes 0 and SaveRule takes
  // the next number. If the user typed 40, it stays 40 and RefuseTakenKey checks it.
  if (ds.State() == lib::DataSetState::Insert && key.Value() == offeredTooth_ &&
      core::FieldAsTrimmedText(ds, "Image_Path").empty())
    key.SetAsInteger(0);
  RefuseTakenKey(ds, kToothTakenItem);
  SaveRule(ds);  // a number emptied or 0 takes the next one
}

void TTeethList::BeforeDeleteRow(lib::Tx60ADODataSet& ds) {
  // After the delete the row can no longer be read, so its path and number are kept for
  // AfterDeleteRow. The file is removed there, once the row is really gone.
  deletedPicture_ = core::FieldAsTrimmedText(ds, "Image_Path");
  deletedTooth_ = static_cast<int>(core::FieldAsInt(ds, "Tooth_id"));
}

void TTeethList::AfterDeleteRow(lib::Tx60ADODataSet&) {
  RemovePictureOf(deletedPicture_, deletedTooth_);
  deletedPicture_.clear();
  ShowPicture();
}

void TTeethList::AfterScrollRow(lib::Tx60ADODataSet&) {
  ShowPicture();
}
void TTeethList::AfterPostRow(lib::Tx60ADODataSet&) {
  ShowPicture();
}
void TTeethList::AfterCancelRow(lib::Tx60ADODataSet&) {
  ShowPicture();
}

void TTeethList::RemovePictureOf(const std::string& imagePath, int Tooth_id) {
  if (imagePath.empty()) return;
  // If teeth 11 and 12 share a file, removing the picture of 11 leaves the file for 12. A file
  // that cannot be removed is reported by a message.
  if (ToothPictureSharedByAnother(imagePath, Tooth_id)) return;
  if (!RemoveToothPicture(imagePath))
    core::ShowMsg(
        this, core::LangText("تعذر حذف ملف الصورة ", "The picture file could not be deleted: ") + imagePath);
}

void TTeethList::PhotoUploaded(const std::string& path, const std::string& originalName) {
  // The destructor removes the uploaded file on each way out: no current tooth, a refused edit, a
  // failed store or success. The error_code form of remove does not throw on a file system error,
  // which matters while another exception is passing through.
  struct RemoveUpload {
    const std::string& file;
    ~RemoveUpload() {
      std::error_code ec;
      std::filesystem::remove(file, ec);
    }
  } removeUpload{path};
  const int tooth = CurrentTooth();
  if (tooth <= 0) return;
  // Into edit first: a user without the Edit right changes no file.
  if (db.State() == lib::DataSetState::Browse) db.Edit();
  // extension() keeps the dot, so ".png" is cut to "png"; a file without an extension gives an
  // empty text.
  std::string contentKind = std::filesystem::path(path).extension().string();
  if (!contentKind.empty()) contentKind.erase(0, 1);
  std::string stored;
  try {
    stored = StoreToothPicture(tooth, path, originalName, contentKind);
  } catch (const std::exception& e) {
    core::ShowFailure(this, e, "Tooth picture",
                      web::Text{.en = "The picture could not be stored.", .ar = "تعذر حفظ الصورة."});
    // The failure is already shown; aborting here keeps Image_Path at its former value.
    web::Abort();
  }
  db.FieldByName("Image_Path").SetAsString(stored);
  ShowPicture();
}

void TTeethList::DelPhotoClick() {
  if (!db.Active() || core::FieldAsTrimmedText(db, "Image_Path").empty()) return;
  const int tooth = CurrentTooth();
  const std::string imagePath = core::FieldAsTrimmedText(db, "Image_Path");
  owner().Confirm(web::Text{.en = Fx.GetStrE(kDelPhotoItem), .ar = Fx.GetStrA(kDelPhotoItem)}, [this, tooth,
                                                                                                imagePath] {
    // The answer comes later: act only on the tooth the question was about.
    if (!db.Active() || CurrentTooth() != tooth || core::FieldAsTrimmedText(db, "Image_Path") != imagePath)
      return;
    // Edit comes before the file is touched: BeforeEdit tests the right, and a refusal leaves the
    // picture in place.
    if (db.State() == lib::DataSetState::Browse) db.Edit();
    // The stored row still names the file at this point, so the tooth's own number is passed to
    // keep it out of the count.
    RemovePictureOf(imagePath, tooth);
    db.FieldByName("Image_Path").SetAsString("");
    ShowPicture();
  });
}

void OpenTeethList() {
  // Tested before a window is created; OpenListData tests the same right again when the rows are
  // loaded.
  core::RequireRight({core::rights::Teeth_List, "Open"});
  OpenDentalList<TTeethList>();
}

}  // namespace care
