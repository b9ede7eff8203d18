// A caption on a form.
#pragma once

#include "platform/web/control.h"

namespace web {

class Label : public Control {
 public:
  enum class Style { Normal, Title, Strong, Note };
  // Start and End follow the reading direction, so a label mirrors with its form.
  enum class TextAlign { Start, Center, End };

  Label(std::string name, Text caption = {});
  const char* kind() const override { return "label"; }

  const Text& Caption() const { return caption_; }
  void setCaption(Text caption);
  void setStyle(Style s);
  void setTextAlign(TextAlign a);
  TextAlign textAlign() const { return textAlign_; }
  void setWordWrap(bool v);

 protected:
  void writeProps(Json& props, bool arabic) const override;

 private:
  Text caption_;
  Style style_ = Style::Normal;
  TextAlign textAlign_ = TextAlign::Start;
  bool wordWrap_ = false;
};

const char* textAlignName(Label::TextAlign a);

}  // namespace web
