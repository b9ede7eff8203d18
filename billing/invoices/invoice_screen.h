// The design both invoice screens share: a header (number, date and time, doctor, clinic, the patient and
// the totals with the paid amount), the lines grid, and a toolbar (Add service, Technician, Delete line,
// Save, Collect All, Collect, Outlay, Print, Visit card, Refresh, Exit). Every change goes through the save
// road of invoice_save.h and invoice_lines.h, one transaction per action; the screen only reads controls,
// calls it and shows the result. The cash screen (edit_normal_invoice.h) and the insured screen
// (edit_invoice.h) add their patient record and their pricing of a chosen service.
#pragma once

#include <cstdint>
#include <optional>

#include "billing/invoices/bill_record.h"
#include "billing/invoices/invoice_lines.h"
#include "library/tx60_ado_dataset.h"
#include "masterdata/lists/list_form.h"

namespace web {
class ComboBox;
class DbGrid;
class Edit;
class Label;
class Panel;
class SpeedButton;
}  // namespace web

namespace billing {

class TInvoiceScreen : public masterdata::TListForm {
 public:
  TInvoiceScreen(web::Session& session, std::string formName, web::Text caption, int32_t Bill_type);

  // Opens the bill numbered Bill_id of the screen's type, or starts a new one (Bill_id 0) for the screen's
  // patient. False (after its message) when the patient cannot be billed.
  bool OpenBill(int32_t Bill_id);

  // The toolbar's actions, also used by the tests.
  void SaveHeader();
  void AddService(int32_t Proc_id, bool UseOfferPrice);
  void SetTechnician(int32_t Tech_id);
  void DeleteCurrentLine();
  void CollectAll();
  // A further receipt for what is still due, or a payment of what was paid above the net, through the
  // voucher screens (Refresh shows their effect).
  void Collect();
  void Outlay();
  void Print();
  // Exit: an emptied bill is refunded and removed or flagged (invoice_save.h), then the screen closes.
  void Exit();

  const BillHeader& Header() const { return H; }
  int32_t StoredBill_id() const { return Stored; }

  web::Edit* xBill_id = nullptr;
  web::Edit* xAmount = nullptr;
  web::ComboBox* cmbDoctor = nullptr;
  web::ComboBox* cmbClinic = nullptr;
  web::Label *lblDate = nullptr, *lblPatient = nullptr, *lblFile = nullptr, *lblBalance = nullptr,
             *lblTotal = nullptr, *lblVat = nullptr, *lblShare = nullptr, *lblNet = nullptr,
             *lblDue = nullptr, *lblDeleted = nullptr;
  web::DbGrid* G = nullptr;
  web::Panel* Toolbar = nullptr;
  lib::Tx60ADODataSet dbLines;

 protected:
  void OpenListData() override;
  // Loads the screen's patient record; false after its message ("Dealing with this patient is prohibited.").
  virtual bool LoadPatient() = 0;
  // The patient's name, file and balance labels, and the insured contract's.
  virtual void ShowPatientInfo() = 0;
  // The header fields of a new bill that depend on the patient (cash: the doctor given; insured: contract).
  virtual void NewBillDefaults(BillHeader& h) = 0;
  // A chosen service as a new line; nothing (after its message) when it cannot be priced.
  virtual std::optional<BillLine> PriceService(int32_t Proc_id, bool UseOfferPrice) = 0;
  // Posts a new line, or deletes one, in one transaction with the bill's save (the insured screen prices
  // the patient's visit day around it).
  virtual InvoiceResult PostLine(BillLine& L, SaveOutcome& Out);
  virtual InvoiceResult DeleteLine(int32_t Row_id, SaveOutcome& Out, bool& OverPaid);

  BillHeader H;
  int32_t Stored = 0;  // the number the bill was read under; 0 while new
  db::Currency Cust_id;
  int32_t Doctor_id = 0;  // the doctor the launcher gave (cash)

 private:
  void ReadControls();
  void ShowBill();
  void DoctorChanged();
  void ClinicChanged();
  void OpenLines();
  int32_t CurrentRow() const;
  bool closing_ = false;
};

}  // namespace billing
