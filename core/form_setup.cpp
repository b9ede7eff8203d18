#include "core/form_setup.h"

#include <system_error>
#include <utility>
#include <vector>

#include "core/data_form.h"
#include "core/navigator_buttons.h"
#include "core/text_match.h"
#include "core/uni_main_module.h"
#include "library/field.h"
#include "library/tx60_msg_holder.h"
#include "platform/web/button.h"
#include "platform/web/edit.h"
#include "platform/web/panel.h"
#include "platform/web/speed_button.h"

namespace core {
namespace {

bool ContainsAny(std::string_view name, std::initializer_list<std::string_view> parts) {
  for (auto part : parts) {
    if (ContainsText(name, part)) return true;
  }
  return false;
}

// A record screen's Save navigator buttons ("btn_Save_db") are its default buttons unless the form has one
// of its own (a dialog's OK): Enter after the last box, or Ctrl+Enter, then saves the record being edited
// (the browser presses only an enabled one, so only the Save of a record in editing).
void MakeSaveTheDefault(web::Form& Form) {
  std::vector<web::Button*> saves;
  for (web::Control* control : Form.components()) {
    auto* button = dynamic_cast<web::Button*>(control);
    if (!button) continue;
    if (button->isDefault()) return;
    if (NavButtonClickTarget(button->name()).operation == NavOperation::Save) saves.push_back(button);
  }
  for (web::Button* save : saves) save->setDefault(true);
}

}  // namespace

std::vector<std::string> ButtonGlyphCandidates(std::string_view n, bool rtl) {
  std::vector<std::string> out;
  auto rule = [&](std::initializer_list<std::string_view> parts, const char* picture) {
    if (ContainsAny(n, parts)) out.emplace_back(picture);
  };
  // Rule 1 is one choice among four; "btn_Post" and "btnAdditionType" buttons are kept out of its last three
  // ("btn_Post" holds no "add", but "btnAdditionType" does).
  if (ContainsText(n, "btn_Up")) {
    out.emplace_back("Up.svg");
  } else if (!ContainsAny(n, {"btn_Post", "btnAdditionType"})) {
    if (ContainsText(n, "btn_Down")) {
      out.emplace_back("Down.svg");
    } else if (ContainsText(n, "edit")) {
      out.emplace_back("Edit.svg");
    } else if (ContainsText(n, "add")) {
      out.emplace_back("add.svg");
    }
  }
  rule({"btnok", "btn_ok"}, "OK2.svg");
  rule({"delete", "btn_del", "btndel"}, "Delete2.svg");
  rule({"cancel"}, "cancel.svg");
  rule({"save"}, "save.svg");
  rule({"close"}, "Exit.svg");
  rule({"Exit"}, "Exit.svg");
  rule({"btnedit"}, "Edit.svg");
  rule({"btnfind", "btn_find"}, "Search.svg");
  rule({"btnPrint", "btn_Print"}, "Print.svg");
  rule({"btnRefresh", "btn_Refresh"}, "Refresh.svg");
  rule({"btnEMPTY", "btn_EMPTY", "btn_CLEAR", "btnCLEAR"}, "Stop.svg");
  rule({"btn_Select", "btnSelect"}, "Select.svg");
  rule({"btn_Outlay", "btnOutlay"}, "Outlay.svg");
  rule({"btnCollect", "btn_Collect"}, "collect.svg");
  rule({"btn_VisitCard", "btnVisitCard"}, "visit.svg");
  // Movement pictures point the way the records go, which mirrors in a right-to-left screen.
  rule({"btnFirst", "btn_First"}, rtl ? "Last.svg" : "First.svg");
  rule({"btnPrior", "btn_Prior", "btnPrev", "btn_Prev"}, rtl ? "Next.svg" : "Prev.svg");
  rule({"btnNext", "btn_Next"}, rtl ? "Prev.svg" : "Next.svg");
  rule({"btnlast", "btn_Last"}, rtl ? "First.svg" : "Last.svg");
  rule({"btnJump", "btn_Jump"}, "select.svg");
  return out;
}

std::string FindImageFile(const std::filesystem::path& folder, std::string_view fileName) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (SameText(name, fileName) && entry.is_regular_file(ec)) return name;
  }
  return {};
}

bool SetupForm(web::Form& Form) {
  TUniMainModule* module = UniMainModule();
  if (!module) return false;
  const bool rtl = module->IsArabic;
  const std::filesystem::path images = std::filesystem::path(module->StartPath) / "imgs";

  for (web::Control* control : Form.components()) {
    if (auto* button = dynamic_cast<web::SpeedButton*>(control)) {
      // A picture whose file is missing is skipped: the button keeps the one it had.
      for (const auto& picture : ButtonGlyphCandidates(button->name(), rtl)) {
        std::string file = FindImageFile(images, picture);
        if (!file.empty()) button->setGlyph(file);
      }
    }
    if (auto* panel = dynamic_cast<web::Panel*>(control)) {
      const auto& caption = panel->Caption();
      if (ContainsText(caption.en, "Type the caption") || ContainsText(caption.ar, "Type the caption")) {
        panel->setCaption({});
      }
      if (panel->name() == "FormCap" || panel->name() == "PFCaption")
        panel->setStyle(web::Panel::Style::Title);
    }
  }

  MakeSaveTheDefault(Form);

  if (auto* dataForm = dynamic_cast<TDataForm*>(&Form)) {
    for (auto* holder : dataForm->MsgHolders()) {
      holder->IsArabic = rtl;
      holder->ISintraweb = true;
    }
  }
  return false;
}

void SetControlsEditable(const std::vector<web::Control*>& Controls, bool Editable) {
  for (web::Control* control : Controls) {
    if (!control) continue;
    if (auto* edit = dynamic_cast<web::Edit*>(control)) {
      edit->setReadOnly(!Editable);
    } else {
      control->setEnabled(Editable);
    }
  }
}

void SetFieldsReadOnly(const std::vector<lib::TField*>& Fields, bool ReadOnly) {
  for (lib::TField* field : Fields) {
    if (field) field->ReadOnly = ReadOnly;
  }
}

}  // namespace core
