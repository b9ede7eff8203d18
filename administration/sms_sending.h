// Sending one text message to one or more mobile numbers through the SMS gateway kept in the settings. Two
// gateway dialects are known, each reached by one plain HTTP GET; the gateway host in the settings picks the
// dialect by containing one of two selector texts (deployment settings, see SetSmsGatewaySelectors).
//
// Every value put into a gateway URL is percent-encoded, so a message or a number can never add or change a
// parameter. The gateway password never reaches the log: requests are logged by gateway host and HTTP
// status, and any logged gateway text has the password masked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {
struct TAppSetupDataRec;
}

namespace admin {

// The texts that pick the dialect from the gateway host (letter case ignored).
struct SmsGatewaySelectors {
  std::string Dialect1Host;    // part of the first gateway's host name
  std::string Dialect2Domain;  // the second gateway's domain
};
// Process-wide; set at start by the deployment. While neither is set, SendSMS reads them from the program's
// ini file, section [SMS], keys Gateway1Host and Gateway2Domain; a server with neither sends nothing.
void SetSmsGatewaySelectors(SmsGatewaySelectors selectors);
SmsGatewaySelectors CurrentSmsGatewaySelectors();

// Dialect 2's Unicode form: each UTF-16 unit of the UTF-8 text as four upper-case hexadecimal digits
// ("Hi" -> "00480069").
std::string UnicodeHexText(std::string_view text);
// Dialect 1's Unicode form: ASCII stays, every other UTF-16 unit becomes "\uXXXX" (upper-case hex).
std::string EscapeNonAscii(std::string_view text);

// The request SendSMS would make: Dialect 0 when nothing is sent (SMS off, or a host matching neither
// selector), else 1 or 2 with the whole URL.
struct SmsRequest {
  int Dialect = 0;
  std::string Url;
  bool ReadReply = false;  // the host names the second gateway's domain: its answer decides
};
SmsRequest BuildSmsRequest(const core::TAppSetupDataRec& setup, const SmsGatewaySelectors& selectors,
                           std::string_view mobile, std::string_view message);

// The outcome of a dialect-2 answer: the code before the first "<" must be a documented number; 0 is the
// only success.
struct SmsReplyOutcome {
  bool Sent = false;
  std::string LogLine;  // empty when nothing is to be logged (no code at all)
};
SmsReplyOutcome ReadDialect2Reply(std::string_view reply, bool arabic);

// One GET without any cache. Never throws: Answered is false when no HTTP answer came back.
struct HttpGetResult {
  bool Answered = false;
  int Status = 0;
  std::string Body;
  std::string Error;  // why no answer came (host and reason, never the URL)
};
HttpGetResult HttpGetText(const std::string& url);

// The whole sending with its log lines, for a given settings record (the session's in SendSMS).
struct SmsSendResult {
  bool Sent = false;
  std::vector<std::string> LogLines;
};
SmsSendResult SendSmsWith(const core::TAppSetupDataRec& setup, const SmsGatewaySelectors& selectors,
                          std::string_view mobile, std::string_view message, bool arabic);

// Sends Message to Mobile (one number or several separated by ",") with the session's settings and writes
// the log lines to the session's log. True when the gateway took the message.
bool SendSMS(std::string_view Mobile, std::string_view Message, std::string_view Unused = {});

}  // namespace admin
