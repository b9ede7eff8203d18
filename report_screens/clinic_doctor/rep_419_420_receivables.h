// The two receivables printouts without a dialog: "Remaining receivables details" (419), every not
// cancelled bill not fully paid, grouped by doctor, and "Doctors total Funds income" (420), the same bills
// summed per doctor. Both print at once.
#pragma once

namespace report_screens {

// Silent without the "Open" right of "Rep_419" / "Rep_420"; otherwise the PDF in the report viewer (or the
// loader's message when the template is missing).
void PrintRep419();
void PrintRep420();

}  // namespace report_screens
