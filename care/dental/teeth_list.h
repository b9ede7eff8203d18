// TTeethList: the teeth the dental transactions name (DentalTeeth), each with its picture. Opened by the
// named command "TeethList" for users with the "Open" right of "Teeth_List"; adding, editing and deleting
// check its "Add", "Edit" and "Delete" rights with the common refusals.
//
// A new tooth shows the next number as soon as Add is pressed; the number can be changed in xTooth_id
// before saving (a typed number another tooth has is refused). A number left as offered is taken again at
// the save, under the table's key lock, so two sessions adding at once never collide. "Browse" uploads a PNG
// or JPEG picture for the current tooth: it is stored in the teeth picture folder as "<tooth>.<extension>"
// and the row goes into edit with that name in Image_Path (still to be saved). "Del Photo" deletes the
// picture after a question. Deleting a tooth deletes its picture as well, once the row is gone. A picture
// file that another tooth still names is kept.
#pragma once

#include <string>

#include "core/field_controls.h"
#include "core/kit/list_form.h"
#include "library/tx60_ado_dataset.h"
#include "platform/db/variant.h"

namespace web {
class Edit;
class FileUpload;
class Image;
class Button;
class SpeedButton;
}  // namespace web

namespace care {

class TTeethList : public core::TListForm {
 public:
  explicit TTeethList(web::Session& session);
  lib::Tx60ADODataSet db;
  web::Edit* xTooth_id = nullptr;
  web::Image* ImgtoothPhoto = nullptr;
  web::FileUpload* btnPhoto = nullptr;
  web::Button* btnDelPhoto = nullptr;

 protected:
  void OpenListData() override;
  void NewRow(lib::Tx60ADODataSet& ds) override;
  void BeforePostRow(lib::Tx60ADODataSet& ds) override;
  void BeforeDeleteRow(lib::Tx60ADODataSet& ds) override;
  void AfterDeleteRow(lib::Tx60ADODataSet& ds) override;
  void AfterScrollRow(lib::Tx60ADODataSet& ds) override;
  void AfterPostRow(lib::Tx60ADODataSet& ds) override;
  void AfterCancelRow(lib::Tx60ADODataSet& ds) override;

 private:
  void ShowPicture();
  // The dataset is on a row: a stored one, or one being added or edited.
  bool OnRow() const;
  int CurrentTooth() const;
  void PhotoUploaded(const std::string& path, const std::string& originalName);
  void DelPhotoClick();
  // Deletes the picture file unless a tooth other than Tooth_id still names it.
  void RemovePictureOf(const std::string& imagePath, int Tooth_id);

  core::FieldControls links_{db};
  db::Variant offeredTooth_;    // the number a new row was given at Add
  std::string deletedPicture_;  // the picture of the tooth being deleted, removed once the row is gone
  int deletedTooth_ = 0;
};

// Checks the "Open" right of "Teeth_List", then shows the list (a list already open is left as it is).
void OpenTeethList();

}  // namespace care
