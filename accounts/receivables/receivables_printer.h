// How the receivables screen prints its list. The printout lives in the report screens, built above this
// library, so it is handed in at start-up; until one is set, "Print" runs the main form's "PrintRep401"
// command, which prints the list sorted by name.
#pragma once

#include <functional>
#include <string_view>

namespace accounts {

// Prints the patients who owe, sorted by the printout's column ("Cust_name", "File_id" or "Due"); false
// when nothing was printed.
using ReceivablesPrinter = std::function<bool(std::string_view SortColumn)>;

// Start-up only (tests may set and clear it).
void SetReceivablesPrinter(ReceivablesPrinter Printer);
// The set printer's answer; without one, the "PrintRep401" command is run and true given.
bool PrintReceivables(std::string_view SortColumn);

}  // namespace accounts
