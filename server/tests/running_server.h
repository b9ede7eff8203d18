// The built server program started on a program folder of its own, for tests that speak to it over
// loopback HTTP: a free port in its Sorvaldinet.ini, the browser client copied in, and whatever ini text a
// test adds. Started when made (it returns once the server says it listens), stopped with SIGTERM.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>  // Boost 1.74's asio uses std::exchange without including it

#include <boost/asio.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/web/random_id.h"

namespace servertest {

inline unsigned short FreePort() {
  boost::asio::io_context io;
  boost::asio::ip::tcp::acceptor a(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
  return a.local_endpoint().port();
}

class ProgramFolder {
 public:
  ProgramFolder() : dir_(std::filesystem::temp_directory_path() / ("sorvaldinet-test-" + web::randomHex(6))) {
    std::filesystem::create_directories(dir_ / "files");
    std::filesystem::copy(SORVALDINET_CLIENT_DIR, dir_ / "client", std::filesystem::copy_options::recursive);
  }
  ~ProgramFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;
  const std::filesystem::path& dir() const { return dir_; }
  std::string dataFolder() const { return (dir_ / "files").string() + "/"; }

 private:
  std::filesystem::path dir_;
};

class RunningServer {
 public:
  // iniText goes into Sorvaldinet.ini after the port.
  RunningServer(const ProgramFolder& folder, const std::string& iniText = {}) : port_(FreePort()) {
    {
      std::ofstream ini(folder.dir() / "Sorvaldinet.ini", std::ios::app);
      ini << "[Port]\nHTTP=" << port_ << "\n" << iniText;
    }
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execl(SORVALDINET_SERVER, SORVALDINET_SERVER, "--folder", folder.dir().c_str(), nullptr);
      _exit(127);
    }
    close(out[1]);
    // The server says where it listens once it does; until then nothing can be asked of it.
    FILE* said = fdopen(out[0], "r");
    char line[4096];
    while (fgets(line, sizeof line, said)) {
      output_ += line;
      if (output_.find("listening on") != std::string::npos) break;
    }
    reader_ = said;
    if (output_.find("listening on") == std::string::npos) {
      Stop();
      throw std::runtime_error("the server did not start: " + output_);
    }
  }
  ~RunningServer() { Stop(); }
  RunningServer(const RunningServer&) = delete;
  RunningServer& operator=(const RunningServer&) = delete;

  unsigned short port() const { return port_; }
  pid_t pid() const { return pid_; }

  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
      pid_ = -1;
    }
    if (reader_) {
      fclose(reader_);
      reader_ = nullptr;
    }
  }

 private:
  unsigned short port_;
  pid_t pid_ = -1;
  FILE* reader_ = nullptr;
  std::string output_;
};

}  // namespace servertest
