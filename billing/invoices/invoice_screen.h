// The design both invoice screens share: a header (number, date and time, doctor, clinic, the patient and
// the totals with the paid amount), the lines grid, and a toolbar (Add service, Technician, Delete line,
// Save, Cancel, Collect All, Collect, Outlay, Print, Visit card, Refresh, Exit). Every change goes through
// the save road of invoice_save.h and the line services (cash_lines.h, insured_lines.h), one transaction per
// action; the screen only reads controls, calls it and shows the result.
//
// Lines are typed into the grid: the last row is the line being entered. Its code (or a service picked with
// "Add service") prices it, its quantity and price are typed as the service's group allows, and it is posted
// by Save (F12), by moving to another row, or before Collect, Outlay, Print and Exit. Stored lines of a cash
// bill are changed in place; an insured bill's stored lines are deleted and entered again. Changes still
// pending (the line being entered, a header box changed since the last save) are never dropped without the
// question "Changes will be saved.".
//
// The cash screen (edit_normal_invoice.h) and the insured screen (edit_invoice.h) add their patient record,
// their pricing and their columns; the periodic invoices derive from them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "billing/invoices/bill_record.h"
#include "billing/invoices/invoice_lines.h"
#include "billing/invoices/invoice_lines_source.h"
#include "core/kit/list_form.h"

namespace web {
class ComboBox;
class DbGrid;
class Edit;
class FieldGrid;
class Form;
class Json;
class Label;
class Panel;
class SpeedButton;
}  // namespace web

namespace billing {

// Which cells of a line the user may type.
struct LineEditable {
  bool Code = false;
  bool Qty = false;
  bool Price = false;
  bool Discount = false;
};

class TInvoiceScreen : public core::TListForm {
 public:
  TInvoiceScreen(web::Session& session, std::string formName, web::Text caption, int32_t Bill_type);

  // Opens the bill numbered Bill_id of the screen's type, or starts a new one (Bill_id 0) for the screen's
  // patient. False (after its message) when the patient cannot be billed.
  bool OpenBill(int32_t Bill_id);

  // The toolbar's actions (and their keys), also used by the tests.
  void SaveHeader();             // Save (F12): the line being entered, then the header
  virtual void CancelChanges();  // Cancel (Ctrl+F12): the line being entered, then the header boxes
  void ChooseService(int32_t Proc_id, bool UseOfferPrice);  // the line being entered takes the service
  void AddService(int32_t Proc_id, bool UseOfferPrice);     // ChooseService, then the line is posted
  void SetTechnician(int32_t Tech_id);
  void PickService();        // the service picker of the bill's clinic, for the line being entered
  void PickTechnician();     // the technician picker of the bill's clinic
  void DeleteCurrentLine();  // Ctrl+Delete, after the question
  // An empty line to type into, where the screen shows none after a post (NewLineAfterPost).
  void NewLine();
  void CollectAll();
  // A further receipt for what is still due, or a payment of what was paid above the net, through the
  // voucher screens (Refresh shows their effect).
  void Collect();        // F8
  void Outlay();         // F11
  virtual void Print();  // F10
  void VisitCard();
  // The paid amount and receipt as the bill's vouchers left them, shown with the totals (a voucher opened by
  // Collect or Outlay calls it when it closes).
  void ShowPaid();
  // Exit (Esc): pending changes are asked about first; then an emptied bill is refunded and removed or
  // flagged (invoice_save.h), and the screen closes.
  void Exit();

  const BillHeader& Header() const { return H; }
  int32_t StoredBill_id() const { return Stored; }
  // The line being entered (Proc_id 0: none yet).
  const BillLine& Draft() const { return draft_; }
  // Something typed that is not stored yet: the line being entered, or a header box of a stored bill.
  bool PendingChanges();
  // The window's close button is Exit: pending changes are asked about, an emptied bill is ended.
  std::string handleEvent(const std::string& event, const web::Json& args) override;

  web::Edit* xBill_id = nullptr;
  web::Edit* xAmount = nullptr;
  web::ComboBox* cmbDoctor = nullptr;
  web::ComboBox* cmbClinic = nullptr;
  web::Label *lblDate = nullptr, *lblPatient = nullptr, *lblFile = nullptr, *lblBalance = nullptr,
             *lblTotal = nullptr, *lblVat = nullptr, *lblShare = nullptr, *lblNet = nullptr,
             *lblDue = nullptr, *lblDeleted = nullptr;
  web::DbGrid* G = nullptr;
  web::Panel* Toolbar = nullptr;
  TInvoiceLinesSource Rows;

