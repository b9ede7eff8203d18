/*
 * Keeps the single URL that the frame shows: both setters replace it and call changed(), and
 * writeProps sends it to the browser as "url".
 */
#include "platform/web/url_frame.h"

#include "platform/web/session.h"

namespace web {

UrlFrame::UrlFrame(std::string name) : Control(std::move(name)) {}

void UrlFrame::setSessionFile(const std::string& path) {
  url_ = session() ? session()->publish(path) : std::string();
  changed();
}

// "/a.pdf" is kept, while "/", "//host" and "a.pdf" clear the URL.
void UrlFrame::setUrl(std::string serverPath) {
  // Same-origin paths only ("//host" would leave the server).
  url_ = serverPath.size() > 1 && serverPath[0] == '/' && serverPath[1] != '/' ? std::move(serverPath)
                                                                               : std::string();
  changed();
}

void UrlFrame::writeProps(Json& props, bool arabic) const {
  Control::writeProps(props, arabic);
  props["url"] = url_;
}

}  // namespace web
