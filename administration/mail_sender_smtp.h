// Sending one e-mail through the mail server kept in the settings (SMTP), for the mail and SMS sender.
// Plain SMTP: the sender's password is used for AUTH LOGIN only when one is given, and it never appears in
// a status or error text.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace admin {

struct MailSendArgs {
  std::string Host;
  int Port = 25;
  std::string From;
  std::string Password;
  std::string To;  // addresses separated by "," or ";"
  std::string CC;
  std::string BCC;
  std::string Subject;
  std::string Body;
  std::string AttachmentPath;  // a file the server chose (an upload of this session), or empty
  std::string AttachmentName;  // the name the receiver sees
};

// The mail server refused, could not be reached, or an address was not usable; the text names the server
// and the reason, never the password.
class MailSendError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The addresses of a list separated by "," or ";", trimmed, blanks dropped.
std::vector<std::string> SplitMailAddresses(const std::string& list);

// Sends the mail; returns the status text shown to the user. Throws MailSendError.
std::string SendMailThroughSmtp(const MailSendArgs& args);

}  // namespace admin
