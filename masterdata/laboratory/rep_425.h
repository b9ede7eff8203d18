// The printout of the whole laboratory catalogue (report "425"): every laboratory with its tests and their
// items, one line per item, with the item type's name. Printed from the catalogue's "Print" and from the
// report catalogue; needs the "Open" right of "Rep_425".
#pragma once

#include <string>

namespace masterdata {

// The catalogue's rows in print order (laboratory, test, item); laboratories without tests and tests without
// items still print one line.
std::string Rep425SQL();

// "You do not have permission to do this task" without the right; otherwise the PDF in the report viewer
// (or the loader's message when the template is missing).
void PrintRep425();

}  // namespace masterdata
