/*
 * Keeps one receivables printer for the whole process behind a mutex. Printing copies it under the
 * lock and runs the copy after releasing it, so a long printout does not block other callers; with
 * none set, the PrintRep401 opener runs and the answer is true.
 */
#include "accounts/receivables/receivables_printer.h"

#include <mutex>
#include <utility>

#include "core/service_openers.h"

namespace accounts {
namespace {

std::mutex& PrinterMutex() {
  static std::mutex m;
  return m;
}
ReceivablesPrinter& Printer() {
  static ReceivablesPrinter printer;
  return printer;
}

}  // namespace

void SetReceivablesPrinter(ReceivablesPrinter P) {
  std::lock_guard lock(PrinterMutex());
  Printer() = std::move(P);
}

bool PrintReceivables(std::string_view SortColumn) {
  ReceivablesPrinter p;
  {
    std::lock_guard lock(PrinterMutex());
    p = Printer();
  }
  if (p) return p(SortColumn);
  core::RunOpener("PrintRep401");
  return true;
}

}  // namespace accounts
