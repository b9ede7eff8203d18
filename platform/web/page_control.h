// Tabbed pages: add TabSheets to it (addPage), then controls to each sheet.
#pragma once

#include "platform/web/control.h"
#include "platform/web/signal.h"
#include "platform/web/tab_sheet.h"

namespace web {

class PageControl : public Control {
 public:
  explicit PageControl(std::string name);
  const char* kind() const override { return "pages"; }
  bool acceptsChildren() const override { return true; }

  TabSheet* addPage(std::string name, Text caption) { return add<TabSheet>(std::move(name), std::move(caption)); }
  int ActivePageIndex() const { return active_; }
  void setActivePageIndex(int i);
  TabSheet* ActivePage() const;
  void setActivePage(TabSheet* sheet);

  Signal<PageControl*> OnChange;

  bool takesValue() const override { return true; }
  std::string acceptValue(const Json& value) override;
  std::string handleEvent(const std::string& event, const Json& args) override;

 protected:
  void writeProps(Json& props, bool arabic) const override;
  void listEvents(std::vector<std::string>& events) const override;

 private:
  int active_ = 0;
};

}  // namespace web
