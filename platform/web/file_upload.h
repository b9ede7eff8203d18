// A button that sends a file from the user's machine. The file lands under a server-chosen name in the
// session's folder; its content decides its kind (png, jpg, gif, bmp, pdf, sqlite, mdb, or bin), and a
// kind the control does not accept is refused and removed.
#pragma once

#include <string>
#include <vector>

#include "platform/web/control.h"
#include "platform/web/signal.h"

namespace web {

class FileUpload : public Control {
 public:
  FileUpload(std::string name, Text caption = {.en = "Upload", .ar = "تحميل"});
  const char* kind() const override { return "upload"; }

  void setCaption(Text caption);
  // Kinds taken (empty: any); the browser's file picker offers matching names first.
  void setAccept(std::vector<std::string> kinds);
  // The texts shown around the upload (TranslateFileUpload sets them per language).
  void setTexts(Text browse, Text noFile, Text uploading);

  Signal<FileUpload*, const std::string& /*path*/, const std::string& /*original name*/> OnUpload;

  std::string acceptUpload(const std::string& path, const std::string& ext,
                           const std::string& originalName) override;

 protected:
  void writeProps(Json& props, bool arabic) const override;

 private:
  Text caption_;
  Text browse_{.en = "Browse", .ar = "اختيار"};
  Text noFile_{.en = "Please Select a File", .ar = "من فضلك اختر الملف"};
  Text uploading_{.en = "Uploading...", .ar = "جارى التحميل"};
  std::vector<std::string> accept_;
};

}  // namespace web
