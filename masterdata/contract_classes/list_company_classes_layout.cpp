// The controls of the contract classes dialog: the class toolbar and panel on top, the groups of the class
// with their terms, and the services of the current group with the terms of an excepted one.
#include "masterdata/contract_classes/list_company_classes.h"

#include "core/kit/toolbar_actions.h"
#include "core/navigator_buttons.h"
#include "platform/web/check_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/panel.h"
#include "platform/web/radio_group.h"
#include "platform/web/required_boxes.h"
#include "platform/web/speed_button.h"

namespace masterdata {

// The numbers here are the keys by which the save checks, the required boxes and the questions
// find their text. The panel builders call Fx.GetText while they build, so these items have to be
// added before any panel is built.
void TListCompanyClasses::AddMessages() {
  struct Item {
    int id;
    const char* arabic;
    const char* english;
  };
  // Items 4 to 7 and 16 have no name in CompanyClassesItem; BuildClassPanel and BuildServicePanel
  // pass them as plain numbers, 4 to 7 for C1 to C4 and 16 for CS4. Renumbering one here means
  // changing it there too.
  static const Item items[] = {
      {1, "من فضلك أدخل الإسم العربي أو الأجنبي.", "Please enter Arabic or English name."},
      {kClassIdExists, "رقم الفئة موجود بالفعل.", "Class id exists."},
      {4, "تغطية الزيارة غير صحيحة.", "Incorrect visit coverage."},
      {5, "التغطية السنوية غير صحيحة.", "Incorrect yearly coverage."},
      {6, "تغطية المرضى المزمنين غير صحيحة.", "Incorrect chronic patient coverage."},
      {7, "الحد الأقصى للتحمل للزيارة غير صحيح", "Incorrect Max. bear for visit"},
      {kBadMasterDiscount, "نسبة الخصم للخدمة الرئيسية غير صحيحة.",
       "Incorrect Discount(%) for the master service."},
      {kBadBearPercent, "نسبة التحمل غير صحيحة.", "Incorrect Bear(%)."},
      {kBadBearLimits, "حدود التحمل غير صحيحة.", "Incorrect Bear limits."},
      {kBadCoverage, "التغطية غير صحيحة.", "Incorrect Coverage."},
      {kBadBearAmount, "مبلغ التحمل غير صحيح.", "Incorrect Bear Amount."},
      {kClassInUse, "لا يمكن إلغاء هذا السجل لأنه مستخدم في البيانات الأخرى.",
       "Can't delete this record because it is already deployed."},
      {kContractEndedNoNewClass, "لا يمكن إضافة فئة جديدة لأن العقد منتهي.",
       "You Can't add new class as contract is ended."},
      {kAskOverrideGroupTerms, "سيتم تطبيق هذه الإعدادات على جميع المجموعات الأخرى في هذه الفئة.",
       "This setting will override all other group setting in this Class."},
      {16, "نسبة الخصم للخدمة المستثناة غير صحيحة.", "Incorrect Discount(%) for the excepted service."},
      {kDeleteClassItem, "سيتم حذف الفئة وشروطها وعضويات مرضاها في العقد.",
       "Class will be deleted with its terms and its patients' memberships of the contract."},
  };
  // Fx.Add takes the Arabic text before the English one, the reverse of how web::Text is written
  // in this screen.
  for (const Item& item : items) Fx.Add(item.id, item.arabic, item.english);
}

// Builds the box and edit of one term and records in the term which field, range and message
// belong to it, so that the click handlers and save checks can work from the struct alone. The
// caller connects the box's OnChange and calls RequireTermBox afterwards.
void TListCompanyClasses::BuildTermControl(web::Control& grid, TTermControl& term, const std::string& name,
                                           web::Text caption, core::FieldControls& fields, std::string field,
                                           TTermRange range, int item) {
  term.Box = grid.add<web::CheckBox>(name, std::move(caption));
  // The edit is named after its box: "CB1" gives "edtCB1".
  term.Edit = grid.add<web::Edit>("edt" + name, web::EditKind::Amount);
  // The edit starts closed because no term is ticked yet; SetTermChosen opens it once a row with
  // an amount above zero is shown.
  term.Edit->setEnabled(false);
  // The name is copied here because the last line moves it into Bind; swapping the two would leave
  // term.Field without its value.
  term.Field = field;
  term.Range = range;
  term.Item = item;
  // A stored zero or negative amount shows as an empty edit, which agrees with Above0, where such
  // an amount means that the term is not chosen.
  fields.Bind(*term.Edit, std::move(field), core::UnsetShown::EmptyAtZeroOrBelow);
}

// A ticked term wants its value: the box is open only while its term is ticked.
void TListCompanyClasses::RequireTermBox(TTermControl& term, lib::Tx60ADODataSet& ds) {
  // Reads term.Edit and term.Item, so it has to follow BuildTermControl for the same term. The
  // save button named is that of the dataset the term is bound to: db for C, dbG for CB and dbServ
  // for CS.
  web::RequireBox(*term.Edit, Fx.GetText(term.Item), SaveButtonName(ds));
}

// Adds the title, toolbar and class fields from top to bottom, then the card of class-wide limits.
// Everything typed here is bound through classFields_ to the current record of db.
void TListCompanyClasses::BuildClassPanel(web::Control& parent) {
  CompanyName = parent.add<web::Label>("CompanyName");
  CompanyName->setStyle(web::Label::Style::Title);
  CompanyName->setAlign(web::Align::Top);

  auto* bar = parent.add<web::Panel>("Toolbar", web::Align::Top);
  bar->setStyle(web::Panel::Style::Toolbar);
  AddNavigatorButton(*bar, "btnFirst_db", {.en = "First", .ar = "الأول"});
  AddNavigatorButton(*bar, "btnPrior_db", {.en = "Prior", .ar = "السابق"});
  AddNavigatorButton(*bar, "btnNext_db", {.en = "Next", .ar = "التالي"});
  AddNavigatorButton(*bar, "btnLast_db", {.en = "Last", .ar = "الأخير"});
  AddNavigatorButton(*bar, "btn_Add_db", {.en = "Add", .ar = "إضافة"});
  // The class delete takes the class's terms and memberships along; it does not go through the navigator.
  btn_Del_db =
      core::AddAction(*bar, "btn_Del_db", {.en = "Delete", .ar = "إلغاء"}, [this] { DeleteClassClicked(); });
  AddNavigatorButton(*bar, "btn_Save_db", {.en = "Save", .ar = "تخزين"});
  AddNavigatorButton(*bar, "btn_Cancel_db", {.en = "Cancel", .ar = "إهمال"});
  btnCust =
      core::AddAction(*bar, "btnCust", {.en = "Patients", .ar = "المرضى"}, [this] { ShowClassPatients(); });
  btnCust->setHint({.en = "Enter", .ar = "دخول"});
  AddCloseButton(*bar);

  auto* panel = parent.add<web::Panel>("pnlClass", web::Align::Top);
  auto* g = panel->add<web::FieldGrid>("gClass", 2);
  xClass_id =
      g->addField<web::Edit>({.en = "Class no. :", .ar = "رقم الفئة :"}, "xClass_id", web::EditKind::Integer);
  // The number identifies the class within its contract and is not typed by the user; the binding
  // below leaves the box empty while the number is zero.
  xClass_id->setReadOnly(true);
  xName_a = g->addField<web::Edit>({.en = "Arabic name :", .ar = "الاسم العربي :"}, "xName_a");
  xName_a->setRightToLeft(true);
  xName_a->setMaxLength(50);
  xName_e = g->addField<web::Edit>({.en = "Class name :", .ar = "اسم الفئة :"}, "xName_e");
  xName_e->setMaxLength(50);
  xMust_pay = g->addWide<web::CheckBox>({}, "xMust_pay",
                                        web::Text{.en = "Patient must pay", .ar = "المريض ملزم بالدفع"});
  classFields_.Bind(*xClass_id, "Class_id", core::UnsetShown::EmptyAtZeroOrBelow);
  classFields_.Bind(*xName_a, "Name_a");
  classFields_.Bind(*xName_e, "Name_e");
  classFields_.Bind(*xMust_pay, "Must_pay");
  RequireNameBoxes(db, {xName_a, xName_e});

  auto* info = panel->add<web::Panel>("gbClassInfo", web::Align::None,
                                      web::Text{.en = "Class Information", .ar = "بيانات الفئة"});
  info->setStyle(web::Panel::Style::Card);
  auto* limits = info->add<web::FieldGrid>("gLimits", 2);
  // The array index is one less than the number in the control's name: C[0] is "C1" and C[3] is
  // "C4".
  BuildTermControl(*limits, C[0], "C1", {.en = "Visit coverage", .ar = "تغطية الزيارة"}, classFields_,
                   "Day_Coverage", TTermRange::Positive, 4);
  BuildTermControl(*limits, C[1], "C2", {.en = "Yearly coverage", .ar = "التغطية السنوية"}, classFields_,
                   "Year_Coverage", TTermRange::Positive, 5);
  BuildTermControl(*limits, C[2], "C3", {.en = "Chronic patient coverage", .ar = "تغطية الأمراض المزمنة"},
                   classFields_, "Chronic_Year_Coverage", TTermRange::Positive, 6);
  // The chronic term is hidden but still built and bound. The loop below dereferences the Box and
  // Edit of each element of C, so leaving this one unbuilt would make it follow null pointers.
  C[2].Box->setVisible(false);
  C[2].Edit->setVisible(false);
  BuildTermControl(*limits, C[3], "C4", {.en = "Bear value for visit", .ar = "قيمة التحمل للزيارة"},
                   classFields_, "Max_Day_Bear", TTermRange::Positive, 7);
  xIsMaxDayBear = limits->addWide<web::CheckBox>(
      {}, "xIsMaxDayBear",
      web::Text{.en = "Bear value for visit is Max. bear?", .ar = "قيمة التحمل للزيارة هي أقصى تحمل؟"});
  // This box qualifies the amount of C4 and has no amount of its own, so it stays outside C and is
  // bound on its own. It starts disabled, like the amount edits.
  xIsMaxDayBear->setEnabled(false);
  classFields_.Bind(*xIsMaxDayBear, "IsMaxdayBear");
  // Each handler captures a reference to an element of the member array C, not to a loop variable,
  // so it stays valid for as long as the form lives.
  for (TTermControl& term : C) {
    term.Box->OnChange.connect([this, &term](web::CheckBox*) { ClassBoxClicked(term); });
    RequireTermBox(term, db);
  }
}

// Puts the list of groups on the left and the terms of the current one beside it, bound through
// groupFields_ to dbG. The group has its own save and cancel buttons, apart from those of the
// class.
void TListCompanyClasses::BuildGroupPanel(web::Control& parent) {
  auto* groups = parent.add<web::Panel>("pnlGroups", web::Align::Left);
  groups->setWidth(280);
  G1 = AddListGrid(*groups, "G1", dbG, false);
  // The column is bound to the group's number; the name a user expects under this caption comes
  // from the service groups in db1.
  G1->addColumn("Group_id", {.en = "Master service", .ar = "الخدمة الرئيسية"}, 260);

  PG = parent.add<web::Panel>("PG", web::Align::Client);
  PG->setStyle(web::Panel::Style::Card);
  lblGroupName = PG->add<web::Label>("lblGroupName");
  lblGroupName->setStyle(web::Label::Style::Strong);
  auto* g = PG->add<web::FieldGrid>("gGroupTerms", 2);
  BuildTermControl(*g, CB3, "CB3", {.en = "Discount(%)", .ar = "الخصم (%)"}, groupFields_, "Discount",
                   TTermRange::Percent, 8);
  // The buttons must stay in the order of kBearTypeOfButton, {0, 3, 1, 2}. The second button, No
  // Bear, has index 1 and stores type 3; the fourth, Bear Amount, has index 3 and stores type 2.
  // Moving a caption without its array entry would store the wrong type.
  rgBearType = g->addWide<web::RadioGroup>(
      {}, "rgBearType", web::Text{.en = "Patient bear Type", .ar = "نوع تحمل المريض"},
      std::vector<web::Text>{{.en = "Full Bear", .ar = "تحمل كامل"},
                             {.en = "No Bear", .ar = "بدون تحمل"},
                             {.en = "Bear (%)", .ar = "تحمل (%)"},
                             {.en = "Bear Amount", .ar = "مبلغ التحمل"}});
  rgBearType->setColumns(2);
  rgBearType->OnChange.connect([this](web::RadioGroup*) { BearTypeChosen(); });
  // The bear's percent and amount have no check box, since the radio group chooses between them.
  // They are therefore plain edits, bound by hand below, instead of TTermControl pairs.
  edtBearPercent =
      g->addField<web::Edit>({.en = "Bear (%)", .ar = "تحمل (%)"}, "edtBearPercent", web::EditKind::Amount);
  edtBearAmount = g->addField<web::Edit>({.en = "Bear Amount", .ar = "مبلغ التحمل"}, "edtBearAmount",
                                         web::EditKind::Amount);
  groupFields_.Bind(*edtBearPercent, "Bear_Percent", core::UnsetShown::EmptyAtZeroOrBelow);
  groupFields_.Bind(*edtBearAmount, "Bear_Amount", core::UnsetShown::EmptyAtZeroOrBelow);
  // Bear limits go with Bear (%) alone: RefreshGroupPanel and BearTypeChosen keep this box
  // disabled for the other three types.
  BuildTermControl(*g, CB1, "CB1", {.en = "Bear limits", .ar = "حدود التحمل"}, groupFields_, "Max_Day_Bear",
                   TTermRange::Positive, 10);
  BuildTermControl(*g, CB2, "CB2", {.en = "Coverage", .ar = "التغطية"}, groupFields_, "Coverage",
                   TTermRange::Positive, 11);
  // The pointer is captured by value because the loop variable is gone when a click arrives; the
  // member it points to lives on with the form.
  for (TTermControl* term : {&CB1, &CB2, &CB3})
    term->Box->OnChange.connect([this, term](web::CheckBox*) { GroupBoxClicked(*term); });
  // In the order the group's save checks them; the bear's percent and amount are open as its type says.
  RequireTermBox(CB3, dbG);
  web::RequireBox(*edtBearPercent, Fx.GetText(kBadBearPercent), SaveButtonName(dbG));
  RequireTermBox(CB1, dbG);
  web::RequireBox(*edtBearAmount, Fx.GetText(kBadBearAmount), SaveButtonName(dbG));
  RequireTermBox(CB2, dbG);
  auto* bar = PG->add<web::Panel>("pnlGroupButtons");
  AddNavigatorButton(*bar, "btn_Save_dbG", {.en = "Save", .ar = "تخزين"});
  AddNavigatorButton(*bar, "btn_Cancel_dbG", {.en = "Cancel", .ar = "إهمال"});
  AddNavigatorButton(*bar, "btn_Del_dbG", {.en = "Delete", .ar = "إلغاء"});
  // The copy is a plain action and not a navigator button, because it writes to the other groups
  // of the class as well as working from the current row.
  core::AddAction(*bar, "btnCopyToAllGroups", {.en = "Copy to all Groups", .ar = "نسخ لكل المجموعات"},
                  [this] { CopyToAllGroupsClicked(); });
}

// Builds the terms panel of an excepted service and the grid of the group's services. Both work on
// dbServ, the panel through serviceFields_, so it follows the row selected in the grid.
void TListCompanyClasses::BuildServicePanel(web::Control& parent) {
  PS = parent.add<web::Panel>("PS", web::Align::Right);
  PS->setStyle(web::Panel::Style::Card);
  PS->setWidth(340);
  // Hidden until RefreshServicePanel finds a current service that is marked as excepted.
  PS->setVisible(false);
  lblServiceName = PS->add<web::Label>("lblServiceName");
  lblServiceName->setStyle(web::Label::Style::Strong);
  auto* g = PS->add<web::FieldGrid>("gServiceTerms", 2);
  // The service discount has message 16 of its own, while the group discount uses 8. Bear percent,
  // bear amount and coverage share messages 9, 12 and 11 with the group terms.
  BuildTermControl(*g, CS4, "CS4", {.en = "Discount(%)", .ar = "الخصم (%)"}, serviceFields_, "Discount",
                   TTermRange::Percent, 16);
  BuildTermControl(*g, CS1, "CS1", {.en = "Bear %", .ar = "التحمل %"}, serviceFields_, "Bear_Percent",
                   TTermRange::Percent, 9);
  BuildTermControl(*g, CS2, "CS2", {.en = "Bear Amount", .ar = "مبلغ التحمل"}, serviceFields_, "Bear_Amount",
                   TTermRange::Positive, 12);
  BuildTermControl(*g, CS3, "CS3", {.en = "Coverage", .ar = "التغطية"}, serviceFields_, "Coverage",
                   TTermRange::Positive, 11);
  for (TTermControl* term : {&CS1, &CS2, &CS3, &CS4})
    term->Box->OnChange.connect([this, term](web::CheckBox*) { ServiceBoxClicked(*term); });
  for (TTermControl* term : {&CS4, &CS1, &CS2, &CS3}) RequireTermBox(*term, dbServ);  // as the save checks
  auto* bar = PS->add<web::Panel>("pnlServiceButtons");
  AddNavigatorButton(*bar, "btn_Save_dbServ", {.en = "Save", .ar = "تخزين"});
  AddNavigatorButton(*bar, "btn_Cancel_dbServ", {.en = "Cancel", .ar = "إهمال"});

  // The grid belongs to the parent and not to PS, so the services stay visible and can be marked
  // while the terms panel is hidden.
  G2 = AddListGrid(parent, "G2", dbServ, false);
  G2->addColumn("Proc_id", {.en = "#", .ar = "#"}, 60);
  // The same field as the column before: the first shows the number, this one the service's name.
  G2->addColumn("Proc_id", {.en = "Service name", .ar = "اسم الخدمة"}, 260);
  auto& excepted = G2->addColumn("Is_Excepted", {.en = "Excepted", .ar = "مستثناة"}, 80);
  excepted.alignment = web::GridColumn::Alignment::Center;
  // The lookup matches on the field's text, so three spellings of a true value are listed, each
  // shown as a tick. The loop after it maps the matching false spellings to an empty cell.
  for (const char* yes : {"TRUE", "True", "1"})
    excepted.lookup.emplace_back(yes, web::Text{.en = "✓", .ar = "✓"});
  for (const char* no : {"FALSE", "False", "0"})
    excepted.lookup.emplace_back(no, web::Text{.en = "", .ar = ""});
  // The spacebar of the desktop grid: the web grid reports Enter and double clicks.
  G2->OnKeyDown.connect([this](web::DbGrid*, const std::string& key) {
    // Other keys are ignored here, so moving through the grid does not change a service's
    // exception.
    if (key == "Enter") ToggleExcepted();
  });
  G2->OnDblClick.connect([this](web::DbGrid*) { ToggleExcepted(); });
}

}  // namespace masterdata
