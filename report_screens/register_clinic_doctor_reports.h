// Registers the clinic and doctor reports with the core, so the report catalogue and the menus open them by
// name (core::RunOpener). Start-up only, before the first session.
//
//   opener name         report                                  screen key   template
//   PrintClinicRep436   Clinics total income                    Rep_436      436
//   PrintRep415         Clinic's daily income in detail         Rep_415      415
//   PrintRep417         Clinics revenue chart                   Rep_417      417
//   PrintRep437         Statistical clinic income report        Rep_437      437
//   PrintRep435         Number of patient visits in clinics     Rep_435      435
//   PrintRep414         Doctor's daily income                   Rep_414      414
//   PrintRep416         Doctors revenue chart                   Rep_416      416
//   PrintRep426         Doctors-clinics income table            Rep_426      426
//   PrintRep419         Remaining receivables details (no dialog, prints at once)   Rep_419   419
//   PrintRep448         Statistical doctor income report        Rep_448      448
//   PrintRep420         Doctors total funds income (no dialog, prints at once)      Rep_420   420
//   PrintRep457         Doctor periodic (sessions) report       Rep_457      457
//   PrintRep459         Doctors income                          Rep_459      459
//
// Each checks the "Open" right of its key and does nothing without it.
#pragma once

namespace report_screens {

void RegisterClinicDoctorReports();

}  // namespace report_screens
