// Registers the patient and general reports with the core, so the report catalogue and the menus open them
// by name (core::RunOpener). Start-up only, before the first session.
//
//   opener name     report                                         screen key   template(s)
//   PrintRep443     User Income (company or cash bills of a user)  Rep_443      443 (db2), 443_1 (db3)
//   PrintRep412     Receipts of normal patients                    Rep_412      412
//   PrintRep430     Receipts of contracted patients                Rep_430      430
//   PrintRep409     Bills for normal patients                      Rep_409      409
//   PrintRep429     Bills for company patients                     Rep_429      429
//   PrintRep410     Company patients                               Rep_410      410
//   PrintRep423b    Reservations                                   Rep_423b     423b
//   PrintRep418     Patient visit (visit card)                     Rep_418      418 (shared with the visit
//   card
//                                                                               printout, delivered with it)
//   PrintRep452     Patient file sheet ("Teeth file")              Rep_452      452
//   PrintRep456     Patient periodic report                        Rep_456      456 (db), 456_1 (db2)
//
// Each opener checks the "Open" right of its key and does nothing without it; every dialog runs its report
// again on each Ok and stays open until Cancel.
#pragma once

namespace report_screens {

void RegisterPatientGeneralReports();

}  // namespace report_screens
