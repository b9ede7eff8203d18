/*
 * Sends a text message as one HTTP GET and decides from the answer whether it went out. SendSMS
 * collects the session's settings, language and selectors; SendSmsWith then has BuildSmsRequest
 * make the URL, HttpGetText fetch it and, for the second dialect, ReadDialect2Reply judge the
 * body. Log lines are gathered in the result with the password masked, and SendSMS writes them at
 * the end. The selectors are shared by the whole process and are reached under selectorsMutex.
 */
#include "administration/sms_sending.h"

#include <Poco/Exception.h>
#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/StreamCopier.h>
#include <Poco/Timespan.h>
#include <Poco/URI.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>

#include "core/app_setup_data_rec.h"
#include "core/log_file.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "core/url_codec.h"
#include "library/ini_file.h"
#include "library/text_routines.h"
#include "library/utf16.h"
#include "library/words.h"
#include "platform/db/ascii_text.h"

namespace admin {

namespace {

std::mutex selectorsMutex;
// Callers must hold selectorsMutex, as this function hands out a plain reference and does not
// lock.
SmsGatewaySelectors& Selectors() {
  // No built-in gateway: a deployment names its gateways' hosts before anything is sent.
  static SmsGatewaySelectors selectors;
  return selectors;
}

using db::detail::Lower;

// An empty part must not match: find would report it at position 0, and an unset selector would
// then claim every host.
bool ContainsNoCase(std::string_view text, std::string_view part) {
  if (part.empty()) return false;
  return Lower(text).find(Lower(part)) != std::string::npos;
}

// Also strips tabs, line ends and other control characters. The unsigned cast matters: where char
// is signed, UTF-8 bytes from 0x80 up would be negative, and Arabic text would be cut away.
std::string Trimmed(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return std::string(text.substr(b, e - b));
}

std::string Hex4(unsigned value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%04X", value & 0xFFFFu);
  return buffer;
}

// The gateway password, as typed and as it stands in the URL, masked in any text bound for the log.
std::string MaskSecret(std::string text, const std::string& secret) {
  // An empty secret would be found at every position and fill the text with masks.
  if (secret.empty()) return text;
  for (const std::string& form : {secret, core::UrlEncode(secret)}) {
    // The search goes on behind the five asterisks just written, so a password of "*" cannot match
    // its own mask without end.
    for (size_t at = text.find(form); at != std::string::npos; at = text.find(form, at + 5))
      text.replace(at, form.size(), "*****");
  }
  return text;
}

// Host and port only, since the query holds the user name and password.
std::string GatewayName(const Poco::URI& uri) {
  return uri.getHost() + ":" + std::to_string(uri.getPort());
}

struct ReplyText {
  int Code;
  const char* English;
};
constexpr ReplyText kReplyTexts[] = {
    {101, "Parameter are missing"},
    {104, "either user name or password are missing or your Account is on hold"},
    {105, "Credit are not available"},
    {106, "wrong Unicode"},
    {107, "blocked sender name"},
    {108, "missing sender name"},
};

}  // namespace

void SetSmsGatewaySelectors(SmsGatewaySelectors selectors) {
  std::lock_guard lock(selectorsMutex);
  Selectors() = std::move(selectors);
}

// The copy is made under the lock, so a sender keeps one consistent pair even if the selectors are
// replaced meanwhile.
SmsGatewaySelectors CurrentSmsGatewaySelectors() {
  std::lock_guard lock(selectorsMutex);
  return Selectors();
}

// A character beyond U+FFFF is two UTF-16 units and so gives eight digits: U+1F600 becomes
// "D83DDE00".
std::string UnicodeHexText(std::string_view text) {
  std::string out;
  for (char16_t unit : lib::Utf8ToUtf16(text)) out += Hex4(unit);
  return out;
}

std::string EscapeNonAscii(std::string_view text) {
  std::string out;
  for (char16_t unit : lib::Utf8ToUtf16(text)) {
    if (unit < 128)
      out += static_cast<char>(unit);
    else
      out += "\\u" + Hex4(unit);
  }
  return out;
}

SmsRequest BuildSmsRequest(const core::TAppSetupDataRec& setup, const SmsGatewaySelectors& selectors,
                           std::string_view mobile, std::string_view message) {
  SmsRequest request;
  if (!setup.SMSAllow) return request;
  const std::string sender = setup.SMSSenderName.empty() ? setup.FirmInfo.FirmName : setup.SMSSenderName;
  const std::string base = "http://" + setup.SMSDomainName;
  using core::UrlEncode;
  if (ContainsNoCase(setup.SMSDomainName, selectors.Dialect1Host)) {
    std::string text = setup.smsUniFormat ? EscapeNonAscii(message) : std::string(message);
    request.Dialect = 1;
    request.Url = base + "/api/send.aspx?username=" + UrlEncode(setup.SMSUserName) +
                  "&password=" + UrlEncode(setup.SMSPassword) + "&language=" + std::to_string(setup.SMSLang) +
                  "&sender=" + UrlEncode(sender) + "&mobile=" + UrlEncode(mobile) +
                  "&message=" + UrlEncode(text);
  } else if (ContainsNoCase(setup.SMSDomainName, selectors.Dialect2Domain)) {
    request.Dialect = 2;
    request.Url = base + "/httpSmsProvider.aspx?username=" + UrlEncode(setup.SMSUserName) +
                  "&password=" + UrlEncode(setup.SMSPassword) + "&mobile=" + UrlEncode(mobile);
    // The Unicode form is trimmed before conversion, since each outer blank would cost four
    // digits: " Hi " gives "00480069". The plain form keeps its blanks.
    if (setup.smsUniFormat)
      request.Url += "&unicode=U&message=" + UrlEncode(UnicodeHexText(Trimmed(message)));
    else
      request.Url += "&unicode=E&message=" + UrlEncode(message);
    request.Url += "&sender=" + UrlEncode(sender);
  } else {
    // Dialect is still 0 and Url empty, which SendSmsWith takes as nothing to send.
    return request;
  }
  request.ReadReply = ContainsNoCase(setup.SMSDomainName, selectors.Dialect2Domain);
  return request;
}

// For "105<br>" the code is 105, so Sent stays false and the log gets "Credit are not available".
// A number outside the table, such as 999, logs the whole reply.
SmsReplyOutcome ReadDialect2Reply(std::string_view reply, bool arabic) {
  SmsReplyOutcome outcome;
  std::string rest(reply);
  std::string code = Trimmed(lib::NextWord(rest, "<"));
  if (code.empty()) return outcome;
  int value = 0;
  // Only a number is a reply code: a text the gateway did not document (an error page, "OK") is not taken
  // for the success code 0, so a refused message is never reported as sent.
  if (!lib::TryTextToInt(code, value)) {
    outcome.LogLine = std::string(reply);
    return outcome;
  }
  if (value == 0) {
    outcome.Sent = true;
    outcome.LogLine = arabic ? "تم ارسال الرسالة" : "Message sent Success";
    return outcome;
  }
  for (const ReplyText& known : kReplyTexts)
    if (known.Code == value) {
      outcome.LogLine = known.English;
      return outcome;
    }
  outcome.LogLine = std::string(reply);
  return outcome;
}

HttpGetResult HttpGetText(const std::string& url) {
  HttpGetResult result;
  std::string gateway = "?";
  try {
    Poco::URI uri(url);
    gateway = GatewayName(uri);
    if (uri.getScheme() != "http") throw Poco::InvalidArgumentException("only plain HTTP gateways are known");
    Poco::Net::HTTPClientSession session(uri.getHost(), uri.getPort());
    // Thirty seconds apply to connecting, sending and receiving separately, so the call blocks its
    // thread and may take longer in total.
    session.setTimeout(Poco::Timespan(30, 0));
    Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_GET, uri.getPathAndQuery(),
                                   Poco::Net::HTTPMessage::HTTP_1_1);
    // Each message is a new request: nothing on the way may answer it from a cache.
    request.set("Cache-Control", "no-cache");
    request.set("Pragma", "no-cache");
    request.set("User-Agent", "Sorvaldinet SMS");
    session.sendRequest(request);
    Poco::Net::HTTPResponse response;
    std::istream& body = session.receiveResponse(response);
    // Set once the headers have arrived: an exception while the body is read then leaves Answered
    // true with the status known.
    result.Answered = true;
    result.Status = static_cast<int>(response.getStatus());
    Poco::StreamCopier::copyToString(body, result.Body);
  } catch (const Poco::Exception& e) {
    result.Error =
        "SMS gateway " + gateway + ": " + e.className() + (e.message().empty() ? "" : " " + e.message());
  } catch (const std::exception& e) {
    result.Error = "SMS gateway " + gateway + ": " + e.what();
  }
  return result;
}

