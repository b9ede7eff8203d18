// A flat toolbar button showing its picture, with its caption beside it or only as a tooltip.
#pragma once

#include "platform/web/button.h"

namespace web {

class SpeedButton : public Button {
 public:
  using Button::Button;
  const char* kind() const override { return "speedbutton"; }
  // Show only the picture; the caption becomes the tooltip (the hint still wins when set).
  void setGlyphOnly(bool v);

 protected:
  void writeProps(Json& props, bool arabic) const override;

 private:
  bool glyphOnly_ = false;
};

}  // namespace web
