// Pictures named by the data (a patient's photo, the clinic's logo) shown in image controls. A file name
// read from the database is only ever looked up inside the folder it belongs to: "..", absolute names and
// links that lead elsewhere are refused, so a stored name cannot publish any other file of the server.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace web {
class Image;
}

namespace core {

// Folder + FileName (backslashes read as slashes) when that file lies inside Folder; a relative Folder is
// taken inside the current session's data folder. nullopt for a name that leads outside.
std::optional<std::string> PictureFileInFolder(std::string_view Folder, std::string_view FileName);

// Clears the image; then, unless FileName is "0" or blank, shows (a copy in the session's own folder of) the
// picture file FileName of Folder. A name leading outside the folder, or a missing or unreadable file,
// leaves the image empty and writes one log line beginning "LoadImages:".
void LoadImages(web::Image& Image, std::string_view FileName, std::string_view Folder);

}  // namespace core
