/*
 * Keeps the teeth's picture files in one folder on disk. Storing builds the file name from the
 * tooth's number and an extension, copies the upload there and returns the bare name without the
 * folder; removing resolves such a name inside the same folder before it touches the disk. Storing
 * reports trouble by exception, removing by its return value.
 */
#include "care/dental/teeth_pictures.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "core/picture_files.h"
#include "core/text_match.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"

namespace care {
namespace fs = std::filesystem;

std::string TeethPictureFolder() {
  const core::TUniMainModule* module = core::UniMainModule();
  return (module ? module->StartPath : std::string()) + "files/Photos/Teeth/";
}

// "scan.PNG" gives "PNG". "scan.gif", or a name without a dot, gives ContentKind.
std::string ToothPictureExtension(std::string_view OriginalName, std::string_view ContentKind) {
  const std::string_view::size_type dot = OriginalName.find_last_of('.');
  if (dot != std::string_view::npos) {
    const std::string_view ext = OriginalName.substr(dot + 1);
    for (const char* taken : {"jpg", "jpeg", "png"}) {
      if (core::SameText(ext, taken)) return std::string(ext);
    }
  }
  return std::string(ContentKind);
}

std::string StoreToothPicture(int Tooth_id, const std::string& UploadedFile, std::string_view OriginalName,
                              std::string_view ContentKind) {
  if (Tooth_id <= 0) throw std::runtime_error("no tooth number");
  const std::string name = std::to_string(Tooth_id) + "." + ToothPictureExtension(OriginalName, ContentKind);
  const fs::path folder(TeethPictureFolder());
  // The error_code overloads keep the file system's own exceptions out, so a failure leaves here
  // as a runtime_error carrying the system's text.
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw std::runtime_error(ec.message());
  fs::copy_file(UploadedFile, folder / name, fs::copy_options::overwrite_existing, ec);
  if (ec) throw std::runtime_error(ec.message());
  return name;
}

bool RemoveToothPicture(std::string_view ImagePath) {
  if (lib::IsBlank(ImagePath)) return true;
  const std::optional<std::string> file = core::PictureFileInFolder(TeethPictureFolder(), ImagePath);
  if (!file) return true;
  std::error_code ec;
  // A directory of that name also counts as nothing to delete.
  if (!fs::is_regular_file(*file, ec)) return true;
  return fs::remove(*file, ec) && !ec;
}

}  // namespace care
