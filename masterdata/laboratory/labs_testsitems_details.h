// TLabsTestsitemsDetails: the laboratory catalogue. Laboratories (Labs) in a detail panel, the tests of the
// current laboratory (Lab_Tests) and the items of the current test (Test_Items) in grids, each level with
// its own navigator, all on the master-data list rules under the screen key "Labs_Tests_items_Details".
//
// Test and item numbers are unique across the whole catalogue (a new one is the largest of all plus one).
// Only English names are typed: every save copies NameE into NameA. Rows that results refer to
// (Analysis_Test_Items) keep their numbers and cannot be deleted.
#pragma once

#include <memory>

#include "core/kit/list_form.h"
#include "library/tx60_ado_dataset.h"

namespace core {
class FieldControls;
}
namespace web {
class Button;
class DbGrid;
class Edit;
class Label;
class Memo;
class Session;
}  // namespace web

namespace masterdata {

class TLabsTestsitemsDetails : public core::TListForm {
 public:
  explicit TLabsTestsitemsDetails(web::Session& session);
  ~TLabsTestsitemsDetails() override;

  // The current laboratory's and test's numbers; 0 when there is none.
  int CurrentLabId() const;
  int CurrentTestId() const;
  bool CurrentTestIsCulture() const;

  // "Delete All": every item of the current test, after a question, unless results refer to one of them.
  void DeleteAllItems();
  // "Copy": the items of a test chosen in the picker are added to the current test as new items.
  void CopyItems();
  // Adds the given test's items (of the current laboratory) to the current test, in one transaction.
  void CopyItemsFrom(int testId);

  lib::Tx60ADODataSet dblAB, dbTest, dbTestItems, dbItemTypes;
  web::Edit *edtLabId = nullptr, *edtNameE = nullptr, *edtNameA = nullptr;
  web::Memo* edtRemarks = nullptr;
  web::DbGrid *GTest = nullptr, *GTestItems = nullptr;
  web::Label* lblTestName = nullptr;
  web::Button *btnPrint = nullptr, *btnCopyItem = nullptr, *btnDeleteAll = nullptr;

 protected:
  void OpenListData() override;
  void BeforeInsertRow(lib::Tx60ADODataSet& ds) override;
  void NewRow(lib::Tx60ADODataSet& ds) override;
  void BeforePostRow(lib::Tx60ADODataSet& ds) override;
  void AfterPostRow(lib::Tx60ADODataSet& ds) override;
  void AfterCancelRow(lib::Tx60ADODataSet& ds) override;
  void AfterScrollRow(lib::Tx60ADODataSet& ds) override;

 private:
  void BuildLabPanel();
  void BuildTestsPanel();
  void BuildItemsPanel();
  void LoadTests();
  void LoadItems();
  // The items grid shows "Normal" and "Test Type" for ordinary tests and "Senstivity" for culture ones.
  void SetItemColumns();
  void UpdateLabIdBox();
  // Saves the levels other than ds that are being edited.
  void PostOtherLevels(const lib::Tx60ADODataSet& ds);
  void PostLab();
  void PostTest();
  void PostItem();
  std::string FxText(int item) const;

  std::unique_ptr<core::FieldControls> labFields_;
};

// The catalogue's opener: no right check, shown non-modally.
void OpenLabsTestsitemsDetails();

}  // namespace masterdata
