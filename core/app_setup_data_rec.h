// The settings record of a session (SetupData) and its sub-records. The Settings table fills it; each field's
// Settings key is its path ("SetupData.FirmInfo.FirmName"). Records are plain values copied by assignment.
//
// The documented "array 1..4" fields are std::array indexed from 0: element [0] is the documented index 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/db/currency.h"

namespace core {

// Receipt voucher footer.
struct TCreditFooter {
  std::string Footer1, Footer2, Footer3, Footer4, Footer5;
};

// Payment voucher footer.
struct TDebitsFooter {
  std::string Footer1, Footer2, Footer3, Footer4, Footer5;
};

// The clinic as shown on reports.
struct TFirmInfo {
  std::string FirmName;
  std::string Address;
  // The same in English, for English sessions; empty where the clinic gave none.
  std::string FirmNameE;
  std::string AddressE;
  std::string Phone;
  std::string Fax;
  // No entry of the settings list points to the two footers or to FooterText, so LoadSettings and
  // SaveSettings pass them by.
  TCreditFooter CRFooter;
  TDebitsFooter DebFoorer;
  std::string FooterText;
};

// The clinic's data for the e-claims exchange.
struct TWFirmInfo {
  // The key of FirmName here is "WaseelInfo.Name", not the field's own name. Password is a secret
  // entry, so it goes through OpenSecret and SealSecret where they are provided.
  std::string FirmName, Address, Address_2, City, PostalCode, Phone, Fax, SwitchFormatVer, PMAVer, SourceID,
      Password;
  int32_t MOHNumber = 0, CCHINumber = 0, CRNumber = 0;
  int32_t MOHExpDate = 0, CCHIExpDate = 0, CRExpDate = 0;  // yyyymmdd
  std::string BankName, BankBranch, IBANNumber, RequestPackage;
};

// Mail sender settings.
struct TMail {
  std::string SenderAdress;
  // A secret entry. For this field and SenderAdress a stored "0" means not set and loads as empty
  // text.
  std::string SenderPassword;
  std::string Host;
  // Zero only until the first load; the default in the settings list is 587.
  int32_t Port = 0;
  std::string BCC;
  int32_t ExpireDay = 0;
  std::string CC;
  // Loaded as TolerantBool, like IsSentEmail: anything but the word true gives false and is not
  // logged.
  bool Automatic = false;
  std::string sendTime;  // "hh:mm"
  bool IsSentEmail = false;
  // Not in the settings list; the stored day of the automatic mail is AutoMailSendLastDate of the
  // main record.
  int32_t LastSendDate = 0;  // yyyymmdd
};

// Layout of a barcode label; the program only carries these values.
struct TBarcodeLabel {
  std::string LabelWidth, LabelHeight;
  std::string HzCenterName, VerCenterName, WidthCenterName, HeightCenterName;
  std::string HzDoctorName, VerDoctorName, WidthDoctorName, HeightDoctorName;
  std::string HzPatientName, VerPatientName, WidthPatientName, HeightPatientName;
  std::string HzPatientHeader, VerPatientHeader, WidthPatientHeader, HeightPatientHeader;
  std::string HzBarcode, VerBarcode, WidthBarcode, HeightBarcode;
  std::string HzOrderNo, VerOrderNo, WidthOrderNo, HeightOrderNo;
};

// The initial values here only make a new record well defined; they are not the defaults of the
// options, which are in the settings list. BackupCount, for example, is 0 in a new record and 10
// after a load without a stored value. Changing the type of a listed field also means changing its
// SettingKind.
struct TAppSetupDataRec {
  std::string Version;
  // The date formats use only its first character: "-" and "--" give the same result.
  std::string DateSeparator;
  std::string DateFormat;
  TFirmInfo FirmInfo;
  TWFirmInfo WaseelInfo;
  std::string ServerIPAddress;
  std::string Port;
  int32_t FeedbackInterval = 0;
  std::string FeedBackFolder;
  bool DHSwitchActive = false;
  bool WaseelSwitchActive = false;
  TBarcodeLabel BarcodeLabel;
  int32_t BarCodePrinter = 0;
  int32_t DefaultPrinter = 0;
  std::string PhotosPath;
  std::string DesktopBackground;
  int16_t Language = 0;
  int32_t EarlyDaysCount = 0;
  int32_t EarlyDayCost = 0;
  bool TimeAM_PM = false;
  // Stored under the key "ISHijri". UseHijri further down is a separate option with its own id and
  // key.
  bool UseHijriDate = false;
  bool ShowHijriInReport = false;
  bool DoBackup = false;
  int32_t BackupCount = 0;
  std::string BackupPath;
  bool BackupOnExit = false;
  bool BackupOnceDaily = false;
  int32_t BackupLastDate = 0;
  std::string LogoPath;
  std::array<std::string, 4> CurrNames;
  bool ShowTotalonFrontDesk = false;
  bool ShowPatientHistory = false;
  int32_t RoundingNormalInvoice = 0;
  int32_t RoundingInsuranceInvoice = 0;
  std::string MainFormBackground;
  std::array<std::string, 5> Audit_1;
  std::array<std::string, 5> Audit_2;
  // A load always sets this to false, whatever the table holds.
  bool CheckBirthDate = false;
  int32_t ConsultID = 0;
  bool ConsultVoucherID_allowed = false;
  bool ReferalVoucherID_allowed = false;
  bool InvoiceVoucherID_allowed = false;
  bool VoucherID_allowed = false;
  bool DateTime_allowed = false;
  bool PreviewReceipt = false;
  bool ShowingPeriodics = false;
  bool UseHijri = false;
  int32_t iHijriAdjust = 0;
  int32_t WarnDayInc = 0;
  // The braces matter: without them the integers of a new record would be indeterminate, while
  // arrays of strings start empty by themselves.
  std::array<int32_t, 4> Printer{};
  bool RoundTotalCost = false;
  bool RoundToNearestTwoDecimalPoint = false;
  int32_t Provider_id = 0;
  std::array<int32_t, 4> Cols{};
  std::array<std::string, 4> Short;
  int32_t Normal_Inv_width = 0;
  int32_t Normal_Inv_height = 0;
  int32_t Company_Inv_width = 0;
  int32_t Company_Inv_height = 0;
  bool SMSAllow = false;
  bool SMSSendHeader = false;
  bool SMSSendPatient = false;
  bool SMSSendDoctor = false;
  bool SMSSendClinic = false;
  bool SMSSendReservations = false;
  bool SMSSendFooter = false;
  std::string SMSHeaderStr;
  std::string SMSfooterStr;
  std::string SMSDomainName;
  std::string SMSUserName;
  std::string SMSPassword;
  std::string SMSSenderName;
  int32_t SMSLang = 0;
  bool smsUniFormat = false;
  bool ForceChangeServiceCostinNoraml = false;
  bool AllowMailSender = false;
  // A day as yyyymmdd held in a double. Such whole numbers are far below 2^53, so they are exact
  // and are written without a decimal point.
  double AutoMailSendLastDate = 0;
  TMail Mail;
  bool AllowSharePoint = false;
  std::string SP_MainSiteUrl;
  std::string SP_USERNAME;
  std::string SP_PASSWORD;
  std::string SpUser_DOMAIN;
  std::string Upload_File_FolderName;
  bool ISOverShar2010 = false;
  bool UseTax = false;
  // Each of the tax switches is loaded from its own row, and the record does not prevent several
  // from being true together.
  bool Calculate_the_tax_on_the_price_before_deduction = false;
  bool Calculate_the_tax_on_the_price_after_deduction = false;
  bool Calculating_the_tax_on_bear = false;
  bool Each_Service_has_its_own_ratio = false;
  bool Each_group_is_subject_to_its_own_ratio = false;
  bool One_ratio_for_all_services = false;
  bool Avoid_Saudian_of_tax = false;
  // Converted with db::Currency's own Parse and ToString, so it does not pass through a double on
  // the way to or from the table.
  db::Currency Tax_Ratio;
};

}  // namespace core
