/*
 * Checks the sending of text messages from the encoding of the text to the reading of the
 * gateway's answer. The first tests take the parts alone: the encoders, the request built from the
 * clinic's setup, and the reply codes of the second dialect. The last ones run SendSmsWith as a
 * whole against a small HTTP server on this machine, so no real gateway is contacted. They share
 * one account whose password holds reserved characters, which lets them check both that it is
 * encoded in the URL and that it stays out of the log.
 */
#include "administration/sms_sending.h"

#include <gtest/gtest.h>

#include <Poco/Net/ServerSocket.h>

#include <string>
#include <vector>

#include "administration/tests/fake_http_gateway.h"
#include "core/app_setup_data_rec.h"

namespace {

const std::string kPassword = "p&ss w=rd";  // characters that would break a query left unencoded
// The first text selects dialect 1 and the second dialect 2. They are looked for inside
// SMSDomainName without regard to case, so "sms.GW-TWO.example" matches the second.
const admin::SmsGatewaySelectors kSelectors{"gw-one", "gw-two.example"};

// The host argument may also carry a port and a path, which the tests with the fake gateway use to
// get a selector into an address on this machine.
core::TAppSetupDataRec SmsSetup(std::string host, bool unicode = false) {
  core::TAppSetupDataRec s;
  s.SMSAllow = true;
  s.SMSDomainName = std::move(host);
  s.SMSUserName = "clinic";
  s.SMSPassword = kPassword;
  s.SMSSenderName = "Clinic";
  s.SMSLang = 2;
  s.smsUniFormat = unicode;
  s.FirmInfo.FirmName = "Firm Name";
  return s;
}

// The sizes are compared first because they are unsigned: a tail longer than the text would make
// the subtraction wrap round.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Looks for the password both as typed and as the start of its URL-encoded form, since a logged
// URL would contain the second.
void ExpectNoPassword(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    EXPECT_EQ(line.find("p%26ss"), std::string::npos) << line;
  }
}

// The hex form writes four digits per UTF-16 unit, so "Hi" becomes 0048 0069. The escaped form
// leaves ASCII as it is. U+1F600 needs two units: less 0x10000 it is 0xF600, whose upper ten bits
// give D83D and lower ten DE00.
TEST(SmsEncoders, UnicodeForms) {
  struct Case {
    std::string text, hex, escaped;
  } cases[] = {
      {"Hi", "00480069", "Hi"},
      {"\xD8\xA8", "0628", "\\u0628"},                     // U+0628
      {"Hi\xD8\xA8", "004800690628", "Hi\\u0628"},         //
      {"\xF0\x9F\x98\x80", "D83DDE00", "\\uD83D\\uDE00"},  // outside the BMP: two surrogate units
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(admin::UnicodeHexText(c.text), c.hex) << c.text;
    EXPECT_EQ(admin::EscapeNonAscii(c.text), c.escaped) << c.text;
  }
}

// Dialect 0 is the answer for "no request": SMS switched off, or a host that matches neither
// selector.
TEST(SmsRequestBuilding, NothingIsBuiltWhenSwitchedOffOrUnknownGateway) {
  core::TAppSetupDataRec off = SmsSetup("gw-one.host");
  off.SMSAllow = false;
  EXPECT_EQ(admin::BuildSmsRequest(off, kSelectors, "0500", "x").Dialect, 0);
  EXPECT_EQ(admin::BuildSmsRequest(SmsSetup("other.host"), kSelectors, "0500", "x").Dialect, 0);
  // An unconfigured server (empty selectors) matches no host at all.
  EXPECT_EQ(admin::BuildSmsRequest(SmsSetup("gw-one.host"), {}, "0500", "x").Dialect, 0);
}

