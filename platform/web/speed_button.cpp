/*
 * Adds a picture-only flag to Button and writes it to the props only when set.
 */
#include "platform/web/speed_button.h"

namespace web {

void SpeedButton::setGlyphOnly(bool v) {
  glyphOnly_ = v;
  changed();
}

void SpeedButton::writeProps(Json& props, bool arabic) const {
  Button::writeProps(props, arabic);
  if (glyphOnly_) props["glyphOnly"] = true;
}

}  // namespace web
