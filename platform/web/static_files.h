// The files a folder may serve, listed once at start: a request names an entry of this list, never a
// path, so "..", absolute paths and symbolic links out of the folder cannot reach the file system.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace web {

class StaticFiles {
 public:
  // Lists the regular files under folder (sub-folders included, symbolic links skipped).
  StaticFiles(const std::filesystem::path& folder, bool ignoreCase);
  // The file for a relative name ("app.js", "icons/save.svg"); empty when it is not listed.
  std::filesystem::path find(const std::string& name) const;
  // Its content as read at start, for the files of a usual size (pages, scripts, pictures): every page
  // load asks for them, and they do not change while the server runs. Null for a larger file or none.
  std::shared_ptr<const std::string> content(const std::string& name) const;
  std::size_t size() const { return files_.size(); }

 private:
  struct File {
    std::filesystem::path path;
    std::shared_ptr<const std::string> bytes;
  };
  const File* entry(const std::string& name) const;

  bool ignoreCase_;
  std::map<std::string, File> files_;
};

// The media type for a file name's extension.
std::string mediaTypeOf(const std::filesystem::path& file);

}  // namespace web
