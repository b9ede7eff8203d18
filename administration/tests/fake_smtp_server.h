// A tiny SMTP server on a loopback port for tests: it takes one conversation at a time, accepts AUTH LOGIN
// with one password (or refuses every login), and records the envelope and the message.
#pragma once

#include <Poco/Base64Decoder.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/Net/SocketAddress.h>
#include <Poco/Net/SocketStream.h>
#include <Poco/Net/StreamSocket.h>
#include <Poco/Timespan.h>

#include <atomic>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace admintest {

// From keeps the whole MAIL line as received, while a recipient keeps only what follows the colon,
// angle brackets included.
struct ReceivedMail {
  std::string User, Password;  // from AUTH LOGIN
  std::string From;
  std::vector<std::string> Recipients;
  std::string Data;
};

class FakeSmtpServer {
 public:
  // The socket is bound before the thread starts, because Loop uses it at once and port() must be
  // valid as soon as the constructor returns.
  explicit FakeSmtpServer(std::string password) : password_(std::move(password)) {
    socket_ = Poco::Net::ServerSocket(Poco::Net::SocketAddress("127.0.0.1", 0));
    thread_ = std::thread([this] { Loop(); });
  }
  // An idle loop notices the flag within one poll of 50 ms. A conversation still running has to
  // end first, and a silent client can hold a read for up to 5 seconds.
  ~FakeSmtpServer() {
    stop_ = true;
    thread_.join();
  }
  int port() const { return socket_.address().port(); }
  std::vector<ReceivedMail> mails() const {
    std::lock_guard lock(mutex_);
    return mails_;
  }

 private:
  static std::string Decode(const std::string& b64) {
    std::istringstream in(b64);
    Poco::Base64Decoder decoder(in);
    std::string out;
    char c;
    while (decoder.get(c)) out += c;
    return out;
  }

  void Loop() {
    while (!stop_) {
      if (!socket_.poll(Poco::Timespan(0, 50000), Poco::Net::Socket::SELECT_READ)) continue;
      Poco::Net::StreamSocket client = socket_.acceptConnection();
      client.setReceiveTimeout(Poco::Timespan(5, 0));
      try {
        // An exception leaving the thread function would end the whole test program, so a broken
        // conversation is dropped and the next client is served.
        Converse(client);
      } catch (...) {
      }
    }
  }

  void Converse(Poco::Net::StreamSocket& client) {
    Poco::Net::SocketStream io(client);
    auto say = [&](const std::string& line) { io << line << "\r\n" << std::flush; };
    // Gives false once the client has closed or timed out, which ends the conversation. The
    // carriage return that getline leaves behind is cut off.
    auto read = [&](std::string& line) {
      if (!std::getline(io, line)) return false;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    };
    ReceivedMail mail;
    say("220 fake.test ready");
    std::string line;
    while (read(line)) {
      // Without a space find gives npos and the whole line is the verb, so "quit" and "QUIT" both
      // end as QUIT.
      std::string verb = line.substr(0, line.find(' '));
      for (char& c : verb) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
      if (verb == "EHLO") {
        // The hyphen after 250 tells the client that another line follows; the space in the next
        // reply ends the list.
        say("250-fake.test");
        say("250 AUTH LOGIN");
      } else if (verb == "HELO") {
        say("250 fake.test");
      } else if (verb == "AUTH") {
        say("334 VXNlcm5hbWU6");
        if (!read(line)) return;
        mail.User = Decode(line);
        say("334 UGFzc3dvcmQ6");
        if (!read(line)) return;
        mail.Password = Decode(line);
        // A refused login does not close the conversation; the client decides how to go on.
        if (mail.Password == password_)
          say("235 2.7.0 accepted");
        else
          say("535 5.7.8 bad credentials");
      } else if (verb == "MAIL") {
        mail.From = line;
        say("250 ok");
      } else if (verb == "RCPT") {
        {
          // With no colon, npos + 1 wraps to 0 and the whole line is kept.
          std::string to = line.substr(line.find(':') + 1);
          while (!to.empty() && to.front() == ' ') to.erase(0, 1);
          mail.Recipients.push_back(to);
        }
        say("250 ok");
      } else if (verb == "DATA") {
        say("354 go on");
        while (read(line) && line != ".") mail.Data += line + "\n";
        {
          // The mail is published before the reply goes out, so a test whose client has seen "250
          // queued" finds it in mails().
          std::lock_guard lock(mutex_);
          mails_.push_back(mail);
        }
        say("250 queued");
      } else if (verb == "QUIT") {
        say("221 bye");
        return;
      } else {
        say("250 ok");
      }
    }
  }

  std::string password_;
  Poco::Net::ServerSocket socket_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<ReceivedMail> mails_;
};

}  // namespace admintest