TEST(SmsRequestBuilding, DialectsAndEncodedValues) {
  // Without a sender name the firm's name takes its place, so "Firm Name" is sent as Firm+Name.
  core::TAppSetupDataRec noSender = SmsSetup("sms.GW-TWO.example");
  noSender.SMSSenderName.clear();
  // The unicode setting acts differently by dialect. Dialect 2 sends unicode=U with the trimmed
  // text in hex, but keeps the outer blanks in plain text. Dialect 1 escapes the text and then
  // URL-encodes it, so the backslash becomes %5C. A host matching both selectors, as in the last
  // row, gets dialect 1 but has its reply read.
  struct Case {
    core::TAppSetupDataRec setup;
    std::string message;
    int dialect;
    bool readReply;
    std::string expectedTail;
  } cases[] = {
      {SmsSetup("sms.gw-two.example", true), " Hi ", 2, true, "&unicode=U&message=00480069&sender=Clinic"},
      {SmsSetup("sms.gw-two.example"), " Hi&x=1 ", 2, true, "&unicode=E&message=+Hi%26x%3D1+&sender=Clinic"},
      {noSender, "Hi", 2, true, "&sender=Firm+Name"},
      {SmsSetup("GW-ONE.host", true), "Hi\xD8\xA8", 1, false, "&mobile=0500%2C0501&message=Hi%5Cu0628"},
      {SmsSetup("gw-one.gw-two.example"), "Hi", 1, true, "&message=Hi"},
  };
  for (const Case& c : cases) {
    admin::SmsRequest r = admin::BuildSmsRequest(c.setup, kSelectors, "0500,0501", c.message);
    EXPECT_EQ(r.Dialect, c.dialect) << c.setup.SMSDomainName;
    EXPECT_EQ(r.ReadReply, c.readReply) << c.setup.SMSDomainName;
    EXPECT_TRUE(EndsWith(r.Url, c.expectedTail)) << r.Url;
    // In both dialects & becomes %26, the blank + and = %3D. The closing & in the searched text
    // shows that the value ends there and nothing was cut off.
    EXPECT_NE(r.Url.find("password=p%26ss+w%3Drd&"), std::string::npos) << r.Url;
  }
  admin::SmsRequest one = admin::BuildSmsRequest(SmsSetup("gw-one.host"), kSelectors, "0500", "Hi");
  EXPECT_EQ(one.Url,
            "http://gw-one.host/api/send.aspx?username=clinic&password=p%26ss+w%3Drd&language=2"
            "&sender=Clinic&mobile=0500&message=Hi");
  // A path given after the host is kept, and the script name is added behind it.
  admin::SmsRequest two = admin::BuildSmsRequest(SmsSetup("gw-two.example/sub"), kSelectors, "0500", "Hi");
  EXPECT_EQ(two.Url,
            "http://gw-two.example/sub/httpSmsProvider.aspx?username=clinic&password=p%26ss+w%3Drd"
            "&mobile=0500&unicode=E&message=Hi&sender=Clinic");
}

// Only code 0 counts as sent. A trailing <br> and blanks round the code are dropped before the
// lookup, and the flag chooses the language of the logged text. An unknown code such as 999 is
// logged as it came.
TEST(SmsReplies, SecondDialectCodes) {
  struct Case {
    std::string reply;
    bool arabic, sent;
    std::string log;
  } cases[] = {
      {"0<br>", false, true, "Message sent Success"},
      {"0", true, true, "تم ارسال الرسالة"},
      {"105", false, false, "Credit are not available"},
      {" 104 <br>", false, false, "either user name or password are missing or your Account is on hold"},
      {"108", false, false, "missing sender name"},
      {"999", false, false, "999"},
      // Texts that are no reply code are not taken for success.
      {"OK", false, false, "OK"},
      {"<b>104</b>", false, false, "<b>104</b>"},
      {"", false, false, ""},
      {"<", false, false, ""},
  };
  for (const Case& c : cases) {
    admin::SmsReplyOutcome o = admin::ReadDialect2Reply(c.reply, c.arabic);
    EXPECT_EQ(o.Sent, c.sent) << c.reply;
    EXPECT_EQ(o.LogLine, c.log) << c.reply;
  }
}

