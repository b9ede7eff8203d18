/*
 * Creates the controls the patient pickers share and moves text in and out of them. Each Add
 * function that returns a struct fills it with pointers to the controls it made, and the picker
 * keeps that struct and calls its methods. A struct made any other way holds null pointers, so its
 * methods must wait until the Add function has run.
 */
#include "care/pickers/picker_layout.h"

#include "care/pickers/picker_texts.h"
#include "masterdata/class_members/class_member_texts.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"

namespace care {

// The list is positional, so its order must stay that of the fields of TPatientSearch. The texts
// go out as typed; trimming is left to the building of the query.
masterdata::TPatientSearch TPatientSearchBoxes::Typed() const {
  return {Name->Text(), Family->Text(), Phone->Text(), File_id->Text()};
}

void TPatientSearchBoxes::Clear() const {
  for (web::Edit* edit : {Name, Family, Phone, File_id}) edit->setText("");
}

void TPatientSearchBoxes::FindOnEnter(const web::Button& Find) const {
  for (web::Edit* edit : {Name, Family, Phone, File_id}) edit->setEnterPresses(Find);
}

TPatientSearchBoxes AddPatientSearchBoxes(web::FieldGrid& Grid) {
  TPatientSearchBoxes boxes;
  boxes.Name = Grid.addField<web::Edit>({.en = "Patient name", .ar = "اسم المريض"}, "xName");
  boxes.Family = Grid.addField<web::Edit>({.en = "Family", .ar = "العائلة"}, "xFamily");
  boxes.Phone = Grid.addField<web::Edit>({.en = "Phone number", .ar = "رقم الهاتف"}, "xPhone");
  boxes.File_id = Grid.addField<web::Edit>({.en = "File number", .ar = "رقم الملف"}, "xFile_id");
  return boxes;
}

// The list's query must supply the aliases TypeName_e and TypeName_a, as both patient list queries
// do through kNameColumns.
void AddPatientColumns(web::DbGrid& G, bool Arabic) {
  G.addNameColumn("Cust_name_e", "Cust_name", {.en = "Patient name", .ar = "اسم المريض"}, 260);
  G.addColumn("File_id", {.en = "File no.", .ar = "رقم الملف"}, 90);
  G.addNameColumn("TypeName_e", "TypeName_a", {.en = "File type", .ar = "نوع الملف"}, 140);
  G.addColumn("Cust_id", {.en = "Pat. no.", .ar = "رقم المريض"}, 90);
}

// ExtraText is shown whether or not there is a row, so the caller must pass an empty text when the
// list is empty.
void TPatientDetails::Show(const lib::Tx60ADODataSet& ds, const std::string& ExtraText) const {
  Reg_date->setCaption(web::Text::Same(masterdata::DateColumnText(ds, "Reg_date")));
  Birth_date->setCaption(web::Text::Same(masterdata::DateColumnText(ds, "Birth_date")));
  National->setCaption(web::Text::Same(LanguageText(ds, "NatName_a", "NatName_e")));
  Extra->setCaption(web::Text::Same(ExtraText));
}

TPatientDetails AddPatientDetails(web::Control& Form, const std::string& ExtraName, web::Text ExtraCaption) {
  auto* grid = Form.add<web::FieldGrid>("pnlDetails", 4);
  grid->setAlign(web::Align::Bottom);
  TPatientDetails details;
  details.Reg_date = grid->addField<web::Label>({.en = "Registration:", .ar = "التسجيل:"}, "xReg_date");
  details.Birth_date =
      grid->addField<web::Label>({.en = "Birth date:", .ar = "تاريخ الميلاد:"}, "xBirth_date");
  details.National = grid->addField<web::Label>({.en = "Nationality:", .ar = "الجنسية:"}, "xNational");
  details.Extra = grid->addField<web::Label>(std::move(ExtraCaption), ExtraName);
  return details;
}

}  // namespace care
