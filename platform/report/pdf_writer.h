// Writes a prepared report (LayoutDocument) as a PDF file with Cairo; fonts are embedded as subsets.
#pragma once

#include <string>

#include "platform/report/layout_document.h"

namespace report {

// Throws ReportError when the file cannot be written; a half-written file is removed.
void WritePdf(const LayoutDocument& document, const std::string& path);

}  // namespace report
