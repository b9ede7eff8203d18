/*
 * Moves grid column widths between a form's controls and the GridSettings table. Both directions
 * gather the grids by walking the control tree and address a width by grid name and zero-based
 * column position, so renaming a grid or reordering its columns changes which stored width
 * applies. Without a session module or connection, neither direction does anything.
 */
#include "care/laboratory/grid_settings.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "care/laboratory/laboratory_records.h"
#include "core/data_access.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "library/tx60_ado_dataset.h"
#include "platform/db/connection.h"
#include "platform/web/db_grid.h"
#include "platform/web/form.h"

namespace care {
namespace {

// Recurses depth first through every child, grids included, so a grid nested inside panels is
// found at whatever depth it sits. The pointers are borrowed from the form's controls and must not
// outlive them.
void CollectGrids(const web::Control& parent, std::vector<web::DbGrid*>& grids) {
  for (const auto& child : parent.children()) {
    if (auto* grid = dynamic_cast<web::DbGrid*>(child.get())) grids.push_back(grid);
    CollectGrids(*child, grids);
  }
}

std::vector<web::DbGrid*> Grids(web::Form& form) {
  std::vector<web::DbGrid*> grids;
  CollectGrids(form, grids);
  return grids;
}

}  // namespace

void RestoreGridSettings(web::Form& Form) {
  core::TUniMainModule* module = core::UniMainModule();
  if (!module || !core::SessionConnection()) return;
  lib::Tx60ADODataSet rows(&module->Conn);
  if (!core::OpenDataSet(rows, kGridSettingsSql, true, db::Row{module->UserInfo.User_id, Form.name()}))
    return;
  const std::vector<web::DbGrid*> grids = Grids(Form);
  rows.ForEachRow([&](const lib::DataSetRow& r) {
    const std::string gridName = r.Value("Grid_name").AsText();
    const int64_t index = r.Value("Col_Index").AsInt();
    for (web::DbGrid* grid : grids) {
      // The range test comes before the cast to size_t, where a negative index would wrap to a
      // huge one. A grid of 5 columns takes indexes 0 to 4; a row with 5 is skipped.
      if (grid->name() != gridName || index < 0 || index >= static_cast<int64_t>(grid->columns().size()))
        continue;
      grid->columns()[static_cast<size_t>(index)].width = static_cast<int>(r.Value("Col_Width").AsInt());
      grid->columnsChanged();
    }
  });
}

void SaveGridSettings(web::Form& Form) {
  core::TUniMainModule* module = core::UniMainModule();
  if (!module || !core::SessionConnection()) return;
  const int user = module->UserInfo.User_id;
  db::Connection& database = module->Conn.Database();
  try {
    db::Transaction tx(database);
    // Deleting first clears rows for grids or positions the form no longer has, and keeps the
    // inserts from adding a second row for a position already stored.
    database.Execute(kDeleteGridSettingsSql, db::Row{user, Form.name()});
    for (web::DbGrid* grid : Grids(Form)) {
      const auto& columns = grid->columns();
      for (size_t i = 0; i < columns.size(); ++i)
        database.Execute(kInsertGridSettingSql,
                         db::Row{user, Form.name(), grid->name(), static_cast<int>(i), columns[i].width});
    }
    tx.Commit();
  } catch (const std::exception&) {
    // Widths are a convenience: a failure keeps the previous ones and must not stop the screen closing.
  }
}

}  // namespace care
