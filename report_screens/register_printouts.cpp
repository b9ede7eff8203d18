#include "report_screens/register_printouts.h"

#include "core/service_openers.h"
#include "report_screens/printouts/list_printouts.h"
#include "report_screens/printouts/statement_printout.h"

namespace report_screens {

void RegisterPrintouts() {
  core::RegisterOpener("PrintRep400", [] { PrintRep400(); });
  core::RegisterOpener("PrintRep432", [] { PrintRep432(); });
  // From the catalogue the receivables come sorted by the patient's name.
  core::RegisterOpener("PrintRep401", [] { PrintRep401(); });
  // The statement asks for the patient first.
  core::RegisterOpener("PrintRep411", PrintRep411);
}

}  // namespace report_screens
