// A refusal of an invoice save in both languages, from one of the invoice screens' message pairs.
#pragma once

#include "billing/invoices/invoice_save.h"
#include "billing/invoices/invoice_texts.h"

namespace billing {

inline InvoiceResult Refused(const texts::Pair& p) {
  return InvoiceResult::No(p.English, p.Arabic);
}

}  // namespace billing
