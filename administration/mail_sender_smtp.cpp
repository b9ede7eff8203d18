/*
 * Turns a MailSendArgs into one MIME message and hands it to an SMTP server through Poco.
 * Settings, addresses and attachment are checked before a connection is opened, so bad input costs
 * no network wait. Failures found here, and Poco errors while connecting or sending, leave as
 * MailSendError, the one type the form catches.
 */
#include "administration/mail_sender_smtp.h"

#include <Poco/Exception.h>
#include <Poco/Net/FilePartSource.h>
#include <Poco/Net/MailMessage.h>
#include <Poco/Net/MailRecipient.h>
#include <Poco/Net/NetException.h>
#include <Poco/Net/SMTPClientSession.h>
#include <Poco/Net/SocketAddress.h>
#include <Poco/Net/StreamSocket.h>
#include <Poco/Net/StringPartSource.h>
#include <Poco/Timespan.h>

#include <fstream>

namespace admin {

namespace {

// An address goes into a mail header: a line break or a missing "@" would let a typed text add headers or
// send to something that is no address.
void CheckAddress(const std::string& address) {
  // The search for "@" comes first: it fails on an empty text, so front() and back() are never
  // called on one.
  bool usable = address.find('@') != std::string::npos && address.front() != '@' && address.back() != '@';
  // Read as unsigned, because bytes of UTF-8 letters could be negative as plain char and would
  // count as control characters.
  for (unsigned char c : address)
    if (c < ' ' || c == '<' || c == '>' || c == '"') usable = false;
  if (!usable) throw MailSendError("Not a usable e-mail address: " + address);
}

// Each line break character becomes a space, so the length stays the same. Besides header texts it
// flattens server replies, which end up in the log.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

}  // namespace

// Accepts commas and semicolons, and drops blank entries: "a;,b" gives "a" and "b". The loop runs
// once more when start equals the size, which handles an empty list or a trailing separator
// without adding an entry.
std::vector<std::string> SplitMailAddresses(const std::string& list) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find_first_of(",;", start);
    if (end == std::string::npos) end = list.size();
    std::string one(db::detail::Trim(list.substr(start, end - start)));
    if (!one.empty()) out.push_back(one);
    start = end + 1;
  }
  return out;
}

std::string SendMailThroughSmtp(const MailSendArgs& args) {
  const std::string server = args.Host + ":" + std::to_string(args.Port);
  // The range is tested before the port is narrowed to 16 bits below, where 70000 would silently
  // become 4464.
  if (db::detail::Trim(args.Host).empty() || args.Port <= 0 || args.Port > 65535)
    throw MailSendError("The mail server is not set in the general options.");
  std::string from(db::detail::Trim(args.From));
  CheckAddress(from);

  Poco::Net::MailMessage message;
  message.setSender(from);
  int count = 0;
  auto addAll = [&](const std::string& list, Poco::Net::MailRecipient::RecipientType type) {
    for (const std::string& address : SplitMailAddresses(list)) {
      CheckAddress(address);
      message.addRecipient(Poco::Net::MailRecipient(type, address));
      ++count;
    }
  };
  addAll(args.To, Poco::Net::MailRecipient::PRIMARY_RECIPIENT);
  addAll(args.CC, Poco::Net::MailRecipient::CC_RECIPIENT);
  addAll(args.BCC, Poco::Net::MailRecipient::BCC_RECIPIENT);
  // Receivers in CC or BCC alone are not enough: the mail needs at least one in To.
  if (SplitMailAddresses(args.To).empty()) throw MailSendError("The mail has no receiver.");
  message.setSubject(Poco::Net::MailMessage::encodeWord(OneLine(args.Subject), "UTF-8"));
  message.setContentType("text/plain; charset=UTF-8");
  if (args.AttachmentPath.empty()) {
    message.setContent(args.Body, Poco::Net::MailMessage::ENCODING_QUOTED_PRINTABLE);
  } else {
    // Tested here because FilePartSource throws a Poco exception for a file it cannot open, and at
    // this point that would be outside the try block and pass the form's handler.
    if (!std::ifstream(args.AttachmentPath)) throw MailSendError("The attachment cannot be read.");
    // The body goes in as the first part, ahead of the attachment. The message takes ownership of
    // both part sources, so they are not deleted here.
    message.addContent(new Poco::Net::StringPartSource(args.Body, "text/plain; charset=UTF-8"),
                       Poco::Net::MailMessage::ENCODING_QUOTED_PRINTABLE);
    std::string name = OneLine(args.AttachmentName.empty() ? "attachment" : args.AttachmentName);
    message.addAttachment(
        Poco::Net::MailMessage::encodeWord(name, "UTF-8"),
        new Poco::Net::FilePartSource(args.AttachmentPath, name, "application/octet-stream"));
  }

  try {
    Poco::Net::StreamSocket socket;
    // Up to 30 seconds to connect; the session then allows 60 for each exchange. The caller waits
    // meanwhile.
    socket.connect(Poco::Net::SocketAddress(args.Host, static_cast<Poco::UInt16>(args.Port)),
                   Poco::Timespan(30, 0));
    Poco::Net::SMTPClientSession session(socket);
    session.setTimeout(Poco::Timespan(60, 0));
    // login() without arguments only greets the server, for one that accepts mail without an
    // account. Otherwise the sender's address is the user name.
    if (args.Password.empty())
      session.login();
    else
      session.login(Poco::Net::SMTPClientSession::AUTH_LOGIN, from, args.Password);
    session.sendMessage(message);
    session.close();
  } catch (const Poco::Net::SMTPException& e) {
    // SMTPException derives from Poco::Exception, so it must be caught first for a server's
    // refusal to be told apart from a failed connection.
    throw MailSendError("Mail server " + server + " refused the mail: " + OneLine(e.message()));
  } catch (const Poco::Exception& e) {
    throw MailSendError("Mail server " + server + ": " + e.className() +
                        (e.message().empty() ? "" : " " + OneLine(e.message())));
  }
  return "Mail sent to " + std::to_string(count) + " receiver(s).";
}

}  // namespace admin
