// The invoice the money benchmarks save: ten services posted one by one as the screen of its kind posts
// them (cash, or insured under the generated contract, bench_books.h), then the whole net collected with its
// receipt. Runs in a session (it needs the session's user and settings).
#pragma once

#include <cstdint>
#include <string>

#include "platform/db/currency.h"

namespace lib {
class Tx11AdoConnection;
}

namespace moneybench {

enum class InvoiceKind { Cash, Insured };
const char* KindName(InvoiceKind Kind);  // "cash", "insured"

inline constexpr int kInvoiceLines = 10;

// Saves the invoice of patient Cust (doctor and clinic chosen by N); its number, or 0 with Failed saying
// why.
int32_t SaveTenLineInvoice(lib::Tx11AdoConnection& Conn, InvoiceKind Kind, int64_t Cust, int N,
                           std::string& Failed);

}  // namespace moneybench
