// The picture files of the teeth list. They live in the teeth picture folder of the program folder under
// names the server makes from the tooth's number; a name read from DentalTeeth.Image_Path is only ever
// looked up inside that folder, and an upload's own name gives at most its extension, and only when that
// is one of the picture extensions the screen takes.
#pragma once

#include <string>
#include <string_view>

namespace care {

// The program folder followed by "files/Photos/Teeth/".
std::string TeethPictureFolder();

// The extension a tooth's uploaded picture is stored under: the uploaded file name's own extension, letter
// case as written, when it is jpg, jpeg or png; otherwise the kind the content showed ("png", "jpg").
std::string ToothPictureExtension(std::string_view OriginalName, std::string_view ContentKind);

// Copies an uploaded picture into the teeth picture folder (created when missing) as
// "<Tooth_id>.<extension>", replacing a file of that name, and gives that name. Throws std::runtime_error
// with the reason when the file cannot be stored.
std::string StoreToothPicture(int Tooth_id, const std::string& UploadedFile, std::string_view OriginalName,
                              std::string_view ContentKind);

// Deletes the picture file ImagePath of the folder; nothing for a blank name, a name leading outside the
// folder or a missing file. False when a file was there and could not be deleted.
bool RemoveToothPicture(std::string_view ImagePath);

}  // namespace care
