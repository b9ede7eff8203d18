// A record's name kept in two columns, an English and an Arabic one (Name_e / Name_a, Cust_name_e /
// Cust_name), as a session shows it: the name of the session's language; where the record has none, the
// other one. An Arabic name standing in for a missing English one carries a mark saying it is the Arabic
// name, so an English reader knows which it is. Every grid, list and label showing such a name picks it
// here.
#pragma once

#include <string>
#include <string_view>

#include "platform/web/text.h"

namespace web {

std::string PickName(std::string_view english, std::string_view arabic, bool arabicSession);
// The same choice without the mark, for a name that goes where a mark does not belong: a search box's text,
// which is matched against the stored names, and a message to a patient.
std::string PickUnmarkedName(std::string_view english, std::string_view arabic, bool arabicSession);

// Both languages' choices at once, for lists built once for either language.
Text NameText(std::string_view english, std::string_view arabic);

// A name kept in one column that may carry both languages, as the first group a new database makes does
// ("Administrators المديرين"): its English words (those without Arabic letters) and its Arabic words (those
// without Latin letters), each empty when it has no letter of its own script, and the whole name as the
// English one when it has letters of neither.
struct NameParts {
  std::string english, arabic;
};
NameParts SplitBilingualName(std::string_view name);
// Both languages' choices of such a name, marked as NameText marks them; an English name given apart (a
// setting of its own) takes the place of the name's English words.
Text BilingualNameText(std::string_view name, std::string_view english = {});

}  // namespace web
