/*
 * Keeps one replaceable print callback for the whole program and passes the day to it, answering
 * false while none is set.
 */
#include "accounts/daily_trans/daily_trans_printer.h"

#include <utility>

namespace accounts {
namespace {

DailyTransPrinter& Printer() {
  static DailyTransPrinter printer;
  return printer;
}

}  // namespace

void SetDailyTransPrinter(DailyTransPrinter P) {
  Printer() = std::move(P);
}

bool PrintDailyTrans(int32_t Day) {
  const DailyTransPrinter& p = Printer();
  return p ? p(Day) : false;
}

}  // namespace accounts
