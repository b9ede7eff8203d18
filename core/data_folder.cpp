/*
 * Reads a folder setting from an ini file and turns it into a folder path by text work alone,
 * without looking at the disk. Backslashes become slashes first, so the tests that follow look for
 * "/" only. The first matching form decides the result.
 */
#include "core/data_folder.h"

#include <algorithm>
#include <cctype>

#include "library/ini_file.h"

namespace core {
namespace {

std::string WithTrailingSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// Drops the last folder of a path ending in "/"; "/" stays "/".
std::string ParentFolder(const std::string& folder) {
  if (folder.size() <= 1) return "/";
  // The search starts before the closing slash: "/a/b/" has size 5, so it looks back from index 3,
  // finds the slash at 2 and gives "/a/".
  auto cut = folder.find_last_of('/', folder.size() - 2);
  return cut == std::string::npos ? std::string("/") : folder.substr(0, cut + 1);
}

}  // namespace

std::string ResolveDataFolder(std::string_view value, const std::string& startPath) {
  std::string v(value);
  std::replace(v.begin(), v.end(), '\\', '/');
  std::string start = WithTrailingSlash(startPath);

  if (v.empty()) return start;
  if (v.size() >= 2 && v[1] == ':' && std::isalpha(static_cast<unsigned char>(v[0]))) {
    v.erase(0, 2);
    if (v.empty() || v[0] != '/') v.insert(v.begin(), '/');
    return WithTrailingSlash(v);
  }
  // Must come before the single-slash test, which would keep both slashes.
  if (v.starts_with("//")) return WithTrailingSlash(v.substr(1));
  if (v[0] == '/') return WithTrailingSlash(v);
  if (v.starts_with("./")) return WithTrailingSlash(start + v.substr(2));
  if (v.starts_with("../")) {
    std::string folder = start;
    // From "/srv/app/", "../../data" climbs to "/srv/", then "/", and ends as "/data/".
    while (v.starts_with("../")) {
      folder = ParentFolder(folder);
      v.erase(0, 3);
    }
    return WithTrailingSlash(folder + v);
  }
  return WithTrailingSlash(start + v);
}

std::string ReadDataFolder(const std::string& startPath) {
  std::string start = WithTrailingSlash(startPath);
  return ResolveDataFolder(lib::ReadIniValue(start + "files/DatabasePath.ini", "path", "current", "files"),
                           start);
}

}  // namespace core