TEST(SmsSending, ThroughTheFakeGateways) {
  admintest::FakeHttpGateway gateway;
  // Dialect 2 needs both HTTP 200 and reply code 0, so a body of "0" with status 500 is a failure.
  // Plain dialect 1 goes by the status and logs no body. In the last row the gateway echoes the
  // password, which must appear in the log as asterisks.
  struct Case {
    std::string prefix;
    int status;
    std::string body;
    bool sent;
    std::string lastLog;
  } cases[] = {
      {"/gw-two.example", 200, "0<br>", true, "Message sent Success"},
      {"/gw-two.example", 200, "105", false, "Credit are not available"},
      {"/gw-two.example", 500, "0", false,
       "SMS gateway 127.0.0.1:" + std::to_string(gateway.port()) + " answered HTTP 500"},
      {"/gw-one", 200, "whatever", true,
       "SMS gateway 127.0.0.1:" + std::to_string(gateway.port()) + " answered HTTP 200"},
      {"/gw-one", 403, kPassword, false,
       "SMS gateway 127.0.0.1:" + std::to_string(gateway.port()) + " answered HTTP 403"},
      {"/gw-two.example", 200, "999 " + kPassword, false, "999 *****"},
  };
  size_t expectedRequests = 0;
  for (const Case& c : cases) {
    gateway.answer(c.status, c.body);
    admin::SmsSendResult r =
        admin::SendSmsWith(SmsSetup(gateway.host() + c.prefix), kSelectors, "0500", "Dear sir", false);
    ++expectedRequests;
    EXPECT_EQ(r.Sent, c.sent) << c.prefix << " " << c.body;
    // A fatal check, because front() and back() on an empty vector are undefined. The first line
    // is the message text and the last the outcome.
    ASSERT_GE(r.LogLines.size(), 2u);
    EXPECT_EQ(r.LogLines.front(), "Dear sir");
    EXPECT_EQ(r.LogLines.back(), c.lastLog);
    ExpectNoPassword(r.LogLines);
  }
  std::vector<std::string> requests = gateway.requests();
  // One request per call means that failures are not retried. The check is fatal because the lines
  // below index into the vector.
  ASSERT_EQ(requests.size(), expectedRequests);
  EXPECT_EQ(requests[0],
            "GET /gw-two.example/httpSmsProvider.aspx?username=clinic&password=p%26ss+w%3Drd"
            "&mobile=0500&unicode=E&message=Dear+sir&sender=Clinic");
  // Request 3 is the first case of dialect 1. Searching backwards from position 0 can match only
  // at the start, which makes this a prefix test.
  EXPECT_EQ(requests[3].rfind("GET /gw-one/api/send.aspx?", 0), 0u) << requests[3];
  for (const std::string& h : gateway.cacheHeaders()) EXPECT_EQ(h, "no-cache");
}

TEST(SmsSending, NothingGoesOutWhenSwitchedOffAndNoAnswerIsNoSuccess) {
  admintest::FakeHttpGateway gateway;
  core::TAppSetupDataRec off = SmsSetup(gateway.host() + "/gw-one");
  off.SMSAllow = false;
  admin::SmsSendResult r = admin::SendSmsWith(off, kSelectors, "0500", "x", false);
  EXPECT_FALSE(r.Sent);
  EXPECT_TRUE(r.LogLines.empty());
  EXPECT_TRUE(gateway.requests().empty());

  // A port nobody listens on: both dialects report failure, and the log names the host, not the URL.
  int closedPort;
  {
    // Binding to port 0 lets the system choose a free port. The socket is closed at the end of the
    // block, so a connection to that port is then refused.
    Poco::Net::ServerSocket probe(Poco::Net::SocketAddress("127.0.0.1", 0));
    closedPort = probe.address().port();
  }
  for (std::string prefix : {"/gw-one", "/gw-two.example"}) {
    admin::SmsSendResult down = admin::SendSmsWith(
        SmsSetup("127.0.0.1:" + std::to_string(closedPort) + prefix), kSelectors, "0500", "x", false);
    EXPECT_FALSE(down.Sent) << prefix;
    ASSERT_EQ(down.LogLines.size(), 2u);
    // Only the start of the line is compared, since the reason after the colon is worded by the
    // network layer.
    EXPECT_EQ(down.LogLines[1].rfind("SMS gateway 127.0.0.1:" + std::to_string(closedPort) + ": ", 0), 0u)
        << down.LogLines[1];
    // The parameter name "password" would show up if the query string had been logged, even with
    // its value masked.
    EXPECT_EQ(down.LogLines[1].find("password"), std::string::npos);
    ExpectNoPassword(down.LogLines);
  }
}

}  // namespace
