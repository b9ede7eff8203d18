/*
 * Reads a service's price, discount and VAT ratios from the database into a record the caller
 * keeps. GetProcInfo serves patients priced by the service's own cost, GetContractedProcInfo those
 * priced by a contract class, and both pass the VAT columns they read through ServiceVatRatios
 * with the current settings. The Proc_id inside the record is the cache key: a match skips the
 * queries, so a caller must clear it after changing anything else that the terms depend on.
 * Group_id -1 marks a record without class terms.
 */
#include "core/service_prices.h"

#include <memory>

#include "core/app_setup_data_rec.h"
#include "core/data_access.h"
#include "core/field_values.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"

namespace core {
namespace {

// Returns a reference, so the settings are not copied on each call. Without a main module one
// shared default-constructed record stands in.
const TAppSetupDataRec& Settings() {
  static const TAppSetupDataRec none;
  const TUniMainModule* m = UniMainModule();
  return m ? m->SetupData : none;
}

// Proc_id is kept so that the next call for the same service is answered from the record, without
// a query.
ContractedProcInfoRec NotCovered(int32_t Proc_id) {
  ContractedProcInfoRec info;
  info.Proc_id = Proc_id;
  info.Group_id = -1;
  return info;
}

}  // namespace

// The first flag set wins: service, then group, then one ratio. With ServiceVat 15, GroupVat 5 and
// Tax_Ratio 10 the pair (Vat_Ratio, Vat_GrRatio) is 15 and 5, 5 and 5, or 10 and 5. With no flag
// set both stay 0.
void ServiceVatRatios(const TAppSetupDataRec& s, bool IsSaudi, db::Currency ServiceVat, db::Currency GroupVat,
                      db::Currency& Vat_Ratio, db::Currency& Vat_GrRatio) {
  // Cleared before the early return, so that a caller never keeps the ratios of an earlier
  // service.
  Vat_Ratio = {};
  Vat_GrRatio = {};
  if (!s.UseTax) return;
  if (s.Each_Service_has_its_own_ratio) {
    Vat_Ratio = ServiceVat;
    Vat_GrRatio = GroupVat;
  } else if (s.Each_group_is_subject_to_its_own_ratio) {
    Vat_Ratio = GroupVat;
    Vat_GrRatio = GroupVat;
  } else if (s.One_ratio_for_all_services) {
    Vat_GrRatio = GroupVat;
    Vat_Ratio = s.Tax_Ratio;
  }
  // Comes last because the exemption overrides whichever ratio was chosen above.
  if (IsSaudi && s.Avoid_Saudian_of_tax) {
    Vat_Ratio = {};
    Vat_GrRatio = {};
  }
}

void GetProcInfo(const CustInfoRec& Patient, int32_t Proc_id, ProcInfoRec& Info, db::Currency DefaultCost,
                 bool UseOfferCost) {
  // Proc_id alone is compared: another patient, DefaultCost or UseOfferCost does not cause a new
  // read.
  if (Info.Proc_id == Proc_id) return;
  std::unique_ptr<lib::Tx60ADODataSet> ds;
  OpenDataSet(
      ds,
      "Select Proc_a.VAT as Grvat, Proc_b.Name_a, Proc_b.Name_e, Proc_b.VAT, Proc_b.Cost, "
      "Proc_b.Offer_cost, Proc_b.Is_active From Proc_b inner join Proc_a on (Proc_b.Group_id=Proc_a.Item_id) "
      "Where (Proc_b.Proc_id=?)",
      true, db::Row{Proc_id});
  // Reset after the query, so nothing of the previous service survives, and a query that throws
  // leaves the old record whole.
  Info = ProcInfoRec{};
  Info.Proc_id = Proc_id;
  const bool found = ds && !ds->IsEmpty();
  if (found) Info.Cost = FieldAsCurr(*ds, UseOfferCost ? "Offer_cost" : "Cost");
  // A zero Offer_cost falls back to DefaultCost, not to Cost: Offer_cost 0, Cost 120 and
  // DefaultCost 50 give 50.
  if (Info.Cost == db::Currency()) Info.Cost = DefaultCost;
  if (found) {
    ServiceVatRatios(Settings(), Patient.IS_Saudian, FieldAsCurr(*ds, "VAT"), FieldAsCurr(*ds, "Grvat"),
                     Info.Vat_Ratio, Info.Vat_GrRatio);
  }
  // Emptied before reuse, so that the class discount cannot be read from the first query's row.
  ds.reset();

  // With a class, Pat_disc is the one field filled here; Price and DiscountEditable stay as a new
  // record has them.
  if (Patient.Class_id != 0) {
    OpenDataSet(ds, "Select Pat_disc From Classes_cost Where (Class_id=?) And (Proc_id=?)", true,
                db::Row{Patient.Class_id, Proc_id});
    if (ds && !ds->IsEmpty()) Info.Pat_disc = FieldAsCurr(*ds, "Pat_disc");
  } else {
    Info.Price = Info.Cost;
    Info.DiscountEditable = true;
  }
}

// Any other Group_id counts as covered, 0 included.
bool IsCovered(const ContractedProcInfoRec& Info) {
  return Info.Group_id != -1;
}

bool GetContractedProcInfo(const ContractedCustInfoRec& Patient, int32_t Proc_id,
                           ContractedProcInfoRec& Info) {
  // The patient's class and contract are not compared, so the record must be cleared when either
  // changes.
  if (Info.Proc_id == Proc_id) return IsCovered(Info);
  std::unique_ptr<lib::Tx60ADODataSet> ds;
  // The row depends on Classes_Service_Info alone. The outer joins keep it when the group, the
  // service or the contract's cost is missing, with those columns null.
  OpenDataSet(
      ds,
      "Select a.Proc_id As Proc_ID, c.Name_a As Proc_nameA, c.Name_e As Proc_nameE, c.Cost As Proc_Cost, "
      "a.Is_Excepted As Is_Excepted, a.Group_id As Group_id, b.Discount As Gr_Discount, "
      "b.Bear_Percent As Gr_Bear_Percent, b.Bear_Amount As Gr_Bear_Amount, b.Max_Day_Bear As "
      "Gr_Max_Day_Bear, "
      "b.Coverage As Gr_Coverage, b.Bear_Type As Gr_Bear_Type, a.VAT As Vat, b.VAT As GRvat, "
      "a.Discount As Serv_Discount, a.Bear_Percent As Serv_Bear_Percent, a.Bear_Amount As Serv_Bear_Amount, "
      "a.Coverage As Serv_Coverage, d.Cost As Serv_Cost, Coalesce(c.Group_id, 0) As Service_Group_id "
      "From Classes_Service_Info As a "
      "Left Outer Join Classes_Group_Info As b On (a.Group_id = b.Group_id) And (a.Contract_id = "
      "b.Contract_id) "
      "And (a.Class_id = b.Class_id) "
      "Left Outer Join Proc_b As c On (a.Proc_id = c.Proc_id) "
      "Left Outer Join Contract_Service_Cost As d On (a.Proc_id = d.Proc_id) And (a.Contract_id = "
      "d.Contract_id) "
      "Where a.Proc_id = ? And a.Class_id = ? And a.Contract_id = ?",
      true, db::Row{Proc_id, Patient.Class_id, Patient.Contract_Id});
  if (!ds || ds->IsEmpty()) {
    // Keeping the record as it was would price this service with the previous service's terms.
    Info = NotCovered(Proc_id);
    return false;
  }

  const lib::Tx60ADODataSet& row = *ds;
  // Filled apart from Info, so that a field read that throws cannot leave a half-filled record
  // with the new Proc_id, which later calls would take as complete.
  ContractedProcInfoRec info;
  info.Proc_id = static_cast<int32_t>(FieldAsInt(row, "Proc_ID"));
  info.Proc_nameA = FieldAsTrimmedText(row, "Proc_nameA");
  info.Proc_nameE = FieldAsTrimmedText(row, "Proc_nameE");
  if (info.Proc_id <= 0) {
    // The invoice's own lines (the remainder of the visit's share) carry no terms.
    info.Group_id = -1;
    Info = std::move(info);
    return true;
  }
  info.Proc_Cost = FieldAsCurr(row, "Proc_Cost");
  info.Is_Excepted = FieldAsBool(row, "Is_Excepted");
  info.Group_id = static_cast<int32_t>(FieldAsInt(row, "Group_id"));
  // The group's terms (Gr_) and the service's own (Serv_) are both handed on; which of them
  // applies is not decided here.
  info.Gr_Discount = FieldAsCurr(row, "Gr_Discount");
  info.Gr_Bear_Percent = FieldAsCurr(row, "Gr_Bear_Percent");
  info.Gr_Bear_Amount = FieldAsCurr(row, "Gr_Bear_Amount");
  info.Gr_Max_Day_Bear = FieldAsCurr(row, "Gr_Max_Day_Bear");
  info.Gr_Coverage = FieldAsCurr(row, "Gr_Coverage");
  info.Gr_Bear_Type = static_cast<int32_t>(FieldAsInt(row, "Gr_Bear_Type"));
  info.Serv_Discount = FieldAsCurr(row, "Serv_Discount");
  info.Serv_Bear_Percent = FieldAsCurr(row, "Serv_Bear_Percent");
  info.Serv_Bear_Amount = FieldAsCurr(row, "Serv_Bear_Amount");
  info.Serv_Coverage = FieldAsCurr(row, "Serv_Coverage");
  info.Serv_Cost = FieldAsCurr(row, "Serv_Cost");
  // The service's group in Proc_b, unlike Group_id, which comes from the class's terms; 0 when
  // Proc_b has no row or no group for it.
  info.Service_Group_id = static_cast<int32_t>(FieldAsInt(row, "Service_Group_id"));
  // These ratios come from the contract class's tables, whereas GetProcInfo takes them from Proc_b
  // and Proc_a.
  ServiceVatRatios(Settings(), Patient.IS_Saudian, FieldAsCurr(row, "Vat"), FieldAsCurr(row, "GRvat"),
                   info.Vat_Ratio, info.Vat_GrRatio);
  Info = std::move(info);
  return true;
}

}  // namespace core
