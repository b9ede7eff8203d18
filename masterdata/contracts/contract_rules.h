// The rules of companies and their contracts that do not depend on the screen: the contract period checks,
// the stop date, the cascades that delete a company or a contract with everything below it, the renaming of
// a company's contracts and the seeding of a contract's special prices.
//
// Every writer here runs on the caller's connection and raises db::Error on a failing statement: the caller
// runs one user action in one transaction, so a failure undoes all of it and the user is told.
#pragma once

#include <cstdint>
#include <string_view>

namespace db {
class Connection;
}

namespace masterdata {

// Contracts of CompanyId other than ContractId whose period [Date_Start, Date_Stop] shares a day with
// [Start, Stop]; a contract ending on the day another starts overlaps it.
int64_t CountContractOverlaps(db::Connection& Conn, int CompanyId, int ContractId, int Start, int Stop);

// The Date_Stop a contract is saved with. A new contract stops on its end day; a saved one follows a changed
// end day only while it was never stopped early (its stop day still equalled the old end day).
int AdjustedDateStop(bool Inserting, int OldEnd, int OldStop, int NewEnd, int CurrentStop);

// The message of the contract date rules, or 0: 2 when the start or end date is missing, 3 when the end
// date is not after the start date.
int ContractDatesMessage(int Start, int End);

// A contract is in force on Day when Date_Start <= Day <= Date_Stop.
constexpr bool ContractInForce(int Start, int Stop, int Day) {
  return Start <= Day && Day <= Stop;
}

// The company's contracts take the company's names.
void RenameCompanyContracts(db::Connection& Conn, int CompanyId, std::string_view Name_a,
                            std::string_view Name_e);

// Gives the contract a special price row, at the list price, for every service that has none yet.
void AddMissingContractServices(db::Connection& Conn, int ContractId);

// The contract stops today: Date_Stop := Today. Nothing happens (false) unless Today is before its stop day.
bool StopContract(db::Connection& Conn, int ContractId, int Today);

// Deletes the rows below a contract: its patients' memberships, class terms, special prices and classes.
void DeleteContractDetails(db::Connection& Conn, int ContractId);
// Deletes the contract with its patients' memberships, class terms, special prices and classes; a contract
// it extended is no longer marked as extended.
void DeleteContract(db::Connection& Conn, int ContractId);
// Deletes the company with all its contracts and everything below them.
void DeleteCompany(db::Connection& Conn, int CompanyId);

// Invoices made under the contract, or under any contract of the company.
bool ContractHasInvoices(db::Connection& Conn, int ContractId);
bool CompanyHasInvoices(db::Connection& Conn, int CompanyId);

}  // namespace masterdata
