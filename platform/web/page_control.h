// Tabbed pages: add TabSheets to it (addPage), then controls to each sheet.
#pragma once

#include "platform/web/signal.h"
#include "platform/web/tab_sheet.h"
#include "platform/web/value_control.h"

namespace web {

// Holds its tab sheets as child controls and remembers the active one by index, 0 from the start.
// Before the first addPage that index names no sheet, so ActivePage gives null. Code and browser
// both set the same index.
class PageControl : public ValueControl<PageControl> {
 public:
  explicit PageControl(std::string name);
  const char* kind() const override { return "pages"; }
  bool acceptsChildren() const override { return true; }

  TabSheet* addPage(std::string name, Text caption) {
    return add<TabSheet>(std::move(name), std::move(caption));
  }
  int ActivePageIndex() const { return active_; }
  void setActivePageIndex(int i);
  TabSheet* ActivePage() const;
  void setActivePage(TabSheet* sheet);

  std::string acceptValue(const Json& value) override;

 protected:
  void writeProps(Json& props, bool arabic) const override;

 private:
  int active_ = 0;
};

}  // namespace web
