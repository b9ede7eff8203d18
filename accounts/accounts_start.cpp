#include "accounts/accounts_start.h"

namespace accounts {

void RegisterAccounts() {}

}  // namespace accounts
