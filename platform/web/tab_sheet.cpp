/*
 * Holds a tab's caption as a Text and writes the variant for the requested language after the base
 * control's props.
 */
#include "platform/web/tab_sheet.h"

namespace web {

TabSheet::TabSheet(std::string name, Text caption) : Control(std::move(name)), caption_(std::move(caption)) {}

void TabSheet::setCaption(Text caption) {
  caption_ = std::move(caption);
  changed();
}

void TabSheet::writeProps(Json& props, bool arabic) const {
  Control::writeProps(props, arabic);
  props["caption"] = caption_.pick(arabic);
}

}  // namespace web
