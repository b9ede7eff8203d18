// The printout of the whole laboratory catalogue (report "425"): every laboratory with its tests and their
// items, one line per item, with the item type's name. Printed from the catalogue's "Print" and from the
// report catalogue; needs the "Open" right of "Rep_425".
#pragma once

#include "masterdata/laboratory/laboratory_records.h"  // Rep425SQL, the rows it prints

namespace masterdata {

// "You do not have permission to do this task" without the right; otherwise the PDF in the report viewer
// (or the loader's message when the template is missing).
void PrintRep425();

}  // namespace masterdata
