// The standard set-up every screen runs once from its constructor: the session's reading direction, toolbar
// button pictures chosen by the buttons' names, placeholder captions hidden, title panels styled, and the
// screen's message holders switched to the session's language, and a record screen's Save navigator buttons
// made its default buttons (unless it has a default of its own), so Enter after the last box and Ctrl+Enter
// save the record being edited. Screens only follow the naming conventions.
//
// What the browser does by itself here: a form mirrors with its session's direction (right-aligned labels of
// an English design end up on the left in Arabic because alignments are logical, start and end), and the
// house colours of title panels and grid headings are the client's style sheet.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace web {
class Control;
class Form;
}  // namespace web
namespace lib {
class TField;
}

namespace core {

// Dresses the form; false always (the system's callers ignore it). Does nothing outside a session.
bool SetupForm(web::Form& Form);

// The pictures the name of a toolbar button asks for, in the order the rules match it (a later one replaces
// an earlier one when its file exists). Names are compared without letter case, as substrings.
std::vector<std::string> ButtonGlyphCandidates(std::string_view buttonName, bool rightToLeft);
// The file of folder whose name equals fileName without regard to letter case, or "" when there is none.
std::string FindImageFile(const std::filesystem::path& folder, std::string_view fileName);

// Edits (and memos) become read-only or editable and stay enabled; any other control is enabled or disabled.
void SetControlsEditable(const std::vector<web::Control*>& Controls, bool Editable);
void SetFieldsReadOnly(const std::vector<lib::TField*>& Fields, bool ReadOnly);

}  // namespace core