SmsSendResult SendSmsWith(const core::TAppSetupDataRec& setup, const SmsGatewaySelectors& selectors,
                          std::string_view mobile, std::string_view message, bool arabic) {
  SmsSendResult result;
  SmsRequest request = BuildSmsRequest(setup, selectors, mobile, message);
  if (request.Dialect == 0) return result;
  // Lines go through this lambda so that the password is masked even where it turns up in the
  // message or the reply.
  auto log = [&](const std::string& line) { result.LogLines.push_back(MaskSecret(line, setup.SMSPassword)); };
  log(std::string(message));
  HttpGetResult reply = HttpGetText(request.Url);
  if (!reply.Answered) {
    log(reply.Error);
    return result;
  }
  std::string gateway = "?";
  try {
    gateway = GatewayName(Poco::URI(request.Url));
  } catch (const Poco::Exception&) {
  }
  log("SMS gateway " + gateway + " answered HTTP " + std::to_string(reply.Status));
  // A redirect such as 302 is not followed and counts as refused.
  const bool httpOk = reply.Status >= 200 && reply.Status < 300;
  if (!request.ReadReply) {
    // The first gateway's answer says nothing we can read: a message counts as sent once the gateway
    // accepted the request, and not when it refused it or never answered.
    result.Sent = httpOk;
    return result;
  }
  // The body of a refused request is not parsed, so a leading 0 in an error page cannot count as
  // success.
  if (!httpOk) return result;
  SmsReplyOutcome outcome = ReadDialect2Reply(reply.Body, arabic);
  if (!outcome.LogLine.empty()) log(outcome.LogLine);
  result.Sent = outcome.Sent;
  return result;
}

bool SendSMS(std::string_view Mobile, std::string_view Message, std::string_view) {
  core::TUniMainModule* module = core::UniMainModule();
  if (!module) return false;
  SmsGatewaySelectors selectors = CurrentSmsGatewaySelectors();
  // The ini file is read only while both are empty; one set selector is enough to skip it. The
  // values are not stored, so each such call reads them again.
  if (selectors.Dialect1Host.empty() && selectors.Dialect2Domain.empty())
    selectors = {lib::ReadIni("SMS", "Gateway1Host", ""), lib::ReadIni("SMS", "Gateway2Domain", "")};
  SmsSendResult result = SendSmsWith(module->SetupData, selectors, Mobile, Message, module->IsArabic);
  for (const std::string& line : result.LogLines) core::WriteLog(line);
  return result.Sent;
}

}  // namespace admin
