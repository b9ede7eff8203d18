// The clinic schema, area by area; ClinicSchema() (clinic_schema.h) puts the areas together in this order.
#pragma once

#include <vector>

#include "platform/db/schema.h"

namespace admin::schema_parts {

using Tables = std::vector<db::schema::TableDef>;

void AddSecurityAndSettings(Tables& out);  // users, rights, log, settings, lists, options, migration list
void AddFixedLookups(Tables& out);         // week days, voucher and bill kinds, nationalities, ...
void AddMasterTables(Tables& out);         // clinics, doctors, duty, technicians, dental masters
void AddServiceTables(Tables& out);        // service groups and the price list
void AddLaboratoryTables(Tables& out);     // laboratories, tests, test items
void AddInsuranceTables(Tables& out);      // insurers, contracts, classes, discount classes
void AddPatientTables(Tables& out);        // patients, appointments, waiting list, clinical records
void AddMoneyTables(Tables& out);          // invoices, sessions, vouchers, ledgers, claims, cash box
void AddEclaimsTables(Tables& out);        // e-claims staging and the insurance-switch tables

}  // namespace admin::schema_parts
