// How the contracts screen opens the dialogs that edit one contract's insurance terms: its classes with
// their coverage rules per service group and per service, and its own service prices. Both dialogs are
// modal and per session; the opener hands the contract over before the dialog loads and returns at once.
#pragma once

#include <cstdint>

namespace masterdata {

// The classes of ContractId (screen key "List_Company_Classes"). ContractEnded is whether today is on or
// after the contract's stop date: an ended contract's classes can be edited but no class can be added. No
// right is checked on opening; adding, changing and deleting check their own rights.
void OpenContractClasses(int32_t ContractId, bool ContractEnded);

// The special service prices of ContractId (screen key "List_Contact_ServiceCost"). When the dialog is
// already open it is only brought to the front, unchanged.
void OpenContractPrices(int32_t ContractId);

}  // namespace masterdata
