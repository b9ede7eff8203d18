// Reads a template (the .fr3 XML subset of TEMPLATES.md) into a Template. Unknown elements and
// attributes are ignored; numbers may use a decimal comma; expressions are parsed here so a faulty one
// is reported when the template is loaded, naming its object.
#pragma once

#include <string>
#include <string_view>

#include "platform/report/template_model.h"

namespace report {

// base_folder resolves picture file links; label names the template in messages.
Template ReadTemplate(std::string_view xml, const std::string& base_folder, const std::string& label);
// Throws ReportError naming the file when it cannot be read.
Template ReadTemplateFile(const std::string& path);

}  // namespace report
