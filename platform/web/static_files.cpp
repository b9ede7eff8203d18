#include "platform/web/static_files.h"

#include <algorithm>
#include <cctype>

namespace web {

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

}  // namespace

StaticFiles::StaticFiles(const std::filesystem::path& folder, bool ignoreCase) : ignoreCase_(ignoreCase) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(folder, ec))) return;
  for (auto it = fs::recursive_directory_iterator(folder, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    auto status = it->symlink_status(ec);
    if (ec || !fs::is_regular_file(status)) continue;
    std::string name = fs::relative(it->path(), folder, ec).generic_string();
    if (ec || name.empty() || name[0] == '.') continue;
    files_.emplace(ignoreCase_ ? lower(name) : name, it->path());
  }
}

std::filesystem::path StaticFiles::find(const std::string& name) const {
  auto it = files_.find(ignoreCase_ ? lower(name) : name);
  return it == files_.end() ? std::filesystem::path() : it->second;
}

std::string mediaTypeOf(const std::filesystem::path& file) {
  static const std::map<std::string, std::string> types = {{".html", "text/html; charset=utf-8"},
                                                           {".js", "text/javascript; charset=utf-8"},
                                                           {".mjs", "text/javascript; charset=utf-8"},
                                                           {".css", "text/css; charset=utf-8"},
                                                           {".json", "application/json"},
                                                           {".svg", "image/svg+xml"},
                                                           {".png", "image/png"},
                                                           {".jpg", "image/jpeg"},
                                                           {".jpeg", "image/jpeg"},
                                                           {".gif", "image/gif"},
                                                           {".bmp", "image/bmp"},
                                                           {".ico", "image/x-icon"},
                                                           {".woff2", "font/woff2"},
                                                           {".ttf", "font/ttf"},
                                                           {".pdf", "application/pdf"},
                                                           {".txt", "text/plain; charset=utf-8"}};
  auto it = types.find(lower(file.extension().string()));
  return it == types.end() ? "application/octet-stream" : it->second;
}

}  // namespace web
