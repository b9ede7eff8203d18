// Shows a document (a report's PDF) inside the form. Only URLs the server made are shown: a file the
// session published, or a path of this server.
#pragma once

#include <string>

#include "platform/web/control.h"

namespace web {

class UrlFrame : public Control {
 public:
  explicit UrlFrame(std::string name);
  const char* kind() const override { return "frame"; }

  void setSessionFile(const std::string& path);  // publishes the session's file and shows it
  void setUrl(std::string serverPath);           // must start with "/"
  const std::string& url() const { return url_; }

 protected:
  void writeProps(Json& props, bool arabic) const override;

 private:
  std::string url_;
};

}  // namespace web
