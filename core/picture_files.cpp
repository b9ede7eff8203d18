/*
 * Resolves a stored picture name to a real path, accepts it only below its folder, and shows a
 * copy of it in an image control. LoadImages relies on PictureFileInFolder for the check and
 * touches the disk file only after it has passed. Its failures end in the log, not in the caller.
 */
#include "core/picture_files.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>

#include "core/log_file.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "platform/web/image.h"
#include "platform/web/session.h"

namespace core {
namespace fs = std::filesystem;

namespace {

std::string Slashes(std::string_view text) {
  std::string s(text);
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

bool Inside(const fs::path& file, const fs::path& folder) {
  // Compares whole path components, not characters: "/data/photos2/a.png" is not inside
  // "/data/photos", although the text begins alike.
  auto f = file.begin();
  for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
    if (d->empty()) continue;  // the trailing "/" of a folder
    if (f == file.end() || *f != *d) return false;
  }
  // Something must remain after the folder's components, so the folder itself is refused.
  return f != file.end();
}

}  // namespace

std::optional<std::string> PictureFileInFolder(std::string_view Folder, std::string_view FileName) {
  const fs::path name(Slashes(FileName));
  if (name.empty() || name.is_absolute()) return std::nullopt;
  fs::path folder(Slashes(Folder));
  if (folder.is_relative()) folder = fs::path(CurrentDataFolder()) / folder;
  std::error_code ec;
  // Links are followed on both sides, so a link inside the folder that points out of it is refused too.
  const fs::path base = fs::weakly_canonical(folder, ec);
  if (ec) return std::nullopt;
  // The weak form accepts a path whose end does not exist, so a missing picture still gets a name
  // here and LoadImages reports it as not found.
  const fs::path file = fs::weakly_canonical(base / name, ec);
  if (ec || !Inside(file, base)) return std::nullopt;
  return file.string();
}

void LoadImages(web::Image& Image, std::string_view FileName, std::string_view Folder) {
  try {
    // Cleared before any test, so each early return leaves an empty image.
    Image.clear();
    if (FileName == "0" || lib::IsBlank(FileName)) return;
    const std::optional<std::string> file = PictureFileInFolder(Folder, FileName);
    if (!file) {
      WriteLog("LoadImages:" + std::string(FileName) + " is not a file of the folder " + std::string(Folder));
      return;
    }
    if (!fs::is_regular_file(*file)) {
      WriteLog("LoadImages:" + *file + " not found");
      return;
    }
    // The browser only reaches files of the session's own folder: the picture is shown from a copy there.
    web::Session* session = web::Session::current();
    if (!session) return;
    std::string ext = fs::path(*file).extension().string();
    if (!ext.empty()) ext.erase(0, 1);
    // An extension with characters other than letters and digits is dropped, and the copy is made
    // without one.
    if (!std::all_of(ext.begin(), ext.end(), [](unsigned char c) { return std::isalnum(c); })) ext.clear();
    const fs::path copy = session->newFile("picture", ext);
    fs::copy_file(*file, copy, fs::copy_options::overwrite_existing);
    Image.setSessionFile(copy.string());
  } catch (const std::exception& e) {
    WriteLog("LoadImages:" + std::string(e.what()));
  }
}

}  // namespace core
