// A picture: one of the program's imgs/ pictures or a file of the session's own folder; optionally the
// user may upload a new one (an image file; OnUpload receives where the server stored it).
#pragma once

#include <string>

#include "platform/web/control.h"
#include "platform/web/signal.h"

namespace web {

class Image : public Control {
 public:
  explicit Image(std::string name);
  const char* kind() const override { return "image"; }

  void setPicture(std::string imgsFileName);     // a file name of the imgs/ folder
  void setSessionFile(const std::string& path);  // a file of the session's folder (published here)
  void clear();
  const std::string& url() const { return url_; }
  void setUploadEnabled(bool v);
  void setUploadCaption(Text caption);
  // Stretch to the control's size keeping proportions (otherwise natural size).
  void setStretch(bool v);

  Signal<Image*, const std::string& /*path*/, const std::string& /*original name*/> OnUpload;

  std::string acceptUpload(const std::string& path, const std::string& ext,
                           const std::string& originalName) override;

 protected:
  void writeProps(Json& props, bool arabic) const override;

 private:
  std::string url_;
  bool upload_ = false;
  bool stretch_ = false;
  Text uploadCaption_{.en = "Upload", .ar = "تحميل"};
};

}  // namespace web
