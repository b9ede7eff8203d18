#include "report_screens/catalogue/rep_genric_form.h"

#include "core/form_setup.h"
#include "core/kit/toolbar_actions.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "platform/db/ascii_text.h"
#include "platform/web/edit.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"
#include "platform/web/tree_view.h"
#include "report_screens/catalogue/catalogue_entries.h"

namespace report_screens::catalogue {

namespace {

constexpr int kWidth = 356;
constexpr int kHeight = 147;

// A category node's id starts with a character no report key has, so a category never passes for a report.
constexpr const char* kCategoryPrefix = "#";

}  // namespace

std::string CategoryNodeId(int position) {
  return kCategoryPrefix + std::to_string(position);
}

TRepGenric::TRepGenric(web::Session& session) : web::Form(session, "TRepGenric") {
  setCaption(web::Text{.en = "Reports", .ar = "تقارير"});
  setPlacement(Placement::Window);
  // Escape closes the catalogue.
  setClosable(true);
  FormCap =
      add<web::Panel>("FormCap", web::Align::Top, web::Text{.en = "Generic Report", .ar = "التقارير العامة"});
  FormCap->setStyle(web::Panel::Style::Title);
  Edit1 = FormCap->add<web::Edit>("Edit1");
  Edit1->setReadOnly(true);
  Toolbar = core::AddToolbar(*this, "Toolbar");
  btnOk = core::AddAction(*Toolbar, "btnOk", {.en = "Close", .ar = "إغلاق"}, [this] { Close(); });
  // Print and Design have never had an action of their own; they stay for the layout users know.
  btnPRint = core::AddAction(*Toolbar, "btnPRint", {.en = "Print", .ar = "طباعة"}, {});
  btn_design = core::AddAction(*Toolbar, "btn_design", {.en = "Design", .ar = "تصميم"}, {});
  auto* group = add<web::Panel>("GroupBox1", web::Align::Client);
  group->setStyle(web::Panel::Style::Card);
  tv1 = group->add<web::TreeView>("tv1");
  tv1->setAlign(web::Align::Client);

  tv1->OnDblClick.connect([this](web::TreeView*) { OpenChosenReport(); });
  core::SetupForm(*this);
  OnShow.connect([this] { FormCreate(); });
}

// Reports are for logged-in users only: without one the catalogue closes at once.
void TRepGenric::FormCreate() {
  auto* m = core::UniMainModule();
  if (!m || m->UserInfo.User_id == 0) Close();
}

void TRepGenric::FillTree() {
  setWidth(kWidth);
  setHeight(kHeight);
  tv1->clear();
  int position = 0;
  for (const auto& category : Categories()) {
    std::string parent = CategoryNodeId(++position);
    tv1->addNode(parent, web::Text{.en = category.english, .ar = category.arabic}, {}, true);
    for (const auto& entry : category.entries)
      tv1->addNode(entry.key, web::Text{.en = entry.english, .ar = entry.arabic}, parent, true);
  }
}

void TRepGenric::OpenChosenReport() {
  const std::string& chosen = tv1->Selected();
  if (!chosen.empty()) {
    // A category carries the empty key.
    currentKey_ = chosen.rfind(kCategoryPrefix, 0) == 0 ? std::string() : db::detail::Upper(chosen);
  }
  Edit1->setText(currentKey_);
  Toolbar->setCaption(web::Text::Same(currentKey_));
  FormCap->setCaption(web::Text::Same(""));
  const CatalogueEntry* entry = FindEntry(currentKey_);
  if (!entry || !*entry->opener) return;
  core::RunOpener(entry->opener);
}

void ShowReportCatalogue(std::string_view key) {
  auto& form = web::CurrentSession().get<TRepGenric>();
  form.SetCurrentKey(std::string(key));
  form.FillTree();
  form.Show();
}

}  // namespace report_screens::catalogue
