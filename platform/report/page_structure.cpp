/*
 * Turns the flat band list of a page into a tree of data nodes in one pass. Group headers and a
 * data header wait in the pending variables until a data band takes them, while path holds the
 * chain of open data bands that details and footers attach to. Checks that need the whole list
 * follow the loop. The result points into page.bands, so the page must outlive it unchanged.
 */
#include "platform/report/page_structure.h"

#include "platform/report/report_error.h"
#include "platform/report/text_util.h"

namespace report {

PageStructure BuildPageStructure(const Page& page, const std::string& label) {
  PageStructure s;
  auto fail = [&](const Band& b, const std::string& what) {
    throw ReportError("Template " + label + ", band " + b.name + ": " + what);
  };
  auto single = [&](const Band*& slot, const Band& b) {
    if (slot) fail(b, "a page has only one band of this kind.");
    slot = &b;
  };
  std::vector<const Band*> pending_groups;
  const Band* pending_header = nullptr;
  std::vector<DataNode*> path;  // path[level - 1]: the open data band of that level

  for (const Band& b : page.bands) {
    switch (b.kind) {
      case BandKind::ReportTitle:
        single(s.title, b);
        break;
      case BandKind::ReportSummary:
        single(s.summary, b);
        break;
      case BandKind::PageHeader:
        single(s.page_header, b);
        break;
      case BandKind::PageFooter:
        single(s.page_footer, b);
        break;
      case BandKind::ColumnHeader:
        single(s.column_header, b);
        break;
      case BandKind::ColumnFooter:
        single(s.column_footer, b);
        break;
      case BandKind::Child:
        // Keyed in lower case because the check at the end and the band's child reference ignore
        // case.
        s.children[LowerAscii(b.name)] = &b;
        break;
      case BandKind::GroupHeader:
        pending_groups.push_back(&b);
        break;
      case BandKind::Header:
        pending_header = &b;
        break;
      case BandKind::MasterData:
      case BandKind::DetailData:
      case BandKind::SubdetailData: {
        size_t level = b.kind == BandKind::MasterData ? 1 : b.kind == BandKind::DetailData ? 2 : 3;
        // A band may go only one level deeper than the open path: a subdetail (3) right under a
        // master (path size 1) fails, as 3 > 2.
        if (level > path.size() + 1) fail(b, "a detail band needs a master band above it.");
        auto node = std::make_unique<DataNode>();
        node->band = &b;
        node->header = pending_header;
        node->group_headers = pending_groups;
        // One empty slot per group header, so the same index pairs a header with its footer.
        node->group_footers.assign(pending_groups.size(), nullptr);
        for (const Band* g : pending_groups) s.owner[g] = node.get();
        if (pending_header) s.owner[pending_header] = node.get();
        pending_groups.clear();
        pending_header = nullptr;
        // Taken before the move; the node stays at its heap address when the vectors grow, so path
        // and owner remain valid.
        DataNode* raw = node.get();
        if (level == 1)
          s.roots.push_back(std::move(node));
        else
          path[level - 2]->children.push_back(std::move(node));
        // Closes bands of the same or a deeper level: with master, detail and subdetail open, a
        // new detail leaves only the master before it is pushed.
        path.resize(level - 1);
        path.push_back(raw);
        break;
      }
      case BandKind::Footer: {
        bool placed = false;
        // Counts down from the deepest band; testing before the decrement lets the unsigned index
        // stop at zero.
        for (size_t i = path.size(); i-- > 0;) {
          if (!path[i]->footer) {
            path[i]->footer = &b;
            s.owner[&b] = path[i];
            // Deeper bands are closed, but the footed band stays open, so a later detail can still
            // attach to it.
            path.resize(i + 1);
            placed = true;
            break;
          }
        }
        if (!placed) fail(b, "a footer needs a data band above it.");
        break;
      }
      case BandKind::GroupFooter: {
        bool placed = false;
        for (size_t i = path.size(); i-- > 0 && !placed;) {
          auto& node = *path[i];
          // Headers A, B take their footers in reverse: the first footer goes to B, the second to
          // A.
          for (size_t g = node.group_headers.size(); g-- > 0;) {
            if (!node.group_footers[g]) {
              node.group_footers[g] = &b;
              s.owner[&b] = &node;
              placed = true;
              break;
            }
          }
        }
        if (!placed) fail(b, "a group footer needs a group header above it.");
        break;
      }
    }
  }
  if (!pending_groups.empty()) fail(*pending_groups.front(), "a group header needs a data band below it.");
  // Runs after the loop because a child band may stand below the band that names it.
  for (const Band& b : page.bands)
    if (!b.child.empty() && !s.children.count(LowerAscii(b.child)))
      fail(b, "the child band \"" + b.child + "\" does not exist.");
  return s;
}

}  // namespace report
