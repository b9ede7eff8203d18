// Internal: one layout pass over a template. Walks the bands of each page with the data, breaks pages,
// keeps aggregates, and answers the expressions' questions (fields, variables, [Page#], [Line#], SUM ...).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/evaluator.h"
#include "platform/report/layout_document.h"
#include "platform/report/page_structure.h"
#include "platform/report/report_data.h"
#include "platform/report/template_model.h"
#include "platform/report/text_measurer.h"

namespace report {

class BandPrinter : public EvalContext {
 public:
  // total_pages: the page count of an earlier pass, or 0 when unknown.
  BandPrinter(const Template& t, const ReportData& data, const std::string& label, TextMeasurer& measurer,
              bool final_pass, int total_pages);
  LayoutDocument Run();

  db::Variant FieldValue(const Expr& field) override;
  db::Variant NameValue(const Expr& name) override;
  std::optional<db::Variant> AggregateValue(const Expr& call) override;

 private:
  struct Cursor {
    std::shared_ptr<const RowSet> keep;
    const RowSet* rows = nullptr;
    size_t row = 0;
  };
  struct Accumulator {
    std::string function;  // lower-case
    const Expr* arg = nullptr;
    const Band* data_band = nullptr;
    const Band* owner = nullptr;
    bool running = false;
    db::Variant sum, min, max;
    int64_t count = 0;   // rows seen
    int64_t valued = 0;  // rows with a non-null value (AVG divides by these)
  };

  const Template& template_;
  const ReportData& data_;
  std::string label_;
  TextMeasurer& measurer_;
  bool final_pass_;
  int total_pages_;

  LayoutDocument doc_;
  const Page* page_ = nullptr;
  std::unique_ptr<PageStructure> structure_;
  int page_no_ = 0;
  double y_ = 0, bottom_limit_ = 0, page_w_ = 0, page_h_ = 0;
  bool page_has_body_ = false;
  bool page_open_ = false;
  bool first_page_of_template_ = false;
  std::map<std::string, Cursor> cursors_;               // by lower-case data set name
  std::vector<std::pair<const Band*, int64_t>> lines_;  // running data bands, innermost last, with [Line#]
  std::map<const Expr*, Accumulator> accumulators_;
  std::vector<const Band*> reprint_;  // headers to print again on a new page
  const Band* current_band_ = nullptr;

  void RunPage(const Page& page);
  void RunNode(const DataNode& node, std::shared_ptr<const RowSet> rows);
  void NewPage();
  void FinishPage(bool last);
  bool PrintBand(const Band& band);  // body band: may break the page; false when not printed
  // A page-level band at y (from_bottom: ending at y), never breaking the page; returns its height.
  double PlaceFixed(const Band& band, double y, bool from_bottom = false);
  // The band's objects with y relative to the band; modes[i]: how object i stretches (None unless it is
  // a stretching memo in a stretched band).
  std::vector<LayoutObject> BuildObjects(const Band& band, double& height,
                                         std::vector<StretchMode>* modes = nullptr);
  // Cuts a stretched band at `room` pixels: `objects` keeps what fits (memos cut between lines), `rest`
  // gets the remainder with y relative to its own top. False when no memo can be cut there.
  bool SplitObjects(std::vector<LayoutObject>& objects, const std::vector<StretchMode>& modes, double room,
                    std::vector<LayoutObject>& rest, std::vector<StretchMode>& rest_modes,
                    double& rest_height);
  void Place(std::vector<LayoutObject>& objects);
  bool MakeObject(const View& view, const Band& band, LayoutObject& o);
  bool IsVisible(const Band& band);
  db::Variant EvalIn(const Expr& e, const std::string& where);
  std::string MemoText(const View& view);

  void SetUpAccumulators();
  void ResetAccumulators(const Band* owner);
  void ResetPageAccumulators();
  void Accumulate(const Band& data_band);
  const Band* FindDataBand(std::string_view name) const;
  const Band* DefaultDataBand(const Band* owner) const;
  void CollectChart(const View& view, LayoutObject& o);

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const;
};

}  // namespace report
