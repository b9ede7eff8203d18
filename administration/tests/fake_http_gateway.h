// A tiny HTTP server on a loopback port that records each request's path and query and answers with a
// chosen status and body, standing in for an SMS gateway in tests.
#pragma once

#include <Poco/Net/HTTPRequestHandler.h>
#include <Poco/Net/HTTPRequestHandlerFactory.h>
#include <Poco/Net/HTTPServer.h>
#include <Poco/Net/HTTPServerParams.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/HTTPServerResponse.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/Net/SocketAddress.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace admintest {

// The test thread and the server's threads share the answer and the recorded requests, so mutex_
// guards them all. An answer stays in force for later requests until it is replaced.
class FakeHttpGateway {
 public:
  // Port 0 lets the system pick a free port, and port() reads the chosen one back from the socket.
  FakeHttpGateway() : socket_(Poco::Net::SocketAddress("127.0.0.1", 0)) {
    auto* params = new Poco::Net::HTTPServerParams;
    params->setMaxThreads(2);
    // The server takes over both the factory and params, so neither is deleted here.
    server_ = std::make_unique<Poco::Net::HTTPServer>(new Factory(*this), socket_, params);
    server_->start();
  }
  // Stopped by hand because handlers use mutex_ and the vectors, which are declared after server_
  // and so are destroyed before it.
  ~FakeHttpGateway() { server_->stopAll(true); }

  int port() const { return socket_.address().port(); }
  std::string host() const { return "127.0.0.1:" + std::to_string(port()); }
  void answer(int status, std::string body) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
  }
  std::vector<std::string> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  std::vector<std::string> cacheHeaders() const {
    std::lock_guard lock(mutex_);
    return cacheHeaders_;
  }

 private:
  class Handler : public Poco::Net::HTTPRequestHandler {
   public:
    explicit Handler(FakeHttpGateway& owner) : owner_(owner) {}
    void handleRequest(Poco::Net::HTTPServerRequest& request,
                       Poco::Net::HTTPServerResponse& response) override {
      int status;
      std::string body;
      {
        // The lock covers the recording and the copying of the answer, not the sending, so a slow
        // client does not hold up the test thread.
        std::lock_guard lock(owner_.mutex_);
        owner_.requests_.push_back(request.getMethod() + " " + request.getURI());
        // A request without the header records an empty string, which keeps this list in step with
        // requests_: entry n of both belongs to the same request.
        owner_.cacheHeaders_.push_back(request.get("Cache-Control", ""));
        status = owner_.status_;
        body = owner_.body_;
      }
      response.setStatusAndReason(static_cast<Poco::Net::HTTPResponse::HTTPStatus>(status));
      // Status and length must be set before send(), which writes the headers out.
      response.setContentLength(static_cast<std::streamsize>(body.size()));
      response.send() << body;
    }

   private:
    FakeHttpGateway& owner_;
  };
  class Factory : public Poco::Net::HTTPRequestHandlerFactory {
   public:
    explicit Factory(FakeHttpGateway& owner) : owner_(owner) {}
    Poco::Net::HTTPRequestHandler* createRequestHandler(const Poco::Net::HTTPServerRequest&) override {
      return new Handler(owner_);
    }

   private:
    FakeHttpGateway& owner_;
  };

  Poco::Net::ServerSocket socket_;
  std::unique_ptr<Poco::Net::HTTPServer> server_;
  mutable std::mutex mutex_;
  int status_ = 200;
  std::string body_;
  std::vector<std::string> requests_;
  std::vector<std::string> cacheHeaders_;
};

}  // namespace admintest