 protected:
  void OpenListData() override;
  // Loads the screen's patient record; false after its message ("Dealing with this patient is prohibited.").
  virtual bool LoadPatient() = 0;
  // The patient's name and file labels, and the insured contract's (ShowBill shows the balance).
  virtual void ShowPatientInfo() = 0;
  // The header fields of a new bill that depend on the patient (cash: the doctor given; insured: contract).
  virtual void NewBillDefaults(BillHeader& h) = 0;
  // A chosen service as a line of one unit; nothing (after its message) when it cannot be priced.
  virtual std::optional<BillLine> PriceService(int32_t Proc_id, bool UseOfferPrice) = 0;
  // Posts a line (new or changed), or deletes one, in one transaction with the bill's save.
  virtual InvoiceResult PostLine(BillLine& L, SaveOutcome& Out) = 0;
  virtual InvoiceResult DeleteLine(int32_t Row_id, SaveOutcome& Out, bool& OverPaid);
  // Which cells of a line may be typed: the line being entered (Stored false) or a stored one.
  virtual LineEditable Editable(const BillLine& L, int32_t Group_id, bool StoredLine) const = 0;
  // A typed change of a line's quantity or price keeps the line's other terms in step (the cash class
  // discount); nothing by default.
  virtual void LineTyped(BillLine&) {}
  // Whether line Row_id may be deleted now; a refusal is silent (an insured bill of an earlier day).
  virtual bool MayDeleteLines() const { return true; }
  // After the bill is shown: the screen's own boxes (the cash bill discount).
  virtual void ShowBillExtras() {}
  // Reads the screen's own header boxes into h (the cash bill discount).
  virtual void ReadExtras(BillHeader&) {}
  // Whether a change of lines may go ahead now: true, or false after asking a question whose Yes runs
  // Later (the cash screen asks before the bill's own discount goes).
  virtual bool LinesMayChange(const std::function<void()>& /*Later*/) { return true; }
  // After the lines are shown again (the periodic screens show the current line's sessions).
  virtual void LinesShown() {}
  // The question asked before a stored line is deleted.
  virtual web::Text DeleteLineQuestion() const;
  // Whether an empty line to type into follows the stored ones after a post; when not, a bill with lines
  // shows one only on NewLine (or once a service is chosen) and a post selects the posted line.
  virtual bool NewLineAfterPost() const { return true; }
  // Drops the line being entered, leaving the header boxes as typed.
  void CancelLine();
  // Space pressed in the lines grid, in the column of field: the pickers.
  virtual void SpaceInLines(const std::string& field);

  // The row of the grid's cursor: a stored line, or nothing on the line being entered.
  const BillLine* CurrentLine() const;
  bool OnDraftRow() const;
  // Moves the cursor to the stored line Row_id (and shows what follows the current line).
  void SelectLine(int32_t Row_id);
  // The bill may be changed: a new one, or a stored one under the screen's Edit right.
  bool MayEditBill() const { return mayEdit_; }
  // Posts the line being entered; false (after its message, or while a question is asked) when not.
  bool PostDraft();
  bool PostDraftNow();
  // Posts a changed stored line (cash) and shows the bill.
  void PostStoredLine(BillLine L);
  // Changes the line under the cursor: the line being entered (once it has a service) in place, a stored
  // line posted at once. Change returns false (after its message) to leave the line as it was.
  void ChangeCurrentLine(const std::function<bool(BillLine&)>& Change);
  void ShowBill();
  // The whole header as it stands and the bill's stored lines.
  void RefreshRows(int current = -1);
  int32_t GroupOf(int32_t Proc_id) const;
  // Runs act once nothing is pending: at once, or after "Changes will be saved." answered Yes and the save
  // went through. AnswerNo runs on No (the exit discards the changes there).
  void AfterPendingChanges(std::function<void()> act, std::function<void()> AnswerNo = {});
  bool SaveEverything();

  BillHeader H;
  int32_t Stored = 0;  // the number the bill was read under; 0 while new
  BillHeader Shown;    // the header as stored when last read or saved
  std::vector<BillLine> Lines;
  int64_t Cust_id = 0;
  int32_t Doctor_id = 0;  // the doctor the launcher gave (cash)
  web::FieldGrid* Totals = nullptr;
  web::FieldGrid* HeaderBoxes = nullptr;

 private:
  // Reads the boxes into H; false (after its message) when one cannot be read.
  bool ReadControls();
  // PostLine, with the paid amount typed since the last save stored after the line (PostLineThenPaid).
  InvoiceResult PostLineWithPaid(BillLine& L, SaveOutcome& Out);
  void DoctorChanged();
  void ClinicChanged();
  void CellTyped(int row, const std::string& field, const std::string& text);
  bool LeaveRow(int from, int to);
  void ApplyEditableColumns();
  void FinishExit();
  void ShowPaidWhenClosed(web::Form* Voucher);
  std::string CellName(int32_t Proc_id) const;
  bool closing_ = false;
  bool mayEdit_ = true;
  BillLine draft_;
  bool lineAsked_ = false;   // NewLine pressed since the last post
  bool draftShown_ = false;  // the grid's last row is the line being entered
};

}  // namespace billing
