/*
 * Holds a caption and its look. The caption is always written out, but style, textAlign and wrap
 * only when they differ from the defaults, so a missing one stands for normal, start or no
 * wrapping.
 */
#include "platform/web/label.h"

namespace web {

const char* textAlignName(Label::TextAlign a) {
  switch (a) {
    case Label::TextAlign::Center:
      return "center";
    case Label::TextAlign::End:
      return "end";
    case Label::TextAlign::Start:
      break;
  }
  return "start";
}

Label::Label(std::string name, Text caption) : Control(std::move(name)), caption_(std::move(caption)) {}

void Label::setCaption(Text caption) {
  // An equal caption stops here, so setting the same text repeatedly causes no changed() call.
  if (caption == caption_) return;
  caption_ = std::move(caption);
  changed();
}

void Label::setStyle(Style s) {
  style_ = s;
  changed();
}

void Label::setTextAlign(TextAlign a) {
  textAlign_ = a;
  changed();
}

void Label::setWordWrap(bool v) {
  wordWrap_ = v;
  changed();
}

void Label::writeProps(Json& props, bool arabic) const {
  Control::writeProps(props, arabic);
  props["caption"] = caption_.pick(arabic);
  // Indexed by Style's number, so the names must stay in the enum's order.
  static const char* styles[] = {"normal", "title", "strong", "note"};
  if (style_ != Style::Normal) props["style"] = styles[static_cast<int>(style_)];
  if (textAlign_ != TextAlign::Start) props["textAlign"] = textAlignName(textAlign_);
  if (wordWrap_) props["wrap"] = true;
}

}  // namespace web
