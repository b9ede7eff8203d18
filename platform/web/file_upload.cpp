/*
 * Describes an upload button to the browser and announces an arrived file to the program if its
 * kind is taken. The list of kinds serves twice, as a hint for the browser's file picker and as
 * the check in acceptUpload.
 */
#include "platform/web/file_upload.h"

#include <algorithm>

namespace web {

FileUpload::FileUpload(std::string name, Text caption)
    : Control(std::move(name)), caption_(std::move(caption)) {}

void FileUpload::setCaption(Text caption) {
  caption_ = std::move(caption);
  changed();
}

void FileUpload::setAccept(std::vector<std::string> kinds) {
  accept_ = std::move(kinds);
  changed();
}

void FileUpload::setTexts(Text browse, Text noFile, Text uploading) {
  browse_ = std::move(browse);
  noFile_ = std::move(noFile);
  uploading_ = std::move(uploading);
  changed();
}

std::string FileUpload::acceptUpload(const std::string& path, const std::string& ext,
                                     const std::string& originalName) {
  // Entries are compared exactly with ext, so they are given without a dot ("pdf"); writeProps
  // adds the dot for the browser.
  if (!accept_.empty() && std::find(accept_.begin(), accept_.end(), ext) == accept_.end())
    return "this kind of file is not taken here";
  OnUpload.emit(this, path, originalName);
  return {};
}

void FileUpload::writeProps(Json& props, bool arabic) const {
  Control::writeProps(props, arabic);
  props["caption"] = caption_.pick(arabic);
  props["browse"] = browse_.pick(arabic);
  props["noFile"] = noFile_.pick(arabic);
  props["uploading"] = uploading_.pick(arabic);
  // A reference into props, filled in place; the array is sent even when empty.
  Json& accept = props["accept"];
  accept = Json::array();
  for (auto& k : accept_) accept.push("." + k);
}

}  // namespace web
