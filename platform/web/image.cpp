/*
 * Keeps one URL for the picture, whichever setter it came from, and writes it out with the upload
 * and stretch settings. Every setter ends in changed(), and an empty URL means no picture.
 */
#include "platform/web/image.h"

#include "platform/web/session.h"

namespace web {

Image::Image(std::string name) : Control(std::move(name)) {}

void Image::setPicture(std::string fileName) {
  url_ = fileName.find_first_of("/\\") == std::string::npos && !fileName.empty() ? "/imgs/" + fileName
                                                                                 : std::string();
  changed();
}

void Image::setSessionFile(const std::string& path) {
  // Publishing needs a session: without one the URL is left empty.
  url_ = session() ? session()->publish(path) : std::string();
  changed();
}

void Image::clear() {
  url_.clear();
  changed();
}

void Image::setUploadEnabled(bool v) {
  upload_ = v;
  changed();
}

void Image::setUploadCaption(Text caption) {
  uploadCaption_ = std::move(caption);
  changed();
}

void Image::setStretch(bool v) {
  stretch_ = v;
  changed();
}

// An empty answer means accepted; other text is the reason for refusal. The extension is compared
// as given, so "PNG" or "jpeg" is refused. A connected OnUpload takes over: url_ then changes only
// if a handler sets it.
std::string Image::acceptUpload(const std::string& path, const std::string& ext,
                                const std::string& originalName) {
  if (!upload_) return "this picture takes no uploads";
  if (ext != "png" && ext != "jpg" && ext != "gif" && ext != "bmp") return "the file is not a picture";
  if (OnUpload.connected())
    OnUpload.emit(this, path, originalName);
  else
    setSessionFile(path);
  return {};
}

void Image::writeProps(Json& props, bool arabic) const {
  Control::writeProps(props, arabic);
  props["src"] = url_;
  if (upload_) {
    props["upload"] = true;
    props["uploadCaption"] = uploadCaption_.pick(arabic);
  }
  if (stretch_) props["stretch"] = true;
}

}  // namespace web
