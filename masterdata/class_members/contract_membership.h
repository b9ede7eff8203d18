// The rows that make a patient a member of a contract class (Customer_Contracts: one row per patient and
// contract, with the class and the number of the patient's medical card). The class members dialog, the
// enrolment dialog and the new contracted patient dialog write them only through these routines.
//
// Each routine runs in one transaction on the given connection (nested in the caller's when one is open)
// under the key lock of Customer_Contracts, so the card-number check and the write cannot be split by
// another session. A failing statement raises db::Error. Every value travels as a bound parameter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace db {
class Connection;
}

namespace masterdata {

// A card number as it is kept: what was typed without the blanks around it.
std::string CardNumberText(std::string_view Typed);

// True when a member of ContractId holds Card. A blank card never counts: many members may have none.
bool CardNumberTaken(db::Connection& Conn, int32_t ContractId, std::string_view Card);

// True when CustId has a membership of ContractId (under any class).
bool IsContractMember(db::Connection& Conn, int64_t CustId, int32_t ContractId);

// After a new patient's file is saved: the patient's membership of ContractId gets Card when there is one,
// else the patient becomes a member of ClassId with Card.
void SaveMembership(db::Connection& Conn, int64_t CustId, int32_t ContractId, int32_t ClassId,
                    std::string_view Card);

enum class TEnrolResult { Enrolled, CardTaken, AlreadyMember };
// Enrols an existing patient in ClassId of ContractId with Card, unless another member of the contract holds
// that card (CardTaken) or the patient already belongs to the contract (AlreadyMember); nothing is written
// then.
TEnrolResult EnrolPatient(db::Connection& Conn, int64_t CustId, int32_t ContractId, int32_t ClassId,
                          std::string_view Card);

enum class TRemoveResult { Removed, HasInvoices };
// Ends CustId's membership of ContractId; the patient file stays. A patient with invoices under the contract
// (deleted ones included) keeps the membership (HasInvoices).
TRemoveResult RemoveMembership(db::Connection& Conn, int64_t CustId, int32_t ContractId);

// True when Bills_a holds invoices of CustId under ContractId.
bool HasContractInvoices(db::Connection& Conn, int64_t CustId, int32_t ContractId);

}  // namespace masterdata
