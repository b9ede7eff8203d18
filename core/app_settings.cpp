/*
 * Moves options between the rows of the Settings table and the fields of a TAppSetupDataRec,
 * driven by one static list that ties each id to a key, a kind, a default text and a field. A load
 * reads the rows of user 0 and of the given user in one query, opens secrets, converts each text
 * into its field and then creates the rows that were absent. A save goes from field to text to row
 * in one transaction. The session versions find the current module's connection and record and
 * pass them on. ClaimAutoMailDay works on a single row and touches no record.
 */
#include "core/app_settings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>
#include <variant>
#include <vector>

#include "core/log_file.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "platform/db/ascii_text.h"
#include "platform/db/connection.h"

namespace core {
namespace {

using FieldPtr = std::variant<std::string*, bool*, int32_t*, double*, db::Currency*>;
using FieldOf = FieldPtr (*)(TAppSetupDataRec&);

// Defaults that start with this mark are relative to the program folder.
constexpr std::string_view kAppPathMark = "{AppPath}";

// One line of the list. The kind in def and the type of the field must agree, because
// SetSettingFromText picks the pointer by kind and std::get throws on any other type: Text needs a
// string, Bool, TolerantBool and SaveOnly a bool, Int and Constant an int32_t, Float a double,
// Amount a db::Currency.
struct Entry {
  SettingDef def;
  // Goes through the same conversion as a stored value, so it must be valid text for its kind;
  // LoadSettings falls back on it and does not check the result of that second conversion.
  const char* defaultText;
  // Given a record, returns the address of this setting's field in it, so one shared list serves
  // the records of all sessions.
  FieldOf field;
};

// The lambda captures nothing, so the leading + turns it into a plain function pointer that fits
// FieldOf. The type of the member chooses the alternative of FieldPtr; a member of a type outside
// that variant, such as an int16_t, does not compile here.
#define FIELD(expr) +[](TAppSetupDataRec& d) -> FieldPtr { return &d.expr; }

using K = SettingKind;

// The table's format: ids, keys and defaults are shared with every other installation.
const std::vector<Entry>& Entries() {
  // Built once on first use, which C++ makes thread-safe, and const afterwards, so pointers to its
  // elements stay valid for the rest of the run. Ids must be unique: FindEntry stops at the first
  // match, and loads and saves address rows by id. A changed default reaches only rows that are
  // absent, empty or not convertible, since a missing row is stored with the default of that
  // moment.
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> e = {
        {{1, "Version", K::Text, false, false}, "5.0.22", FIELD(Version)},
        {{3, "DoBackup", K::Bool, false, false}, "False", FIELD(DoBackup)},
        {{4, "BackupPath", K::Text, false, false}, "{AppPath}BackUp/", FIELD(BackupPath)},
        {{5, "BackupLastDate", K::Int, false, false}, "0", FIELD(BackupLastDate)},
        {{6, "BackupCount", K::Int, false, false}, "10", FIELD(BackupCount)},
        {{100, "SetupData.FirmInfo.FirmName", K::Text, false, false},
         "إسم المنشأة",
         FIELD(FirmInfo.FirmName)},
        {{101, "SetupData.FirmInfo.Address", K::Text, false, false}, "العنوان", FIELD(FirmInfo.Address)},
        {{102, "SetupData.FirmInfo.Phone", K::Text, false, false}, "الهاتف", FIELD(FirmInfo.Phone)},
        {{103, "SetupData.FirmInfo.Fax", K::Text, false, false}, "الفاكس", FIELD(FirmInfo.Fax)},
        {{104, "CurrNames[1]", K::Text, false, false}, "ريال", FIELD(CurrNames[0])},
        {{105, "CurrNames[2]", K::Text, false, false}, "ريالان", FIELD(CurrNames[1])},
        {{106, "CurrNames[3]", K::Text, false, false}, "ريالات", FIELD(CurrNames[2])},
        {{107, "CurrNames[4]", K::Text, false, false}, "ريالاً", FIELD(CurrNames[3])},
        {{108, "DesktopBackground", K::Text, true, false},
         "{AppPath}Graphics/Background/Back_01.jpg",
         FIELD(DesktopBackground)},
        {{109, "PhotosPath", K::Text, true, false}, "", FIELD(PhotosPath)},
        {{124, "TimeAM_PM", K::Bool, false, false}, "False", FIELD(TimeAM_PM)},
        {{125, "ISHijri", K::Bool, false, false}, "False", FIELD(UseHijriDate)},
        {{127, "Audit_1[1]", K::Text, false, false}, "", FIELD(Audit_1[0])},
        {{128, "Audit_1[2]", K::Text, false, false}, "", FIELD(Audit_1[1])},
        {{129, "Audit_1[3]", K::Text, false, false}, "", FIELD(Audit_1[2])},
        {{130, "Audit_1[4]", K::Text, false, false}, "", FIELD(Audit_1[3])},
        {{131, "Audit_1[5]", K::Text, false, false}, "", FIELD(Audit_1[4])},
        {{133, "Audit_2[1]", K::Text, false, false}, "", FIELD(Audit_2[0])},
        {{134, "Audit_2[2]", K::Text, false, false}, "", FIELD(Audit_2[1])},
        {{135, "Audit_2[3]", K::Text, false, false}, "", FIELD(Audit_2[2])},
        {{136, "Audit_2[4]", K::Text, false, false}, "", FIELD(Audit_2[3])},
        {{137, "Audit_2[5]", K::Text, false, false}, "", FIELD(Audit_2[4])},
        {{138, "CheckBirthDate", K::SaveOnly, false, false}, "False", FIELD(CheckBirthDate)},
        {{139, "ConsultID", K::Constant, false, false}, "1", FIELD(ConsultID)},
        {{140, "ConsultVoucherID_allowed", K::Bool, false, false}, "False", FIELD(ConsultVoucherID_allowed)},
        {{141, "ReferalVoucherID_allowed", K::Bool, false, false}, "False", FIELD(ReferalVoucherID_allowed)},
        {{142, "InvoiceVoucherID_allowed", K::Bool, false, false}, "False", FIELD(InvoiceVoucherID_allowed)},
        {{143, "VoucherID_allowed", K::Bool, false, false}, "False", FIELD(VoucherID_allowed)},
        {{144, "DateTime_allowed", K::Bool, false, false}, "False", FIELD(DateTime_allowed)},
        {{145, "MainFormBackground", K::Text, true, false}, "Background_02.jpg", FIELD(MainFormBackground)},
        {{146, "UseHijri", K::Bool, false, false}, "False", FIELD(UseHijri)},
        {{147, "iHijriAdjust", K::Int, false, false}, "0", FIELD(iHijriAdjust)},
        {{148, "WarnDayInc", K::Int, true, false}, "10", FIELD(WarnDayInc)},
        {{149, "PreviewReceipt", K::Bool, true, false}, "True", FIELD(PreviewReceipt)},
        {{150, "ShowingPeriodics", K::Bool, false, false}, "False", FIELD(ShowingPeriodics)},
        // The server's printers are numbered from 0; the first one is the default printer here.
        {{151, "Printer[1]", K::Int, true, false}, "0", FIELD(Printer[0])},
        {{152, "Printer[2]", K::Int, true, false}, "0", FIELD(Printer[1])},
        {{153, "Printer[3]", K::Int, true, false}, "0", FIELD(Printer[2])},
        {{154, "Printer[4]", K::Int, true, false}, "0", FIELD(Printer[3])},
        {{155, "RoundTotalCost", K::Bool, false, false}, "True", FIELD(RoundTotalCost)},
        {{156, "RoundingNormalInvoice", K::Int, false, false}, "0", FIELD(RoundingNormalInvoice)},
        {{157, "ShowTotalonFrontDesk", K::Bool, false, false}, "False", FIELD(ShowTotalonFrontDesk)},
        {{159, "RoundingInsuranceInvoice", K::Int, false, false}, "5", FIELD(RoundingInsuranceInvoice)},
        {{160, "RoundToNearestTwoDecimalPoint", K::Bool, false, false},
         "True",
         FIELD(RoundToNearestTwoDecimalPoint)},
        {{161, "Provider_id", K::Int, false, false}, "0", FIELD(Provider_id)},
        {{162, "Normal_Inv_width", K::Int, false, false}, "0", FIELD(Normal_Inv_width)},
        {{163, "Normal_Inv_height", K::Int, false, false}, "0", FIELD(Normal_Inv_height)},
        {{164, "Company_Inv_width", K::Int, false, false}, "0", FIELD(Company_Inv_width)},
        {{165, "Company_Inv_height", K::Int, false, false}, "0", FIELD(Company_Inv_height)},
        {{167, "Cols[1]", K::Int, false, false}, "0", FIELD(Cols[0])},
        {{168, "Cols[2]", K::Int, false, false}, "0", FIELD(Cols[1])},
        {{169, "Cols[3]", K::Int, false, false}, "0", FIELD(Cols[2])},
        {{170, "Cols[4]", K::Int, false, false}, "0", FIELD(Cols[3])},
        {{172, "Short[1]", K::Text, false, false}, "", FIELD(Short[0])},
        {{173, "Short[2]", K::Text, false, false}, "", FIELD(Short[1])},
        {{174, "Short[3]", K::Text, false, false}, "", FIELD(Short[2])},
        {{175, "Short[4]", K::Text, false, false}, "", FIELD(Short[3])},
        {{200, "ShowPatientHistory", K::Bool, false, false}, "True", FIELD(ShowPatientHistory)},
        {{201, "SMSSendHeader", K::Bool, false, false}, "False", FIELD(SMSSendHeader)},
        {{202, "SMSSendPatient", K::Bool, false, false}, "False", FIELD(SMSSendPatient)},
        {{203, "SMSSendDoctor", K::Bool, false, false}, "True", FIELD(SMSSendDoctor)},
        {{204, "SMSSendClinic", K::Bool, false, false}, "True", FIELD(SMSSendClinic)},
        {{205, "SMSSendReservations", K::Bool, false, false}, "True", FIELD(SMSSendReservations)},
        {{206, "SMSSendFooter", K::Bool, false, false}, "False", FIELD(SMSSendFooter)},
        {{207, "SMSHeaderStr", K::Text, false, false}, "", FIELD(SMSHeaderStr)},
        {{208, "SMSfooterStr", K::Text, false, false}, "", FIELD(SMSfooterStr)},
        // The gateway and mail hosts are settings of each site; these only show the expected form.
        {{209, "SMSDomainName", K::Text, false, false}, "sms.example.com", FIELD(SMSDomainName)},
        {{210, "SMSUserName", K::Text, false, false}, "", FIELD(SMSUserName)},
        {{211, "SMSPassword", K::Text, false, true}, "", FIELD(SMSPassword)},
        {{212, "SMSAllow", K::Bool, false, false}, "False", FIELD(SMSAllow)},
        {{213, "SMSLang", K::Int, false, false}, "1", FIELD(SMSLang)},
        {{214, "smsUniFormat", K::Bool, false, false}, "False", FIELD(smsUniFormat)},
        {{215, "ForceChangeServiceCostinNoraml", K::Bool, false, false},
         "True",
         FIELD(ForceChangeServiceCostinNoraml)},
        {{220, "WaseelSwitchActive", K::Bool, false, false}, "False", FIELD(WaseelSwitchActive)},
        {{221, "WaseelInfo.Name", K::Text, false, false}, "اسم المنشاة", FIELD(WaseelInfo.FirmName)},
        {{222, "WaseelInfo.Address", K::Text, false, false}, "العنوان", FIELD(WaseelInfo.Address)},
        {{223, "WaseelInfo.Address_2", K::Text, false, false}, "العنوان 2", FIELD(WaseelInfo.Address_2)},
        {{224, "WaseelInfo.City", K::Text, false, false}, "المدينة ", FIELD(WaseelInfo.City)},
        {{225, "WaseelInfo.PostalCode", K::Text, false, false},
         "الكود البريدى",
         FIELD(WaseelInfo.PostalCode)},
        {{226, "WaseelInfo.Phone", K::Text, false, false}, "الهاتف", FIELD(WaseelInfo.Phone)},
        {{227, "WaseelInfo.Fax", K::Text, false, false}, "الفاكس", FIELD(WaseelInfo.Fax)},
        {{228, "WaseelInfo.SourceID", K::Text, false, false}, "", FIELD(WaseelInfo.SourceID)},
        {{229, "WaseelInfo.Password", K::Text, false, true}, "", FIELD(WaseelInfo.Password)},
        {{230, "WaseelInfo.SwitchFormatVer", K::Text, false, false}, "", FIELD(WaseelInfo.SwitchFormatVer)},
        {{231, "WaseelInfo.PMAVer", K::Text, false, false}, "", FIELD(WaseelInfo.PMAVer)},
        {{232, "WaseelInfo.MOHNumber", K::Int, false, false}, "0", FIELD(WaseelInfo.MOHNumber)},
        {{233, "WaseelInfo.MOHExpDate", K::Int, false, false}, "0", FIELD(WaseelInfo.MOHExpDate)},
        {{234, "WaseelInfo.CCHINumber", K::Int, false, false}, "0", FIELD(WaseelInfo.CCHINumber)},
        {{235, "WaseelInfo.CCHIExpDate", K::Int, false, false}, "0", FIELD(WaseelInfo.CCHIExpDate)},
        {{236, "WaseelInfo.CRNumber", K::Int, false, false}, "0", FIELD(WaseelInfo.CRNumber)},
        {{237, "WaseelInfo.CRExpDate", K::Int, false, false}, "0", FIELD(WaseelInfo.CRExpDate)},
        {{238, "WaseelInfo.BankName", K::Text, false, false}, "", FIELD(WaseelInfo.BankName)},
        {{239, "WaseelInfo.BankBranch", K::Text, false, false}, "", FIELD(WaseelInfo.BankBranch)},
        {{240, "WaseelInfo.IBANNumber", K::Text, false, false}, "", FIELD(WaseelInfo.IBANNumber)},
        {{241, "WaseelInfo.RequestPackage", K::Text, false, false}, "", FIELD(WaseelInfo.RequestPackage)},
        {{242, "ServerIPAddress", K::Text, false, false}, "", FIELD(ServerIPAddress)},
        {{243, "Port", K::Text, false, false}, "0", FIELD(Port)},
        {{244, "FeedbackInterval", K::Int, false, false}, "0", FIELD(FeedbackInterval)},
        {{245, "FeedBackFolder", K::Text, false, false}, "", FIELD(FeedBackFolder)},
        {{246, "DHSwitchActive", K::Bool, false, false}, "False", FIELD(DHSwitchActive)},
        {{247, "SMSSenderName", K::Text, false, false}, "", FIELD(SMSSenderName)},
        {{248, "LogoPath", K::Text, false, false}, "", FIELD(LogoPath)},
        {{249, "DateFormat", K::Text, true, false}, "dd/mm/yyyy", FIELD(DateFormat)},
        {{250, "DateSeparator", K::Text, true, false}, "-", FIELD(DateSeparator)},
        {{251, "AutoMailSendLastDate", K::Float, false, false}, "0", FIELD(AutoMailSendLastDate)},
        {{252, "AllowMailSender", K::Bool, false, false}, "False", FIELD(AllowMailSender)},
        // "Not set" until the administrator enters them (the documented default "0" read as a stored
        // address and password, see FormerNotSet).
        {{253, "Mail.SenderAdress", K::Text, false, false}, "", FIELD(Mail.SenderAdress)},
        {{254, "Mail.SenderPassword", K::Text, false, true}, "", FIELD(Mail.SenderPassword)},
        {{255, "Mail.Host", K::Text, false, false}, "smtp.example.com", FIELD(Mail.Host)},
        {{256, "Mail.Port", K::Int, false, false}, "587", FIELD(Mail.Port)},
        {{257, "Mail.ExpireDay", K::Int, false, false}, "3", FIELD(Mail.ExpireDay)},
        {{258, "Mail.BCC", K::Text, false, false}, "", FIELD(Mail.BCC)},
        {{259, "Mail.CC", K::Text, false, false}, "", FIELD(Mail.CC)},
        {{260, "Mail.Automatic", K::TolerantBool, false, false}, "False", FIELD(Mail.Automatic)},
        {{261, "Mail.sendTime", K::Text, true, false}, "00:00", FIELD(Mail.sendTime)},
        {{262, "Mail.IsSentEmail", K::TolerantBool, false, false}, "False", FIELD(Mail.IsSentEmail)},
        {{263, "AllowSharePoint", K::Bool, false, false}, "False", FIELD(AllowSharePoint)},
        {{264, "SP_MainSiteUrl", K::Text, false, false}, "", FIELD(SP_MainSiteUrl)},
        {{265, "SP_USERNAME", K::Text, false, false}, "", FIELD(SP_USERNAME)},
        {{266, "SP_PASSWORD", K::Text, false, true}, "", FIELD(SP_PASSWORD)},
        {{267, "SpUser_DOMAIN", K::Text, false, false}, "", FIELD(SpUser_DOMAIN)},
        {{268, "Upload_File_FolderName", K::Text, false, false}, "", FIELD(Upload_File_FolderName)},
        {{269, "UseTax", K::Bool, false, false}, "False", FIELD(UseTax)},
        {{270, "Calculate_the_tax_on_the_price_before_deduction", K::Bool, false, false},
         "False",
         FIELD(Calculate_the_tax_on_the_price_before_deduction)},
        {{271, "Calculate_the_tax_on_the_price_after_deduction", K::Bool, false, false},
         "False",
         FIELD(Calculate_the_tax_on_the_price_after_deduction)},
        {{272, "Calculating_the_tax_on_bear", K::Bool, false, false},
         "False",
         FIELD(Calculating_the_tax_on_bear)},
        {{273, "Each_Service_has_its_own_ratio", K::Bool, false, false},
         "False",
         FIELD(Each_Service_has_its_own_ratio)},
        {{274, "Each_group_is_subject_to_its_own_ratio", K::Bool, false, false},
         "False",
         FIELD(Each_group_is_subject_to_its_own_ratio)},
        {{275, "One_ratio_for_all_services", K::Bool, false, false},
         "False",
         FIELD(One_ratio_for_all_services)},
        {{276, "Avoid_Saudian_of_tax", K::Bool, false, false}, "False", FIELD(Avoid_Saudian_of_tax)},
        {{277, "Tax_Ratio", K::Amount, false, false}, "0", FIELD(Tax_Ratio)},
        // The firm's name and address in English, which English sessions show; ids of their own above the
        // shared ones, empty until the clinic types them.
        {{300, "SetupData.FirmInfo.FirmNameE", K::Text, false, false}, "", FIELD(FirmInfo.FirmNameE)},
        {{301, "SetupData.FirmInfo.AddressE", K::Text, false, false}, "", FIELD(FirmInfo.AddressE)},
    };
    return e;
  }();
  return entries;
}

#undef FIELD

// A second list holding just the definitions, copied from Entries in the same order so that
// SettingList can return a contiguous span of them. FindSetting returns pointers into Entries
// instead, so compare definitions by Id and not by address.
const std::vector<SettingDef>& Defs() {
  static const std::vector<SettingDef> defs = [] {
    std::vector<SettingDef> d;
    for (const auto& e : Entries()) d.push_back(e.def);
    return d;
  }();
  return defs;
}

// A linear search, enough for a short list. The conversion functions look the entry up again by
// Id, so the SettingDef passed to them may be a copy.
const Entry* FindEntry(int32_t id) {
  for (const auto& e : Entries()) {
    if (e.def.Id == id) return &e;
  }
  return nullptr;
}

// Tries the two words first, then a number that must use up the whole text: " true " gives true,
// "2" gives true, "0" gives false, and "2x" gives no value.
std::optional<bool> ParseBool(std::string_view text) {
  std::string_view t = db::detail::Trim(text);
  if (lib::SameText(t, "True")) return true;
  if (lib::SameText(t, "False")) return false;
  char* end = nullptr;
  std::string s(t);
  double value = std::strtod(s.c_str(), &end);
  // The test for empty text is needed because strtod then stops where it began, which is also the
  // end of the text, and 0 would pass as a valid number.
  if (s.empty() || end != s.c_str() + s.size()) return std::nullopt;
  return value != 0;
}

// Accepts a number only if it fills the trimmed text and is finite. "12.5" gives 12.5, while
// "12.5kg", empty text, "nan" and "1e400", which overflows to infinity, give no value.
std::optional<double> ParseFloat(std::string_view text) {
  std::string s(db::detail::Trim(text));
  char* end = nullptr;
  double value = std::strtod(s.c_str(), &end);
  if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Whole numbers are written without a point or exponent, so 20240131.0 becomes "20240131". Other
// values get 17 significant digits, enough for a double to read back unchanged, so 0.1 is stored
// as "0.10000000000000001".
std::string FloatText(double value) {
  // The size limit keeps the cast to int64_t in range; converting a larger double or an infinity
  // there would be undefined.
  if (std::floor(value) == value && std::fabs(value) < 1e15)
    return std::to_string(static_cast<int64_t>(value));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

using RowKey = std::tuple<int32_t, int32_t>;  // Setting_id, User_ID (Dept_ID is always 0)

// The prefix is the same for failed loads and saves, so the exception text is what tells them
// apart in the log.
void LogWriteFailure(const std::exception& e) {
  WriteLog(std::string("CopyStreamToFile1:") + e.what());
}

// Creates a row that is missing; a row another session created meanwhile is left as it is.
void InsertSettingRow(db::Connection& conn, const SettingDef& s, int32_t userId, const std::string& value) {
  // Failures end here with a log entry, so a caller cannot learn from this function whether the
  // row now exists; ClaimAutoMailDay finds out by reading the row afterwards.
  try {
    db::Transaction row(conn);
    db::Variant params[] = {db::Variant(s.Id), db::Variant(userId), db::Variant(s.Key), db::Variant(value)};
    // Both SQLite and PostgreSQL accept ON CONFLICT DO NOTHING. A duplicate key is passed over
    // inside the statement instead of raising an error, which in PostgreSQL would abort the
    // transaction it occurs in.
    conn.Execute(
        "INSERT INTO Settings (Setting_id, User_ID, Dept_ID, Setting_name, Setting_value) VALUES (?, ?, 0, "
        "?, ?) "
        "ON CONFLICT DO NOTHING",
        params);
    row.Commit();
  } catch (const std::exception& e) {
    LogWriteFailure(e);
  }
}

}  // namespace

std::span<const SettingDef> SettingList() {
  return Defs();
}

// Gives null for an id outside the list. The pointer refers to static data and must not be freed.
const SettingDef* FindSetting(int32_t Id) {
  const Entry* e = FindEntry(Id);
  return e ? &e->def : nullptr;
}

namespace {

// The mail sender's address and password used to default to "0", and rows created then still hold it: it
// means "not set", not an address "0" and a stored password.
bool FormerNotSet(const SettingDef& Setting, std::string_view Value) {
  return Value == "0" && (Setting.Key == "Mail.SenderAdress" || Setting.Key == "Mail.SenderPassword");
}

}  // namespace

// Looks the default up by Id and ignores the other members of Setting; an unknown Id gives empty
// text.
std::string SettingDefault(const SettingDef& Setting, const std::string& AppPath) {
  const Entry* e = FindEntry(Setting.Id);
  if (!e) return {};
  std::string_view text = e->defaultText;
  // Only a mark at the very start is replaced, and no slash is added. With AppPath "/srv/app/" the
  // default "{AppPath}BackUp/" becomes "/srv/app/BackUp/"; without the last slash of AppPath the
  // two names would run together.
  if (text.starts_with(kAppPathMark)) return AppPath + std::string(text.substr(kAppPathMark.size()));
  return std::string(text);
}

std::string SettingText(const SettingDef& Setting, const TAppSetupDataRec& Data) {
  const Entry* e = FindEntry(Setting.Id);
  if (!e) return {};
  // FieldOf takes a record that can be changed, hence the const_cast. It holds only as long as
  // this function does nothing but read through the pointer.
  FieldPtr field = e->field(const_cast<TAppSetupDataRec&>(Data));
  // Whatever the record holds is ignored here: if a load read 3 into ConsultID, the next save
  // still writes "1".
  if (Setting.Kind == SettingKind::Constant) return e->defaultText;
  // Chooses the text form by the type of the field, not by the kind. The if constexpr chain is
  // resolved for each pointer type, so each instance compiles only its own branch; a new type in
  // FieldPtr needs a branch before the last one, which assumes ToString().
  return std::visit(
      [](auto* p) -> std::string {
        using T = std::remove_pointer_t<decltype(p)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return *p;
        } else if constexpr (std::is_same_v<T, bool>) {
          return lib::BoolToText(*p);
        } else if constexpr (std::is_same_v<T, int32_t>) {
          return std::to_string(*p);
        } else if constexpr (std::is_same_v<T, double>) {
          return FloatText(*p);
        } else {
          return p->ToString();
        }
      },
      field);
}

// Converts first and assigns last, so a refused text leaves the field as it was. Text,
// TolerantBool and SaveOnly accept any input; the other kinds can refuse.
bool SetSettingFromText(const SettingDef& Setting, std::string_view Text, TAppSetupDataRec& Data) {
  const Entry* e = FindEntry(Setting.Id);
  if (!e) return false;
  FieldPtr field = e->field(Data);
  switch (Setting.Kind) {
    case SettingKind::Text:
      *std::get<std::string*>(field) = std::string(Text);
      return true;
    case SettingKind::Bool: {
      auto value = ParseBool(Text);
      if (!value) return false;
      *std::get<bool*>(field) = *value;
      return true;
    }
    // Has no invalid input: text such as "1" or "abc" simply gives false, so LoadSettings neither
    // logs it nor falls back on the default.
    case SettingKind::TolerantBool:
      *std::get<bool*>(field) = lib::IsTrueText(db::detail::Trim(Text));
      return true;
    // Text is ignored, so even a stored "True" loads as false. SettingText still reads the field,
    // so true is saved if it was set after the load.
    case SettingKind::SaveOnly:
      *std::get<bool*>(field) = false;
      return true;
    // Constant shares this branch because its field is an integer too; only SettingText treats it
    // differently.
    case SettingKind::Int:
    case SettingKind::Constant: {
      int value = 0;
      if (!lib::TryTextToInt(db::detail::Trim(Text), value)) return false;
      *std::get<int32_t*>(field) = value;
      return true;
    }
    case SettingKind::Float: {
      auto value = ParseFloat(Text);
      if (!value) return false;
      *std::get<double*>(field) = *value;
      return true;
    }
    case SettingKind::Amount: {
      auto value = db::Currency::Parse(db::detail::Trim(Text));
      if (!value) return false;
      *std::get<db::Currency*>(field) = *value;
      return true;
    }
  }
  // Each kind returns inside the switch, so this is reached only by a value that is not an
  // enumerator, and it also gives the function a result on that path.
  return false;
}

// Fills every listed field whatever happens to the table: it reads what it can, sets the fields,
// and only then writes absent rows. Fields outside the list keep what Data held before.
void LoadSettings(db::Connection* Conn, int32_t UserId, const std::string& AppPath, TAppSetupDataRec& Data) {
  // Keeps three cases apart: no element means there is no row, an element without a value means
  // the column is NULL, and the rest is the stored text. Only the first case leads to a new row.
  std::map<RowKey, std::optional<std::string>> stored;
  // Set after all rows have been taken over. While it is false, an absent element may just mean
  // the read failed, so no rows are created. It also guarantees that Conn is not null wherever
  // missing has entries.
  bool readable = false;
  if (Conn) {
    try {
      db::Variant params[] = {db::Variant(UserId)};
      auto result = Conn->Query(
          "SELECT Setting_id, User_ID, Setting_value FROM Settings WHERE Dept_ID = 0 AND (User_ID = 0 OR "
          "User_ID = ?)",
          params);
      for (const auto& row : result.rows) {
        std::optional<std::string> value;
        if (!row[2].IsNull()) value = row[2].AsText();
        stored[{static_cast<int32_t>(row[0].AsInt()), static_cast<int32_t>(row[1].AsInt())}] =
            std::move(value);
      }
      readable = true;
    } catch (const std::exception&) {
      // Read errors are silent: every field takes its default.
    }
  }

  // OpenSecret and SealSecret come from outside this code and may not be provided; secret values
  // are then taken and written as they are.
  const bool sealed = OpenSecret.Provided();
  std::vector<std::pair<const SettingDef*, int32_t>> missing;
  for (const auto& s : Defs()) {
    std::string fallback = SettingDefault(s, AppPath);
    // A per-user key looks only at the user's own row. For user 7, DateFormat is searched as (249,
    // 7); a row (249, 0) is not used in its place, and if (249, 7) is absent the default applies
    // and that row is created.
    int32_t user = s.PerUser ? UserId : 0;
    std::string value = fallback;
    auto it = stored.find({s.Id, user});
    if (it == stored.end()) {
      if (readable) missing.emplace_back(&s, user);
    } else if (it->second && !it->second->empty()) {
      value = *it->second;
      if (s.Secret && sealed) {
        // If OpenSecret returns nothing, the stored text stays in value and is used as it is.
        if (auto opened = OpenSecret(value)) value = std::move(*opened);
      }
    }
    // Has to follow the opening of the secret, because the test compares plain text: a stored
    // password that opens to "0" is cleared as well.
    if (FormerNotSet(s, value)) value.clear();
    if (!SetSettingFromText(s, value, Data)) {
      WriteLog("LoadSettings: setting " + std::to_string(s.Id) + " \"" + s.Key + "\" holds " +
               (s.Secret ? std::string("a value") : "\"" + value + "\"") +
               " that is not valid; its default is used.");
      // The refused text left the field alone, so without this call it would keep what the record
      // held earlier, perhaps from a previous load.
      SetSettingFromText(s, fallback, Data);
    }
  }

  // Done after all fields are set, so a failed write costs only the rows and not the loaded
  // settings. The rows are created on the next load that finds them absent.
  if (!missing.empty()) {
    try {
      db::Transaction tx(*Conn);
      for (const auto& [s, user] : missing) InsertSettingRow(*Conn, *s, user, SettingDefault(*s, AppPath));
      tx.Commit();
    } catch (const std::exception& e) {
      LogWriteFailure(e);
    }
  }
}

// Writes one row for each entry of the list, so a save replaces the program-wide value of every
// listed option, not just of those that were edited.
bool SaveSettings(db::Connection& Conn, const TAppSetupDataRec& Data) {
  const bool sealed = SealSecret.Provided();
  try {
    db::Transaction tx(Conn);
    for (const auto& s : Defs()) {
      std::string value = SettingText(s, Data);
      // An empty secret is stored empty instead of sealed, so the next load recognises it as not
      // set and takes the default.
      if (s.Secret && sealed && !value.empty()) value = SealSecret(value);
      db::Variant update[] = {db::Variant(value), db::Variant(s.Key), db::Variant(s.Id)};
      // The name column is filled in only where it is NULL or blank; a name already stored is
      // kept, since rows are found by id and not by name.
      int64_t changed = Conn.Execute(
          "UPDATE Settings SET Setting_value = ?, Setting_name = CASE WHEN Setting_name IS NULL OR "
          "TRIM(Setting_name) = '' THEN ? ELSE Setting_name END WHERE Setting_id = ? AND User_ID = 0 AND "
          "Dept_ID = 0",
          update);
      // No row was touched, so this setting has none under user 0 yet and is inserted. Unlike
      // InsertSettingRow, this insert has no conflict clause: a duplicate raises an error, and the
      // whole save is given up.
      if (changed == 0) {
        db::Variant insert[] = {db::Variant(s.Id), db::Variant(s.Key), db::Variant(value)};
        Conn.Execute(
            "INSERT INTO Settings (Setting_id, User_ID, Dept_ID, Setting_name, Setting_value) VALUES (?, 0, "
            "0, ?, ?)",
            insert);
      }
    }
    // Nothing of the save counts before this point; an exception leaves the block first, and the
    // transaction ends without a commit.
    tx.Commit();
    return true;
  } catch (const std::exception& e) {
    LogWriteFailure(e);
    return false;
  }
}

// Does nothing when there is no current module. With a closed connection it passes null, so the
// record is still filled, with defaults.
void LoadSettings(int32_t UserId) {
  TUniMainModule* module = UniMainModule();
  if (!module) return;
  db::Connection* conn = module->Conn.Connected() ? &module->Conn.Database() : nullptr;
  LoadSettings(conn, UserId, module->StartPath, module->SetupData);
}

// Without an open connection nothing is written, and the result of the other overload is dropped,
// so a failed save shows only in the log.
void SaveSettings() {
  TUniMainModule* module = UniMainModule();
  if (!module || !module->Conn.Connected()) return;
  SaveSettings(module->Conn.Database(), module->SetupData);
}

// With 20240130 stored and Today 20240131, the first caller changes the row and gets true. A
// second caller that had also read 20240130 finds no row with that text any more, changes none and
// gets false. Unlike the load and the save, this does not catch errors of its own query and
// update, so they reach the caller.
bool ClaimAutoMailDay(db::Connection& Conn, int32_t Today) {
  constexpr int32_t kId = 251;
  const SettingDef* s = FindSetting(kId);
  // The update below can only change a row that exists, so one is created first with "0", which is
  // earlier than any day. FindSetting cannot give null here, as the id is in the list.
  InsertSettingRow(Conn, *s, 0, "0");
  db::Variant key[] = {db::Variant(kId)};
  auto result = Conn.Query(
      "SELECT Setting_value FROM Settings WHERE Setting_id = ? AND User_ID = 0 AND Dept_ID = 0", key);
  if (result.rows.empty()) return false;
  const db::Variant& old = result.rows[0][0];
  double last = 0;
  // NULL and text that is not a number count as 0, so a damaged value does not block the mail; it
  // is replaced by the next claim.
  if (!old.IsNull()) last = ParseFloat(old.AsText()).value_or(0);
  // Also refuses when the stored day lies after Today, so a caller with an earlier date cannot
  // move the day back.
  if (last >= Today) return false;
  // Only the update that still finds the value read above moves the day: of sessions racing for the same
  // day, exactly one succeeds.
  if (old.IsNull()) {
    // A NULL needs its own statement, because in SQL a comparison with = NULL is never true and
    // the general update would match no row.
    db::Variant params[] = {db::Variant(std::to_string(Today)), db::Variant(kId)};
    return Conn.Execute(
               "UPDATE Settings SET Setting_value = ? WHERE Setting_id = ? AND User_ID = 0 AND "
               "Dept_ID = 0 AND Setting_value IS NULL",
               params) == 1;
  }
  // The condition uses the value exactly as read and not the parsed number, so a row holding "abc"
  // is still matched by "abc".
  db::Variant params[] = {db::Variant(std::to_string(Today)), db::Variant(kId), old};
  return Conn.Execute(
             "UPDATE Settings SET Setting_value = ? WHERE Setting_id = ? AND User_ID = 0 AND Dept_ID = 0 "
             "AND Setting_value = ?",
             params) == 1;
}

}  // namespace core
