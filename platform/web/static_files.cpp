/*
 * Walks a folder once, at construction, and builds a map from relative name to path, with the
 * bytes of files up to a size limit held in memory. Lookups then consult only that map, which does
 * not change after the constructor, so a file added later is not found. When case is ignored,
 * names are lowered both when stored and when looked up.
 */
#include "platform/web/static_files.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace web {

namespace {

// The limit is inclusive: a file of exactly 1048576 bytes is still kept in memory.
constexpr std::uintmax_t kKeptBytes = 1024 * 1024;

std::shared_ptr<const std::string> readWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::make_shared<const std::string>(std::move(bytes).str());
}

std::string lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // plain char can give for bytes above 127.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

}  // namespace

StaticFiles::StaticFiles(const std::filesystem::path& folder, bool ignoreCase) : ignoreCase_(ignoreCase) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // symlink_status does not follow links, so a folder that is itself a symbolic link, like a
  // missing one, leaves the list empty.
  if (!fs::is_directory(fs::symlink_status(folder, ec))) return;
  // The error_code overloads keep a failed step from throwing; the walk simply ends there with the
  // files listed so far.
  for (auto it = fs::recursive_directory_iterator(folder, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    auto status = it->symlink_status(ec);
    if (ec || !fs::is_regular_file(status)) continue;
    std::string name = fs::relative(it->path(), folder, ec).generic_string();
    // Only the first character of the relative name is tested, so this also drops everything under
    // a top-level folder whose name starts with a dot.
    if (ec || name.empty() || name[0] == '.') continue;
    File file{it->path(), nullptr};
    // A larger or unreadable file stays listed with null bytes: find still gives its path while
    // content gives null.
    if (it->file_size(ec) <= kKeptBytes && !ec) file.bytes = readWhole(file.path);
    // emplace keeps the first entry, so of two names that differ only in case, the one walked
    // first wins when case is ignored.
    files_.emplace(ignoreCase_ ? lower(name) : name, std::move(file));
  }
}

const StaticFiles::File* StaticFiles::entry(const std::string& name) const {
  auto it = files_.find(ignoreCase_ ? lower(name) : name);
  return it == files_.end() ? nullptr : &it->second;
}

std::filesystem::path StaticFiles::find(const std::string& name) const {
  const File* file = entry(name);
  return file ? file->path : std::filesystem::path();
}

std::shared_ptr<const std::string> StaticFiles::content(const std::string& name) const {
  const File* file = entry(name);
  return file ? file->bytes : nullptr;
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
  // The extension includes its dot and is lowered first: "Logo.PNG" gives ".png" and so image/png.
  auto it = types.find(lower(file.extension().string()));
  return it == types.end() ? "application/octet-stream" : it->second;
}

}  // namespace web
